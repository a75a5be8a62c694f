// The fixture control on the DMX window: the view toggle, filling the panel from the selected
// fixtures, and the sliders, colour field and pan/tilt pad that write the current step for
// every selected fixture.
#include "editor/core/Globals.h"
#include "editor/core/ZerlegeIn_Bytes.h"
#include "editor/dmx/DmxDeskButton.h"
#include "editor/dmx/DmxFixtures.h"
#include "editor/dmx/DmxMacros.h"
#include "editor/dmx/DmxRouting.h"
#include "editor/dmx/frmDMX.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/gfx/Color.h"
#include "platform/vb/Numbers.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr int32_t kKanalGesetztHinten = gfx::RGB(0, 255, 0), kKanalGesetztSchrift = gfx::RGB(255, 0, 255);
constexpr int32_t kKanalFreiHinten = gfx::RGB(255, 0, 0), kKanalFreiSchrift = gfx::RGB(0, 255, 255);

// Holds GeraeteAnzeigeAktiv at -1 for a block, back to 0 however it ends.
struct GeraeteAnzeigeSperre {
    GeraeteAnzeigeSperre() { GeraeteAnzeigeAktiv = -1; }
    ~GeraeteAnzeigeSperre() { GeraeteAnzeigeAktiv = 0; }
    GeraeteAnzeigeSperre(const GeraeteAnzeigeSperre&) = delete;
    GeraeteAnzeigeSperre& operator=(const GeraeteAnzeigeSperre&) = delete;
};

// The absolute channel of row `zeile` of fixture g, or 0 where there is none the step holds:
// rows outside 1 … 24 (they have no options) and channels outside 1 … 512.
long GeraetKanal(const DmxGeraet& g, long zeile) {
    if (zeile < 1 || zeile > kGeraetZeilen) return 0;
    const long c = static_cast<long>(g.StartAdresse) + zeile - 1;
    return c >= 1 && c <= kDmxKanaele ? c : 0;
}

// Writes `wert` to row `zeile` of fixture g with the row's options; false when nothing was
// written.
bool GeraetKanalSchreiben(DmxSchritt& s, const DmxGeraet& g, long zeile, int wert) {
    const long c = GeraetKanal(g, zeile);
    if (c == 0) return false;
    s.Wert(c) = static_cast<int16_t>(wert);
    s.Gesetzt(c) = g.Ueberblenden(zeile);
    s.Flag(c) = static_cast<uint8_t>(g.MasterWirkt(zeile) & 0xFF);
    return true;
}

} // namespace

DmxSchritt* GeraeteSchritt() {
    if (!DmxMakros.IsDimensioned() || AktuellesMakro < DmxMakros.LBound() || AktuellesMakro > DmxMakros.UBound())
        return nullptr;
    DmxMacro& m = DmxMakros(AktuellesMakro);
    if (!m.Schritte.IsDimensioned() || AktuellerSchritt < m.Schritte.LBound() || AktuellerSchritt > m.Schritte.UBound())
        return nullptr;
    return &m.Schritte(AktuellerSchritt);
}

// ---- the view toggle ----------------------------------------------------------------------------

void FrmDMX::GridVorbereiten() {
    rt::FlexGrid& g = gridDMXBeschriftung;
    const double zeile = vb::CLng(g.Height() / 25);
    for (int r = 0; r <= 24; ++r) g.SetRowHeight(r, zeile);
    for (int r = 1; r <= 24; ++r) g.SetTextMatrix(r, 0, MessageTable(Sprache, 644) + " " + std::to_string(r));
    for (int c = 1; c <= 3; ++c) g.SetTextMatrix(0, c, MessageTable(Sprache, 673 + c));
}

void FrmDMX::cmdIntelligentDMX_Click() {
    dmxdesk::Befehl(cmdIntelligentDMXGesperrt_, cmdIntelligentDMX, [this] {
        const bool einfach = cmdIntelligentDMX.Caption() == MessageTable(Sprache, 447);
        cmdIntelligentDMX.SetCaption(MessageTable(Sprache, einfach ? 448 : 447));
        mnuIntelligentDMX.SetChecked(einfach);
        mnuEinfacheDMXRegler.SetChecked(!einfach);
        frameDMXscrS.SetVisible(!einfach);
        frmIntelligentDMX.SetVisible(einfach);
        frmDMXmap.SetVisible(false);
        frmAddDMXGeraet.SetVisible(false);
        GridVorbereiten();
    });
}

