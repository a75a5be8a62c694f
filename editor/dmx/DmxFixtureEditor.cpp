// The fixture editor on the DMX window. It works on the working copy, DmxGeraete(0): opening
// copies the selected fixture there; "DMX Gerät verwenden" appends a copy of it to the list.
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/dmx/DmxDeskButton.h"
#include "editor/dmx/DmxFixtures.h"
#include "editor/dmx/frmDMX.h"
#include "editor/options/formOptionen.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/gfx/Image.h"
#include "platform/vb/Numbers.h"

#include <cmath>
#include <optional>
#include <string>

namespace {

std::string EditorText(int n) { return MessageTable(Sprache, n); }

constexpr int kGeraeteFilter = 1740;

bool EditorZweiGewaehlt() {
    if (GeraeteAuswahlAnzahl < 2) return false;
    rt::MsgBox(EditorText(1181), rt::vbOKOnly);
    return true;
}

// The number a box starts with ("." the decimal point, 0 when none), to the nearest whole
// number with a half to the even neighbour; none when it lies outside lo … hi (after text 468).
std::optional<int> EditorZahl(const std::string& text, double lo, double hi, bool betrag) {
    double v = vb::Val(text);
    if (betrag) v = std::fabs(v);
    const double r = std::nearbyint(v);
    if (!(r >= lo && r <= hi)) {
        rt::MsgBox(EditorText(468), rt::vbOKOnly);
        return std::nullopt;
    }
    return static_cast<int>(r);
}

void EditorByte(const rt::TextBox& box, uint8_t& feld) {
    if (auto v = EditorZahl(box.Text(), 0, 255, false)) feld = static_cast<uint8_t>(*v);
}

// Draws the 54 × 54 pixels of an icon, element (x, y) at pixel (x, y).
void EditorIconZeichnen(rt::PictureBox& p, const DmxGeraetIcon& icon) {
    for (long x = 0; x < kGeraetIconSeite; ++x)
        for (long y = 0; y < kGeraetIconSeite; ++y) p.PSet(static_cast<double>(x), static_cast<double>(y), icon(x, y));
}

std::string EditorWahr(int16_t v) { return v == -1 ? "True" : "False"; }

// The fixture file dialogs: ".ger" proposed, fixture files only, the fixture folder.
void EditorGerDialog(rt::CommonDialog& d) {
    d.SetFileName(".ger");
    d.SetFilter(EditorText(kGeraeteFilter));
    d.SetDialogTitle("");
    d.SetInitDir(StartPfad(6));
    d.SetCancelError(true);
}

} // namespace

void FrmDMX::cmdDMXGeraetBearbeiten_Click() {
    dmxdesk::Befehl(cmdDMXGeraetBearbeitenGesperrt_, cmdDMXGeraetBearbeiten, [this] {
        if (EditorZweiGewaehlt()) return;
        if (!DmxGeraete.IsDimensioned()) DmxGeraete.ReDim(0, 0);
        // A selection naming a fixture that no longer exists opens the working copy as it is.
        if (const DmxGeraet* g = GewaehlterGeraet(1); g && g != &DmxGeraete(0)) DmxGeraete(0) = *g;
        GeraeteAuswahlAnzahl = std::max<int16_t>(GeraeteAuswahlAnzahl, 1);
        GeraeteAuswahl(1) = 0;
        frameDMXscrS.SetVisible(false);
        frmDMXmap.SetVisible(false);
        frmIntelligentDMX.SetVisible(false);
        frmAddDMXGeraet.SetVisible(true);
        SetKeyPreview(false);
        rt::DoEvents();
        DMXGeraetEditieren();
        rt::DoEvents();
    });
}

