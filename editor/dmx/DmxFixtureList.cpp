// The fixture list on the DMX window: fixture files and the list file, the column of icons and
// names, selecting and deleting fixtures, and the mouse on the fixture control's labels.
#include "editor/core/Globals.h"
#include "editor/dmx/DmxDeskButton.h"
#include "editor/dmx/DmxFixtures.h"
#include "editor/dmx/DmxMacros.h"
#include "editor/dmx/DmxRouting.h"
#include "editor/dmx/frmDMX.h"
#include "editor/options/formOptionen.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/KeyCodes.h"
#include "platform/gfx/Color.h"
#include "platform/vb/Files.h"

#include <algorithm>
#include <string>

namespace {

std::string GeraetText(int n) { return MessageTable(Sprache, n); }

std::string GeraetelistePfad() { return ProgrammDataPfad + kGeraetelisteName; }

// Written beside the old file and renamed over it: a failed write keeps the old file and
// names the file in a message.
bool GeraetDateiSchreiben(const std::string& pfad, const std::string& bytes) {
    const auto fehler = rt::Guard([&] {
        const int nr = vb::FreeFile();
        try {
            vb::OpenReplacing(nr, pfad, vb::OpenMode::Binary);
            vb::FileOf(nr).WriteText(bytes);
            vb::Close(nr);
        } catch (const vb::VbError&) {
            vb::CloseAbandon(nr);
            throw;
        }
    });
    if (!fehler) return true;
    rt::MsgBox(GeraetText(1863) + " " + pfad, rt::vbOKOnly);
    return false;
}

} // namespace

// ---- files ------------------------------------------------------------------------------------

bool FrmDMX::DMXGeraet_Laden(const std::string& Dateiname, int16_t GeraeteNr) {
    if (GeraeteNr < 0) return false;
    std::string bytes;
    const auto lesefehler = rt::Guard([&] { bytes = vb::ReadWholeFile(Dateiname); });
    if (lesefehler && lesefehler->Number() != vb::ErrFileNotFound) {
        rt::MsgBox(GeraetText(1862) + " " + Dateiname, rt::vbOKOnly);
        return false;
    }
    // A missing file reads as no bytes: the blank fixture.
    DmxGeraet gelesen;
    if (rt::Guard([&] { DmxGeraetAusBytes(bytes, gelesen); })) {
        rt::MsgBox(GeraetText(1862) + " " + Dateiname, rt::vbOKOnly);
        return false;
    }
    if (!DmxGeraete.IsDimensioned()) DmxGeraete.ReDim(0, 0);
    if (GeraeteNr > DmxGeraete.UBound()) DmxGeraete.ReDimPreserve(0, GeraeteNr);
    DmxGeraete(GeraeteNr) = gelesen;
    return true;
}

void FrmDMX::DMXGeraet_Speichern(const std::string& Dateiname) {
    if (GeraeteAuswahlAnzahl >= 2) {
        rt::MsgBox(GeraetText(1181), rt::vbOKOnly);
        return;
    }
    const DmxGeraet* g = GewaehlterGeraet(1);
    if (!g) return;
    GeraetDateiSchreiben(Dateiname, DmxGeraetBytes(*g));
}

void FrmDMX::cmdGeraetelisteSpeichern_Click() {
    dmxdesk::Befehl(cmdGeraetelisteSpeichernGesperrt_, cmdGeraetelisteSpeichern, [] {
        if (!DmxGeraete.IsDimensioned()) DmxGeraete.ReDim(0, 0);
        GeraetDateiSchreiben(GeraetelistePfad(), DmxGeraetelisteBytes(DmxGeraete));
    });
}