// ---- filling the panel ----------------------------------------------------------------------------

void FrmDMX::RefreshInteligentDMXAnzeige() {
    rt::DoEvents();
    GeraeteAnzeigeSperre sperre;
    for (int i = 1; i <= lblName2.UBound(); ++i)
        if (lblName2.Exists(i)) lblName2(i).SetFontBold(false);
    const DmxSchritt* schritt = GeraeteSchritt();
    for (long k = 1; k <= GeraeteAuswahlAnzahl; ++k) {
        const DmxGeraet* g = GewaehlterGeraet(k);
        if (!g) continue;
        const int nr = GeraeteAuswahl(k);
        if (nr >= 1 && lblName2.Exists(nr)) lblName2(nr).SetFontBold(true);
        for (long r = 1; r <= kGeraetZeilen; ++r) {
            rt::HScrollBar& regler = scrIntelligentDMXWert(static_cast<int>(r - 1));
            rt::Label& beschriftung = lblBeschriftung(static_cast<int>(r - 1));
            regler.SetVisible(false);
            beschriftung.SetVisible(false);
            const long c = GeraetKanal(*g, r);
            if (g->Beschriftung(r).empty() || c == 0) continue;
            regler.SetVisible(true);
            const int16_t wert = schritt ? schritt->Wert(c) : -1;
            if (wert < 0) {
                regler.SetValue(DmxIstWerte.IsDimensioned() && c <= DmxIstWerte.UBound() ? DmxIstWerte(c) : 0);
                beschriftung.SetBackColor(kKanalFreiHinten);
                beschriftung.SetForeColor(kKanalFreiSchrift);
            } else {
                regler.SetValue(std::min<int>(wert, 255));
                beschriftung.SetBackColor(kKanalGesetztHinten);
                beschriftung.SetForeColor(kKanalGesetztSchrift);
            }
            beschriftung.SetCaption(g->Beschriftung(r));
            beschriftung.SetVisible(true);
        }
        const bool farbe = g->RotKanal != 0 || g->GruenKanal != 0 || g->BlauKanal != 0;
        picRGB.SetVisible(farbe);
        scrRGBHelligkeit.SetVisible(farbe);
        const bool pad = g->XKanalHigh != 0 || g->YKanalHigh != 0;
        picXY.SetVisible(pad);
        lblXY.SetVisible(pad);
        lblName.SetCaption(g->GeraeteName);
    }
}

// ---- writing the step -------------------------------------------------------------------------------

void FrmDMX::scrIntelligentDMXWert_Change(int Index) {
    if (GeraeteAnzeigeAktiv == -1) return;
    const int wert = scrIntelligentDMXWert(Index).Value();
    if (DmxSchritt* s = GeraeteSchritt()) {
        for (long k = 1; k <= GeraeteAuswahlAnzahl; ++k) {
            const DmxGeraet* g = GewaehlterGeraet(k);
            if (!g) continue;
            GeraetKanalSchreiben(*s, *g, Index + 1, wert);
            lblBeschriftung(Index).SetBackColor(kKanalGesetztHinten);
            lblBeschriftung(Index).SetForeColor(kKanalGesetztSchrift);
        }
    }
    DMXAusgeben();
}

// The slider of a row shows what was written, when the row has one showing.
namespace {
void GeraetReglerZeigen(FrmDMX& f, long zeile, int wert) {
    if (zeile < 1 || zeile > kGeraetZeilen) return;
    const int i = static_cast<int>(zeile - 1);
    if (!f.scrIntelligentDMXWert(i).Visible()) return;
    f.scrIntelligentDMXWert(i).SetValue(std::clamp(wert, 0, 255));
    f.lblBeschriftung(i).SetBackColor(kKanalGesetztHinten);
    f.lblBeschriftung(i).SetForeColor(kKanalGesetztSchrift);
}
} // namespace