void FrmDMX::DMXGeraetEditieren() {
    if (EditorZweiGewaehlt()) return;
    const DmxGeraet* g = GewaehlterGeraet(1);
    if (!g) return;
    EditorFuellt = -1;
    struct FuellenEnde {
        int16_t& flag;
        ~FuellenEnde() { flag = 0; }
    } ende{EditorFuellt};
    // Copies: the events the boxes raise may run other handlers in between.
    const DmxGeraet f = *g;
    txtBlauKanal.SetText(std::to_string(f.BlauKanal));
    txtRotKanal.SetText(std::to_string(f.RotKanal));
    txtGruenKanal.SetText(std::to_string(f.GruenKanal));
    txtKanalZahl.SetText(std::to_string(f.Kanalzahl));
    txtGeraeteName.SetText(f.GeraeteName);
    txtStartAdresse.SetText(std::to_string(f.StartAdresse));
    txtXKanalHigh.SetText(std::to_string(f.XKanalHigh));
    txtXKanalLow.SetText(std::to_string(f.XKanalLow));
    txtYKanalHigh.SetText(std::to_string(f.YKanalHigh));
    txtYKanalLow.SetText(std::to_string(f.YKanalLow));
    for (int r = 1; r <= kGeraetZeilen; ++r) {
        gridDMXBeschriftung.SetTextMatrix(r, 1, f.Beschriftung(r));
        gridDMXBeschriftung.SetTextMatrix(r, 2, EditorWahr(f.Ueberblenden(r)));
        gridDMXBeschriftung.SetTextMatrix(r, 3, EditorWahr(f.MasterWirkt(r)));
    }
    picDMXIcon.Cls();
    rt::DoEvents();
    Modul_Global::Warte(500);
    EditorIconZeichnen(picDMXIcon, f.Icon);
}

void FrmDMX::cmdUebernehmen_Click() {
    dmxdesk::Befehl(cmdUebernehmenGesperrt_, cmdUebernehmen, [this] {
        if (EditorFuellt == -1) return;
        if (EditorZweiGewaehlt()) return;
        // A selection past the end of the list (left by a delete or a list load) is not
        // written: growing the list for it would add entries the display does not show.
        DmxGeraet* g = GewaehlterGeraet(1);
        if (!g) return;
        EditorByte(txtBlauKanal, g->BlauKanal);
        EditorByte(txtRotKanal, g->RotKanal);
        EditorByte(txtGruenKanal, g->GruenKanal);
        EditorByte(txtKanalZahl, g->Kanalzahl);
        g->GeraeteName = txtGeraeteName.Text();
        if (auto v = EditorZahl(txtStartAdresse.Text(), 0, 32767, true)) g->StartAdresse = static_cast<int16_t>(*v);
        EditorByte(txtXKanalHigh, g->XKanalHigh);
        EditorByte(txtXKanalLow, g->XKanalLow);
        EditorByte(txtYKanalHigh, g->YKanalHigh);
        EditorByte(txtYKanalLow, g->YKanalLow);
        rt::FlexGrid& grid = gridDMXBeschriftung;
        const int zeile = grid.Row(), spalte = grid.Col();
        for (int r = 1; r <= kGeraetZeilen; ++r) {
            g->Beschriftung(r) = grid.TextMatrix(r, 1);
            g->Ueberblenden(r) = grid.TextMatrix(r, 2) == "True" ? -1 : 0;
            g->MasterWirkt(r) = grid.TextMatrix(r, 3) == "True" ? -1 : 0;
        }
        grid.SetRow(zeile);
        grid.SetCol(spalte);
    });
}

void FrmDMX::gridDMXBeschriftung_Click() {
    rt::FlexGrid& grid = gridDMXBeschriftung;
    if (grid.Col() == 0) grid.SetCol(1);
    if (grid.Row() == 0) grid.SetRow(1);
    if (grid.Col() == 2 || grid.Col() == 3) {
        grid.SetText(grid.Text() == "True" ? "False" : "True");
    } else if (grid.Col() == 1) {
        txtBeschriftung.SetText(grid.Text());
        rt::ResumeNext([&] { txtBeschriftung.SetFocus(); });
        txtBeschriftung.SetSelStart(0);
        txtBeschriftung.SetSelLength(static_cast<long>(txtBeschriftung.Text().size()));
    }
    cmdUebernehmen_Click();
}

void FrmDMX::txtBeschriftung_Change() { gridDMXBeschriftung.SetText(txtBeschriftung.Text()); }