// The list is replaced only by a file that holds what its count promises; otherwise list and
// display stay as they were. The selection is left alone (its uses skip what no longer exists).
void FrmDMX::cmdGeraetelisteLaden_Click() {
    dmxdesk::Befehl(cmdGeraetelisteLadenGesperrt_, cmdGeraetelisteLaden, [this] {
        const std::string pfad = GeraetelistePfad();
        std::string bytes;
        const auto lesefehler = rt::Guard([&] { bytes = vb::ReadWholeFile(pfad); });
        if (lesefehler && lesefehler->Number() != vb::ErrFileNotFound) {
            rt::MsgBox(GeraetText(1862) + " " + pfad, rt::vbOKOnly);
            return;
        }
        vb::VBArray<DmxGeraet> gelesen;
        if (!DmxGeraetelisteAusBytes(bytes, gelesen)) {
            rt::MsgBox(GeraetText(1864) + " " + pfad, rt::vbOKOnly);
            return;
        }
        ClearGeraeteliste();
        DmxGeraete = std::move(gelesen);
        DMXGeraeteAnzeigen();
    });
}

// ---- the list display ---------------------------------------------------------------------------

void FrmDMX::ClearGeraeteliste() {
    for (int i = DMXGeraetIcon.UBound(); i >= 1; --i)
        if (DMXGeraetIcon.Exists(i)) rt::Unload(DMXGeraetIcon, i);
    for (int i = lblName2.UBound(); i >= 1; --i)
        if (lblName2.Exists(i)) rt::Unload(lblName2, i);
    if (Frame4.Height() > kGeraeteSpalteHoehe) {
        Frame4.SetHeight(kGeraeteSpalteHoehe);
        scrFrameScroll_Change();
    }
}

void FrmDMX::GeraetEintragZeigen(int i) {
    if (i < 1 || !DmxGeraete.IsDimensioned() || i > DmxGeraete.UBound()) return;
    if (!DMXGeraetIcon.Exists(i)) rt::Load(DMXGeraetIcon, i);
    if (!lblName2.Exists(i)) rt::Load(lblName2, i);
    rt::PictureBox& icon = DMXGeraetIcon(i);
    const rt::PictureBox& oben = DMXGeraetIcon.Exists(i - 1) ? DMXGeraetIcon(i - 1) : DMXGeraetIcon(0);
    icon.SetLeft(oben.Left());
    icon.SetTop(oben.Top() + oben.Height());
    rt::Label& name = lblName2(i);
    name.SetLeft(lblName2.Exists(i - 1) ? lblName2(i - 1).Left() : lblName2(0).Left());
    name.SetTop(icon.Top());
    // Drawn into the persistent image, so the icon stays when it is covered and shown again.
    icon.SetAutoRedraw(true);
    const DmxGeraetIcon& bild = DmxGeraete(i).Icon;
    for (long x = 0; x < kGeraetIconSeite; ++x)
        for (long y = 0; y < kGeraetIconSeite; ++y) icon.PSet(static_cast<double>(x), static_cast<double>(y), bild(x, y));
    icon.SetVisible(true);
    name.SetCaption(DmxGeraete(i).GeraeteName);
    name.SetVisible(true);
    // A list longer than the column's design height grows the column, so the scroll bar
    // reaches every entry.
    const double unten = icon.Top() + icon.Height() + DMXGeraetIcon(0).Top();
    if (unten > Frame4.Height()) {
        Frame4.SetHeight(unten);
        scrFrameScroll_Change();
    }
}

void FrmDMX::DMXGeraeteAnzeigen() {
    ClearGeraeteliste();
    rt::DoEvents();
    if (!DmxGeraete.IsDimensioned()) return;
    for (long i = 1; i <= DmxGeraete.UBound(); ++i) GeraetEintragZeigen(static_cast<int>(i));
}

void FrmDMX::cmdClearGeraeteliste_Click() {
    dmxdesk::Befehl(cmdClearGeraetelisteGesperrt_, cmdClearGeraeteliste, [this] {
        DmxGeraete.ReDim(0, 0);
        ClearGeraeteliste();
    });
}

