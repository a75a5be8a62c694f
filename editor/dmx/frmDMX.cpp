#include "editor/dmx/frmDMX.h"

#include "editor/core/Globals.h"
#include "editor/dmx/DmxMacroFile.h"
#include "editor/dmx/DmxMacros.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Files.h"
#include "platform/vb/Numbers.h"
#include "editor/shell/frmHaupt.h"
#include "platform/diag/Pending.h"

#include <string>

FrmDMX frmDMX;

FrmDMX::FrmDMX() : Form("frmDMX") {}

void FrmDMX::BeschrifteDMX() { PENDING(); }

// Position 3: one step that puts every channel at 0 at once, unscaled. Its settings stay.
void FrmDMX::DMXMakroAus_Erstellen() {
    if (!DmxMakros.IsDimensioned() || DmxMakros.UBound() < 3) DmxMakrosAnlegen();
    AktuellesMakro = 3;
    DmxMacro& m = DmxMakros(3);
    m.Schritte.ReDim(0, 0);
    for (long c = 1; c <= kDmxKanaele; ++c) {
        m.Schritte(0).Wert(c) = 0;
        m.Schritte(0).Gesetzt(c) = 0;
        m.Schritte(0).Flag(c) = 0;
    }
}

void FrmDMX::cmdSaveKeyList_Click() { PENDING(); }

namespace {

// The macro a load writes: Nr 1 … overwrites that position; 0 the last list entry, which the
// caller added first, and the table grows or shrinks to end there. -1 when there is none.
long DmxLadeZiel(int16_t Nr) {
    if (!DmxMakros.IsDimensioned()) DmxMakrosAnlegen();
    long ziel = Nr;
    if (Nr == 0) {
        ziel = frmDMX.lstDMXMakro.ListCount() - 1;
        if (ziel < 0) return -1;
        if (ziel != DmxMakros.UBound()) DmxMakros.ReDimPreserve(0, ziel);
        // An entry whose file is not read still gets a macro of its own.
        DmxMakros(ziel) = LeeresDmxMakro();
    } else if (ziel > DmxMakros.UBound()) {
        return -1;
    }
    AktuellesMakro = static_cast<int16_t>(ziel);
    return ziel;
}

void DmxDateiBeschaedigt(const std::string& pfad, const std::string& grund) {
    frmStartFenster.HideForMessage();
    rt::MsgBox("Die DMX-Makrodatei " + pfad + " ist besch\xE4" "digt (" + grund + ") und wurde nicht geladen.",
               rt::vbOKOnly);
}

} // namespace

void FrmHaupt::DMXLaden(const std::string& Pfad, const std::string& Name, int16_t Nr) {
    const std::string pfad = Pfad + (!Pfad.empty() && (Pfad.back() == '\\' || Pfad.back() == '/') ? "" : "\\") + Name;
    std::string text;
    const auto fehler = rt::Guard([&] { text = vb::ReadWholeFile(pfad); });
    if (fehler) {
        if (fehler->Number() == vb::ErrFileNotFound) {
            if (Nr == 0) DmxLadeZiel(0);
            return;
        }
        frmStartFenster.HideForMessage();
        rt::MsgBox("Fehler # " + vb::CStr(static_cast<double>(fehler->Number())) +
                       " 75. frmHaupt, Sub DMXLaden          Fehler bei Zugriff auf Filename(u): " + Name +
                       "    Dateipfad=" + Pfad + "   Dateiname=" + Name,
                   rt::vbOKOnly);
        if (Nr == 0) DmxLadeZiel(0);
        return;
    }
    DmxMacro gelesen;
    const long alt = Nr != 0 && DmxMakros.IsDimensioned() && Nr <= DmxMakros.UBound() ? Nr : -1;
    if (alt >= 0) gelesen.Einstellungen = DmxMakros(alt).Einstellungen;
    std::string grund;
    const DmxTextErgebnis r = DmxTextMakroLesen(text, gelesen, grund);
    if (r == DmxTextErgebnis::KeinTextFormat) {
        NeueDMX_Version_Laden(pfad, Nr);
        rt::DoEvents();
        return;
    }
    const long ziel = DmxLadeZiel(Nr);
    if (r == DmxTextErgebnis::Gelesen) {
        if (ziel >= 0) DmxMakros(ziel) = std::move(gelesen);
        return;
    }
    if (r == DmxTextErgebnis::UngueltigeAnzahl || r == DmxTextErgebnis::ZahlZuGross) DmxDateiBeschaedigt(pfad, grund);
}

void FrmHaupt::NeueDMX_Version_Laden(const std::string& PfadUndName, int16_t Nr) {
    std::string bytes;
    const auto fehler = rt::Guard([&] { bytes = vb::ReadWholeFile(PfadUndName); });
    if (fehler) {
        if (Nr == 0) DmxLadeZiel(0);
        if (fehler->Number() == vb::ErrFileNotFound) return;
        rt::MsgBox(PfadUndName + "  Err=" + vb::CStr(static_cast<double>(fehler->Number())), rt::vbOKOnly);
        return;
    }
    DmxMacro gelesen;
    std::string grund;
    const DmxLeseErgebnis r = DmxMakroAusBytes(bytes, gelesen, grund);
    if (r == DmxLeseErgebnis::AndereVersion) {
        if (Nr == 0) DmxLadeZiel(0);
        return;
    }
    const long ziel = DmxLadeZiel(Nr);
    if (r == DmxLeseErgebnis::Beschaedigt) {
        DmxDateiBeschaedigt(PfadUndName, grund);
        return;
    }
    if (ziel >= 0) DmxMakros(ziel) = std::move(gelesen);
}

// Until the window is built: it is loaded, so that it exists as the skin reaches it.
void FrmDMX::SkinnAktualisieren() {
    PENDING();
    Load();
}