// The picture is painted 53 × 53 into the editor's box and read back pixel by pixel, so the
// record holds what the box shows (its 54th row and column what the box reports there).
void FrmDMX::cmdIconWaehlen_Click() {
    dmxdesk::Befehl(cmdIconWaehlenGesperrt_, cmdIconWaehlen, [this] {
        if (EditorZweiGewaehlt()) return;
        dlgDatei.SetCancelError(false);
        dlgDatei.SetFileName("");
        dlgDatei.SetFilter("(jpg, gif, bmp)|*.jpg;*.bmp;*.gif");
        dlgDatei.SetInitDir(StartPfad(6));
        dlgDatei.SetDialogTitle("");
        dlgDatei.ShowOpen();
        const std::string datei = dlgDatei.FileName();
        if (datei.empty()) return;
        gfx::Image bild;
        if (rt::Guard([&] { bild = gfx::Image::Load(datei); })) {
            rt::MsgBox(EditorText(1865) + " " + datei, rt::vbOKOnly);
            return;
        }
        imgDMXIcon.SetPicture(bild);
        imgDMXIcon.SetVisible(false);
        picDMXIcon.SetAutoRedraw(true);
        picDMXIcon.PaintPicture(imgDMXIcon.Picture(), 0, 0, 53, 53);
        DmxGeraet* g = GewaehlterGeraet(1);
        if (!g) return;
        for (long x = 0; x < kGeraetIconSeite; ++x)
            for (long y = 0; y < kGeraetIconSeite; ++y)
                g->Icon(x, y) = picDMXIcon.Point(static_cast<double>(x), static_cast<double>(y));
        const DmxGeraetIcon gespeichert = g->Icon;
        picDMXIcon.Cls();
        rt::DoEvents();
        Modul_Global::Warte(500);
        EditorIconZeichnen(picDMXIcon, gespeichert);
    });
}

void FrmDMX::DMXGeraetLaden_Click() {
    dmxdesk::Befehl(DMXGeraetLadenGesperrt_, DMXGeraetLaden, [this] {
        EditorGerDialog(dlgDatei);
        if (rt::Guard([&] { dlgDatei.ShowOpen(); })) return;  // cancelled
        if (!DMXGeraet_Laden(dlgDatei.FileName(), 0)) return;
        GeraeteAuswahlAnzahl = 1;
        GeraeteAuswahl(1) = 0;
        rt::DoEvents();
        DMXGeraetEditieren();
    });
}

// Saved into a new file renamed over any old one (DMXGeraet_Speichern): a failed write keeps
// the old file, which deleting it first would lose. A file of that name is replaced unasked.
void FrmDMX::cmdDMXGeraetSpeichern_Click() {
    dmxdesk::Befehl(cmdDMXGeraetSpeichernGesperrt_, cmdDMXGeraetSpeichern, [this] {
        cmdUebernehmen_Click();
        EditorGerDialog(dlgDatei);
        if (rt::Guard([&] { dlgDatei.ShowSave(); })) return;  // cancelled
        rt::DoEvents();
        DMXGeraet_Speichern(dlgDatei.FileName());
    });
}

void FrmDMX::cmdVerwenden_Click() {
    dmxdesk::Befehl(cmdVerwendenGesperrt_, cmdVerwenden, [this] {
        cmdUebernehmen_Click();
        if (!GewaehlterGeraet(1)) return;
        const int16_t e = GeraeteAuswahl(1);
        const long m = DmxGeraete.UBound() + 1;
        if (m > 32767) return;
        GeraeteAuswahl(1) = static_cast<int16_t>(m);
        rt::DoEvents();
        DmxGeraete.ReDimPreserve(0, m);
        // The events run above may have changed the list: copy only what still exists.
        if (e >= 0 && e < m) DmxGeraete(m) = DmxGeraete(e);
        GeraetEintragZeigen(static_cast<int>(m));
        GeraeteAuswahl(1) = e;
    });
}

void FrmDMX::cmdDMXGeraetBearbeiten_Schliessen_Click() {
    dmxdesk::Befehl(cmdDMXGeraetBearbeiten_SchliessenGesperrt_, cmdDMXGeraetBearbeiten_Schliessen, [this] {
        cmdUebernehmen_Click();
        cmdIntelligentDMX.SetCaption(EditorText(448));
        mnuIntelligentDMX.SetChecked(true);
        mnuEinfacheDMXRegler.SetChecked(false);
        frameDMXscrS.SetVisible(false);
        frmDMXmap.SetVisible(false);
        frmAddDMXGeraet.SetVisible(false);
        frmIntelligentDMX.SetVisible(true);
        SetKeyPreview(true);
    });
}