void FrmDMX::cmdAdDmxGeraet_Click() {
    dmxdesk::Befehl(cmdAdDmxGeraetGesperrt_, cmdAdDmxGeraet, [this] {
        dlgDatei.SetCancelError(false);
        dlgDatei.SetFileName("");
        dlgDatei.SetFilter(GeraetText(1740));
        dlgDatei.SetInitDir(StartPfad(6));
        dlgDatei.SetDialogTitle("");
        dlgDatei.ShowOpen();
        const std::string datei = dlgDatei.FileName();
        if (datei.empty()) return;
        // The next free index follows the list's last element (the display shows exactly the
        // list, so this is also the display's next entry).
        if (!DmxGeraete.IsDimensioned()) DmxGeraete.ReDim(0, 0);
        const long m = DmxGeraete.UBound() + 1;
        if (m > 32767) return;
        // A file that cannot be read adds nothing and leaves the selection.
        if (!DMXGeraet_Laden(datei, static_cast<int16_t>(m))) return;
        GeraeteAuswahlAnzahl = 1;
        GeraeteAuswahl(1) = static_cast<int16_t>(m);
        rt::DoEvents();
        GeraetEintragZeigen(static_cast<int>(m));
    });
}

// ---- mouse on the list and on the fixture control's labels ----------------------------------------

void FrmDMX::DMXGeraetIcon_MouseDown(int Index, int Button, int Shift) {
    if (Button == rt::vbRightButton) {
        if (!DmxGeraete.IsDimensioned() || Index < 1 || Index > DmxGeraete.UBound()) return;
        if (rt::MsgBox(GeraetText(469) + DmxGeraete(Index).GeraeteName, rt::vbYesNo | rt::vbDefaultButton2) != rt::vbYes) return;
        const long n = DmxGeraete.UBound();
        for (long k = Index + 1; k <= n; ++k) DmxGeraete(k - 1) = DmxGeraete(k);
        DmxGeraete.ReDimPreserve(0, n - 1);
        DMXGeraeteAnzeigen();
        return;
    }
    if (Button != rt::vbLeftButton) return;
    if (Shift == 0) {
        GeraeteAuswahlAnzahl = 1;
        GeraeteAuswahl(1) = static_cast<int16_t>(Index);
    } else if (Shift == rt::vbCtrlMask) {
        // The selection holds 100 entries: a further Ctrl click adds nothing.
        if (GeraeteAuswahlAnzahl < kGeraeteAuswahlMax) {
            ++GeraeteAuswahlAnzahl;
            GeraeteAuswahl(GeraeteAuswahlAnzahl) = static_cast<int16_t>(Index);
        }
    }
    RefreshInteligentDMXAnzeige();
}

// The bar's 0…32767 move the column by as many twips; a column grown past its design height
// is spread over the bar, so the bar's end shows the column's end.
void FrmDMX::scrFrameScroll_Change() {
    const double reichweite =
        Frame4.Height() > kGeraeteSpalteHoehe ? std::max(32767.0, Frame4.Height() - Frame6.Height()) : 32767.0;
    Frame4.SetTop(-scrFrameScroll.Value() * reichweite / 32767);
}

void FrmDMX::lblBeschriftung_MouseDown(int Index, int Button) {
    if (Button == rt::vbLeftButton) {
        for (long k = 1; k <= GeraeteAuswahlAnzahl; ++k) {
            if (GeraeteAnzeigeAktiv == -1) return;
            const DmxGeraet* g = GewaehlterGeraet(k);
            if (!g) continue;
            // Only channels a step holds; a fixture reaching past 512 has none there.
            const long c = static_cast<long>(g->StartAdresse) + Index;
            if (DmxSchritt* s = GeraeteSchritt(); s && c >= 1 && c <= kDmxKanaele) s->Wert(c) = -1;
            lblBeschriftung(Index).SetBackColor(gfx::RGB(255, 0, 0));
            lblBeschriftung(Index).SetForeColor(gfx::RGB(0, 255, 255));
        }
    } else if (Button == rt::vbRightButton) {
        scrIntelligentDMXWert(Index).SetValue(0);
    }
}
