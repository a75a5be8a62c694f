// Wave settings files (.wel) through frmSinus.WellenDateiLesen, into a window that holds a
// known state. A file refused as a whole changes nothing; after any load every box shows its
// bar's value and the base colour names an entry of the colour table; what was loaded, written
// and read again writes the same bytes.
#include "EditorFuzz.h"
#include "FuzzSupport.h"

#include "editor/core/ShowData.h"
#include "editor/generators/frmSinus.h"
#include "editor/shell/frmHaupt.h"
#include "platform/vb/Numbers.h"

#include <cmath>
#include <string>

namespace {

// The state every input starts from: not the window's design values, so that a line the
// reader skips shows.
const std::string& Ausgangszustand() {
    static const std::string text = [] {
        FrmSinus& s = frmSinus;
        for (int i = 0; i <= 7; ++i) {
            s.scrWellenLaenge(i).SetValue(250 + i);
            s.scrAmplitude(i).SetValue(1234 + i);
            s.scrPhase(i).SetValue(-45 + i);
            s.optArtDreieck(i).SetValue(true);
            s.optR(i).SetValue(i % 2);
        }
        s.scrfps.SetValue(25);
        s.Shutter.SetValue(1);
        s.scrOffset(1).SetValue(-777);
        frmHaupt.Farbe = 100;
        return s.WellenDateiText();
    }();
    return text;
}

bool BoxZeigtBalken(const rt::TextBox& box, const rt::ScrollBar& bar, double teiler, double vorzeichen = 1) {
    return box.Text() == vb::CStr(vorzeichen * bar.Value() / teiler);
}

int Run(const uint8_t* data, size_t size) {
    fuzz::EditorRuntime();
    FrmSinus& s = frmSinus;
    const std::string basis = fuzz::ScratchPath("basis.wel");
    fuzz::WriteFile(basis, Ausgangszustand());
    s.WellenDateiLesen(basis);
    frmHaupt.Farbe = 100;
    fuzz::Require(s.WellenDateiText() == Ausgangszustand(), "the start state reads back");

    const std::string pfad = fuzz::ScratchPath("input.wel");
    fuzz::WriteFile(pfad, std::string_view(reinterpret_cast<const char*>(data), size));
    FrmSinus::WelErgebnis ergebnis;
    {
        fuzz::AllocationScope scope;
        ergebnis = s.WellenDateiLesen(pfad);
        fuzz::RequireProportional(scope, size, 1u << 20, 8, "a wave file's memory stays proportional to its size");
    }
    if (ergebnis != FrmSinus::WelErgebnis::Geladen)
        fuzz::Require(s.WellenDateiText() == Ausgangszustand() && frmHaupt.Farbe == 100,
                      "a refused wave file changes nothing");

    for (int i = 0; i <= 7; ++i) {
        fuzz::Require(BoxZeigtBalken(s.txtWellenLaenge(i), s.scrWellenLaenge(i), 100) &&
                          BoxZeigtBalken(s.txtschwingungszeit(i), s.scrSchwingungszeit(i), 1) &&
                          BoxZeigtBalken(s.txtamplitude(i), s.scrAmplitude(i), 1) &&
                          BoxZeigtBalken(s.txtPhase(i), s.scrPhase(i), 1),
                      "every oscillator box shows its bar's value");
    }
    fuzz::Require(BoxZeigtBalken(s.txtPunktDichte, s.scrPunktDichte, 1) && BoxZeigtBalken(s.txtfps, s.scrfps, 1),
                  "the global boxes show their bars' values");
    fuzz::Require(frmHaupt.Farbe >= 0 && frmHaupt.Farbe <= kFarbtabelleObergrenze &&
                      frmHaupt.Farbe == std::floor(frmHaupt.Farbe),
                  "the base colour names an entry of the colour table");

    // Written, read back, written again: the same bytes. Once for each written file: our
    // own file sets every value it holds, so reading the same bytes gives the same text.
    const std::string einmal = s.WellenDateiText();
    static fuzz::CheckedStates checked;
    if (checked.Contains(einmal)) return 0;
    fuzz::WriteFile(pfad, einmal);
    fuzz::Require(s.WellenDateiLesen(pfad) == FrmSinus::WelErgebnis::Geladen, "our own file loads");
    fuzz::Require(s.WellenDateiText() == einmal, "a wave file read and written writes the same bytes");
    checked.Add(einmal);
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int result = Run(data, size);
    fuzz::EditorInputDone();
    return result;
}
