// Wave settings files (.wel): 115 lines, "Version 01" and then one value per line, written as
// the language prints numbers (" 100 ", "-180 ") and booleans ("True").
#include "editor/generators/frmSinus.h"

#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ShowData.h"
#include "editor/options/formOptionen.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Files.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/Paths.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include "platform/win/AtomicFile.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kWelZeilen = 115;

std::string WelZahl(int64_t n) { return vb::Str(n) + " "; }

std::string WelTrim(const std::string& s) {
    const auto a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// The leading number of a line ("." as the decimal point, 0 when there is none), rounded
// half to even; nothing when it is beyond any control's range.
std::optional<int> WelFuehrendeZahl(const std::string& zeile) {
    std::optional<double> wert;
    rt::ResumeNext([&] { wert = vb::Val(zeile); });
    if (!wert || !std::isfinite(*wert) || std::fabs(*wert) > 1e9) return std::nullopt;
    return static_cast<int>(std::nearbyint(*wert));
}

// The whole line as a number; nothing when it is none.
std::optional<double> WelGanzeZeile(const std::string& zeile) {
    std::optional<double> wert;
    // Checked first: most refused lines then cost no raised error.
    if (!vb::IsNumeric(zeile)) return std::nullopt;
    rt::ResumeNext([&] { wert = vb::CDbl(zeile); });
    if (wert && !std::isfinite(*wert)) return std::nullopt;
    return wert;
}

// A control takes a value or refuses it (then it stays as it was).
// (The ranges are checked here too, so that a refused value costs no raised error.)
void WelBalken(rt::ScrollBar& bar, const std::string& zeile) {
    std::optional<int> n = WelFuehrendeZahl(zeile);
    if (n && *n >= std::min(bar.Min(), bar.Max()) && *n <= std::max(bar.Min(), bar.Max()))
        rt::ResumeNext([&] { bar.SetValue(*n); });
}
void WelKasten(rt::CheckBox& box, std::optional<double> wert) {
    if (!wert) return;
    const double n = std::nearbyint(*wert);
    if (n >= rt::vbUnchecked && n <= rt::vbGrayed) rt::ResumeNext([&] { box.SetValue(static_cast<int>(n)); });
}
void WelKastenFuehrend(rt::CheckBox& box, const std::string& zeile) { WelKasten(box, WelFuehrendeZahl(zeile)); }
void WelKastenGanz(rt::CheckBox& box, const std::string& zeile) { WelKasten(box, WelGanzeZeile(zeile)); }
void WelOption(rt::OptionButton& option, const std::string& zeile) {
    if (!vb::IsNumeric(zeile) && vb::LCase(zeile) != "true" && vb::LCase(zeile) != "false") return;
    rt::ResumeNext([&] { option.SetValue(vb::CBool(zeile)); });
}

} // namespace

std::string FrmSinus::WellenDateiText() {
    std::string text = "Version 01\r\n";
    auto zeile = [&text](const std::string& s) { text += s + "\r\n"; };
    auto wahr = [](bool b) { return std::string(b ? "True" : "False"); };
    for (int i = 0; i <= 7; ++i) {
        zeile(WelZahl(scrWellenLaenge(i).Value()));
        zeile(WelZahl(scrSchwingungszeit(i).Value()));
        zeile(WelZahl(scrAmplitude(i).Value()));
        zeile(WelZahl(scrPhase(i).Value()));
        zeile(wahr(optArtSin(i).Value()));
        zeile(wahr(optArtDreieck(i).Value()));
        zeile(wahr(optArtRechteck(i).Value()));
        zeile(WelZahl(rueckwaerts(i).Value()));
        zeile(WelZahl(optX(i).Value()));
        zeile(WelZahl(optY(i).Value()));
        zeile(WelZahl(optR(i).Value()));
        zeile(WelZahl(optGruen(i).Value()));
        zeile(WelZahl(optB(i).Value()));
    }
    zeile(WelZahl(scrPunktDichte.Value()));
    zeile(WelZahl(scrfps.Value()));
    zeile(WelZahl(optX_Ort.Value()));
    zeile(WelZahl(optY_Ort.Value()));
    zeile(WelZahl(NormalisiereFarbe.Value()));
    zeile(WelZahl(Shutter.Value()));
    zeile(WelZahl(Anzeige.Value()));
    zeile(vb::Str(frmHaupt.Farbe) + " ");
    zeile(WelZahl(scrOffset(0).Value()));
    zeile(WelZahl(scrOffset(1).Value()));
    return text;
}