// Red, green and blue from the pixel under the pointer times the brightness; a point outside
// the field reads as -1, which is white.
void FrmDMX::picRGB_MouseDown(int Button, float X, float Y) {
    if (Button == 0) return;
    GeraeteAnzeigeSperre sperre;
    vb::VBArray<uint8_t> bytes(0, 3);
    ZerlegeIn_Bytes::LongZerlegen(picRGB.Point(X, Y), bytes);
    const int h = scrRGBHelligkeit.Value();
    DmxSchritt* s = GeraeteSchritt();
    for (long k = 1; k <= GeraeteAuswahlAnzahl && s; ++k) {
        const DmxGeraet* g = GewaehlterGeraet(k);
        if (!g) continue;
        const long zeilen[3] = {g->RotKanal, g->GruenKanal, g->BlauKanal};
        int werte[3] = {0, 0, 0};
        for (int f = 0; f < 3; ++f) {
            werte[f] = h * bytes(f) / 100;  // whole numbers: exact, and never negative
            if (zeilen[f] != 0) GeraetKanalSchreiben(*s, *g, zeilen[f], werte[f]);
        }
        for (int f = 0; f < 3; ++f)
            if (zeilen[f] != 0 && GeraetKanal(*g, zeilen[f]) != 0) GeraetReglerZeigen(*this, zeilen[f], werte[f]);
    }
    DMXAusgeben();
}

// The marker follows the pointer (snapped to the grid); with a button held, pan and tilt go
// to every selected fixture as high and low bytes of 0 … 65534.
void FrmDMX::picXY_MouseMove(int Button, float X, float Y) {
    picXY.SetEnabled(false);
    struct PadFreigabe {
        rt::PictureBox& pad;
        ~PadFreigabe() { pad.SetEnabled(true); }
    } freigabe{picXY};
    double x = X, y = Y;
    if (DmxXYRaster > 1) {
        const double s = 32767 / DmxXYRaster;
        x = s * vb::Int(vb::Int(x + s / 2) / s);
        y = s * vb::Int(vb::Int(y + s / 2) / s);
    }
    rt::ResumeNext([&] {
        picXY.Cls();
        picXY.Circle(x, y, 200, gfx::RGB(255, 0, 0));
    });
    x = std::clamp(x, -32768.0, 32767.0);
    y = std::clamp(y, -32768.0, 32767.0);
    if (Button == 0) return;
    GeraeteAnzeigeSperre sperre;
    const int32_t vx = std::max<int32_t>(0, vb::CLng(x + 32767));
    const int32_t vy = std::max<int32_t>(0, vb::CLng(y + 32767));
    DmxSchritt* s = GeraeteSchritt();
    for (long k = 1; k <= GeraeteAuswahlAnzahl && s; ++k) {
        const DmxGeraet* g = GewaehlterGeraet(k);
        if (!g) continue;
        const long zeilen[4] = {g->XKanalHigh, g->XKanalLow, g->YKanalHigh, g->YKanalLow};
        const int werte[4] = {vx / 256, vx % 256, vy / 256, vy % 256};
        for (int a = 0; a < 4; ++a) {
            if (zeilen[a] == 0) continue;
            if (GeraetKanalSchreiben(*s, *g, zeilen[a], werte[a])) GeraetReglerZeigen(*this, zeilen[a], werte[a]);
        }
    }
    rt::ResumeNext([&] { DMXAusgeben(); });
}

// The grid box: half its number is the division; the grid is drawn into the pad's persistent
// image, so the marker drawn later is cleared without it.
void FrmDMX::txtDmxXYRaster_Change() {
    DmxXYRaster = vb::Val(txtDmxXYRaster.Text()) / 2;
    if (DmxXYRaster < 0) {
        txtDmxXYRaster.SetText("1");
    } else if (DmxXYRaster > 16383.5) {
        txtDmxXYRaster.SetText("16383.5");
    }
    picXY.SetAutoRedraw(true);
    picXY.Cls();
    if (DmxXYRaster > 1) {
        const double s = 32767 / DmxXYRaster;
        const int32_t schwarz = gfx::RGB(0, 0, 0);
        for (double i = 0; i <= 32767; i += s) {
            picXY.Line(-32768, i, 32767, i, schwarz);
            picXY.Line(-32768, -i, 32767, -i, schwarz);
            picXY.Line(i, -32768, i, 32767, schwarz);
            picXY.Line(-i, -32768, -i, 32767, schwarz);
        }
    }
    picXY.SetAutoRedraw(false);
}
