#include "editor/shell/frmSprachauswahl.h"

#include "editor/core/Globals.h"
#include "platform/forms/App.h"

#include <sys/stat.h>

FrmSprachauswahl frmSprachauswahl;

namespace {

constexpr double kZeile = 360;    // twips from one option to the next
constexpr double kRand = 240;
// Wide enough that window managers show the whole title beside their buttons.
constexpr double kBreite = 3240;

// The design captions; the load replaces them by each language's own name.
const char* const kEntwurf[10] = {"Deutsch", "English", ("Fran\xE7" "ais"), "Nederlands",
                                  // The language's own name needs a code page of its own.
                                  "Zhongwen", "Polska", "Italiano", "Espa\xF1ol", "Romana", "---"};

} // namespace

bool SpracheHatEigeneTexte(int Nummer) {
    // The table keeps no texts of its own for the last language.
    if (Nummer < 0 || Nummer >= 9) return false;
    std::string pfad = rt::App.Path();
    if (pfad.empty() || pfad.back() != '/') pfad += '/';
    pfad += std::to_string(Nummer) + "_Language.bin";
    struct stat st{};
    return ::stat(pfad.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
}

FrmSprachauswahl::FrmSprachauswahl() : Form("frmSprachauswahl") {
    OptLanguage.Click = [this](int Index) { OptLanguage_Click(Index); };
    Command1.Click = [this] { Command1_Click(); };
}

void FrmSprachauswahl::Design() {
    SetCaption("Select Language");
    SetBorderStyle(rt::vbFixedToolWindow);
    SetShowInTaskbar(false);
    SetStartUpPosition(rt::vbStartUpScreen);
    for (int i = 0; i <= 9; ++i) {
        rt::OptionButton& opt = OptLanguage.Add(i);
        opt.SetCaption(kEntwurf[i]);
        opt.Move(kRand, kRand / 2 + i * kZeile, kBreite, 315);
        opt.SetVisible(i != 5);
    }
    OptLanguage(1).SetValue(true);
    Command1.SetCaption("OK");
    // Return confirms the choice whichever option has the focus, as in any dialog.
    Command1.SetDefault(true);
    Command1.Move(kRand, kRand / 2 + 10 * kZeile + 120, kBreite, 375);
    Move(0, 0, kBreite + 3 * kRand, kRand / 2 + 10 * kZeile + 120 + 375 + kRand + 400);
}

void FrmSprachauswahl::Form_Load() {
    // Offered languages stand one below the other without gaps, OK under them.
    int zeile = 0;
    for (int i = 0; i <= 9; ++i) {
        rt::OptionButton& opt = OptLanguage(i);
        opt.SetCaption(MessageTable(i, 1));
        if (!opt.Visible() || !SpracheHatEigeneTexte(i)) {
            opt.SetVisible(false);
            continue;
        }
        opt.SetTop(kRand / 2 + zeile * kZeile);
        ++zeile;
    }
    const double unten = kRand / 2 + zeile * kZeile + 120;
    Command1.SetTop(unten);
    SetHeight(unten + Command1.Height() + kRand + (Height() - ScaleHeight()));
}

void FrmSprachauswahl::Form_QueryUnload(int& Cancel, int UnloadMode) {
    if (UnloadMode != rt::vbFormControlMenu) return;
    Cancel = 1;
    Hide();
}

void FrmSprachauswahl::OptLanguage_Click(int Index) {
    Sprache = static_cast<uint8_t>(Index);
    Command1.SetCaption(MessageTable(Index, 278));
}

void FrmSprachauswahl::Command1_Click() { Hide(); }