FrmSinus::WelErgebnis FrmSinus::WellenDateiLesen(const std::string& Pfad) {
    // Lines 1 … 115 as far as the file has them; an unreadable file reads as no lines.
    std::vector<std::string> zeilen;
    rt::ResumeNext([&] {
        vb::File datei;
        datei.Open(Pfad, vb::OpenMode::Input);
        while (static_cast<int>(zeilen.size()) < kWelZeilen && !datei.Eof()) zeilen.push_back(datei.LineInput());
    });
    const std::string kopf = zeilen.empty() ? "" : zeilen[0];
    if (kopf.find("Version ") == std::string::npos) return WelErgebnis::KeineKennung;
    if (kopf.size() < 8 || kopf.substr(8) != "01") return WelErgebnis::AndereVersion;

    // Line n (1-based) of the file, trimmed; nothing past a cut file's end.
    auto zeile = [&zeilen](int n) -> std::optional<std::string> {
        if (n > static_cast<int>(zeilen.size())) return std::nullopt;
        return WelTrim(zeilen[static_cast<std::size_t>(n - 1)]);
    };
    for (int i = 0; i <= 7; ++i) {
        const int b = 13 * i;
        if (auto z = zeile(2 + b)) WelBalken(scrWellenLaenge(i), *z);
        if (auto z = zeile(3 + b)) WelBalken(scrSchwingungszeit(i), *z);
        if (auto z = zeile(4 + b)) WelBalken(scrAmplitude(i), *z);
        if (auto z = zeile(5 + b)) WelBalken(scrPhase(i), *z);
        if (auto z = zeile(6 + b)) WelOption(optArtSin(i), *z);
        if (auto z = zeile(7 + b)) WelOption(optArtDreieck(i), *z);
        if (auto z = zeile(8 + b)) WelOption(optArtRechteck(i), *z);
        if (auto z = zeile(9 + b)) WelKastenGanz(rueckwaerts(i), *z);
        if (auto z = zeile(10 + b)) WelKastenGanz(optX(i), *z);
        if (auto z = zeile(11 + b)) WelKastenGanz(optY(i), *z);
        if (auto z = zeile(12 + b)) WelKastenGanz(optR(i), *z);
        if (auto z = zeile(13 + b)) WelKastenGanz(optGruen(i), *z);
        if (auto z = zeile(14 + b)) WelKastenGanz(optB(i), *z);
    }
    if (auto z = zeile(106)) WelBalken(scrPunktDichte, *z);
    if (auto z = zeile(107)) WelBalken(scrfps, *z);
    if (auto z = zeile(108)) WelKastenFuehrend(optX_Ort, *z);
    if (auto z = zeile(109)) WelKastenFuehrend(optY_Ort, *z);
    if (auto z = zeile(110)) WelKastenFuehrend(NormalisiereFarbe, *z);
    if (auto z = zeile(111)) WelKastenFuehrend(Shutter, *z);
    if (auto z = zeile(112)) WelKastenFuehrend(Anzeige, *z);
    // The base colour must name an entry of the colour table: the preview paints from it.
    if (auto z = zeile(113)) {
        std::optional<double> farbe = WelGanzeZeile(*z);
        if (farbe && *farbe >= 0 && *farbe <= kFarbtabelleObergrenze && *farbe == std::floor(*farbe))
            frmHaupt.Farbe = *farbe;
    }
    if (auto z = zeile(114)) WelBalken(scrOffset(0), *z);
    if (auto z = zeile(115)) WelBalken(scrOffset(1), *z);
    return WelErgebnis::Geladen;
}

void FrmSinus::cmdLaden_Click() {
    dlgDatei.SetInitDir(StartPfad(5));
    dlgDatei.SetFileName("");
    dlgDatei.SetFilter(frmSinus_Texte::Filter());
    dlgDatei.ShowOpen();
    const std::string pfad = dlgDatei.FileName();
    if (pfad.empty()) return;
    StartPfad(5) = Modul_Global::OrdnerVonPfad(pfad);
    if (WellenDateiLesen(pfad) == WelErgebnis::KeineKennung) rt::MsgBox(MessageTable(Sprache, 610), rt::vbOKOnly);
}

void FrmSinus::cmdSpeichern_Click() {
    std::string pfad;
    for (;;) {
        dlgDatei.SetInitDir(StartPfad(5));
        dlgDatei.SetFileName("");
        dlgDatei.SetFilter(frmSinus_Texte::Filter());
        dlgDatei.ShowSave();
        pfad = dlgDatei.FileName();
        if (pfad.empty()) return;
        if (Modul_Global::PfadPruefen(pfad) == pfad) break;
        rt::MsgBox(MessageTable(Sprache, 1002), rt::vbOKOnly);
    }
    StartPfad(5) = Modul_Global::OrdnerVonPfad(pfad);
    // A new file is renamed over the old one: a failed save keeps the old file and says so.
    const std::string text = WellenDateiText();
    rt::ErrorTrap trap("cmdSpeichern_Click", "frmSinus");
    trap.Run([&] {
        if (!win::WriteFileAtomically(vb::NativePath(pfad), text)) throw vb::VbError(vb::ErrPathFileAccess);
    });
    rt::DoEvents();
}

std::string frmSinus_Texte::Filter() { return MessageTable(Sprache, 1656); }
