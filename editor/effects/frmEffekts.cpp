// The effects window's channel rows: sliders, boxes, value entry, limits and the Resets.
// Each handler writes into the edited figure (the figure on track EditorSpur) and reloads the
// edited track's effect state from it (frmHaupt.ModusSetzen).
#include "editor/effects/frmEffekts.h"
#include "editor/effects/EffectsWindowSupport.h"

#include "editor/core/ShowData.h"
#include "editor/effects/EffectsWindowTexts.h"
#include "editor/playback/EffectState.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"

#include <cmath>

FrmEffekts frmEffekts;
int64_t EffektsFensterHandle = 0;

namespace {

using effektfenster::Falle;
using effektfenster::FlagHalten;

// Where a figure keeps channel k: Params(base + k).
constexpr int kModus = 20;
constexpr int kVorzeichen = 40;
constexpr int kStartwert = 60;
constexpr int kAutoStart = 120;
constexpr int kWertKopie = 140;
constexpr int kMax = 240;
constexpr int kMin = 260;
constexpr int kFlipFlop = 280;

int16_t EditierteFigur() { return Tracks(EditorSpur).Figur; }
double& P(int16_t f, int i) { return Figures(f).Params(i); }



// Where the value and start sliders go back to on Reset.
int ResetWert(int k) { return k == 0 || k == 4 || k == 5 || k == 6 ? 127 : 0; }

} // namespace

FrmEffekts::FrmEffekts() : Form("frmEffekts") {
    tmrValueBlock.OnTimer = [this] { tmrValueBlock_Timer(); };
    scrEffektWert.Change = [this](int i) { scrEffektWert_Change(i); };
    scrStartEffektWert.Change = [this](int i) { scrStartEffektWert_Change(i); };
    checkAbsolute.Click = [this](int i) { checkAbsolute_Click(i); };
    checkAuto.Click = [this](int i) { checkAuto_Click(i); };
    checkVorzeichenPos.Click = [this](int i) { checkVorzeichenPos_Click(i); };
    checkFlipFlop.Click = [this](int i) { checkFlipFlop_Click(i); };
    txtEffektGrenzeMax.Change = [this](int i) { txtEffektGrenzeMax_Change(i); };
    txtEffektGrenzeMin.Change = [this](int i) { txtEffektGrenzeMin_Change(i); };
    txtValue.KeyUp = [this](int i, int& k, int s) { txtValue_KeyUp(i, k, s); };
    // A value or limit box selects its whole text when it gets the focus.
    auto allesWaehlen = [](rt::ControlArray<rt::TextBox>& feld) {
        feld.GotFocus = [&feld](int i) {
            feld(i).SetSelStart(0);
            feld(i).SetSelLength(static_cast<long>(feld(i).Text().size()));
        };
    };
    allesWaehlen(txtValue);
    allesWaehlen(txtEffektGrenzeMax);
    allesWaehlen(txtEffektGrenzeMin);
    cmdResetAuto.Click = [this](int i) { cmdResetAuto_Click(i); };
    cmdResetAll.Click = [this] { cmdResetAll_Click(); };

    checkOptimireEchtzeit.Click = [this] { checkOptimireEchtzeit_Click(); };
    checkSoftColor.Click = [this] { checkSoftColor_Click(); };
    checkBegrenzung.Click = [this] { checkBegrenzung_Click(); };
    optDunkleHaelfte.Click = [this](int i) { optDunkleHaelfte_Click(i); };
    checkSpiegeln.Click = [this](int i) { checkSpiegeln_Click(i); };
    StrahlSchalter.Click = [this](int i) { StrahlSchalter_Click(i); };
    scrPerspektive.Change = [this] { scrPerspektive_Change(); };
    txtBildKopien.Change = [this](int i) { txtBildKopien_Change(i); };
    txtBildKopien.GotFocus = [this](int i) { txtBildKopien_GotFocus(i); };
    txtBildKopien.LostFocus = [this](int i) { txtBildKopien_LostFocus(i); };
    cmdResetBildkopie.Click = [this] { cmdResetBildkopie_Click(); };
    cmdHide.Click = [this] { cmdHide_Click(); };
}

// ---- sliders ------------------------------------------------------------------------------

void FrmEffekts::scrEffektWert_Change(int Index) {
    rt::ErrorTrap trap = Falle("scrEffektWert_Change", true);
    const int k = Index;
    int16_t f = -1;
    bool ende = true;
    if (!trap.Step([&] {
            f = EditierteFigur();
            ende = frmHaupt.Besetzt || f == -1;
        }) || ende)
        return;
    double v = 0;
    if (!trap.Step([&] {
            v = scrEffektWert(k).Value();
            P(f, k) = v;
            P(f, kWertKopie + k) = v;
        }))
        return;
    if (!trap.Step([&] {
            tmrValueBlock.SetEnabled(false);
            tmrValueBlock.SetEnabled(true);
        }))
        return;
    if (!trap.Step([&] { txtValue(k).SetText(EffektTexte::NachWertRegler(k, P(f, k))); })) return;
    trap.Step([&] { frmHaupt.ModusSetzen(EditorSpur, f); });
}

void FrmEffekts::scrStartEffektWert_Change(int Index) {
    rt::ErrorTrap trap = Falle("scrStartEffektWert_Change", true);
    const int k = Index;
    int16_t f = -1;
    bool ende = true;
    if (!trap.Step([&] {
            f = EditierteFigur();
            ende = frmHaupt.Besetzt || f == -1;
        }) || ende)
        return;
    if (!trap.Step([&] { P(f, kStartwert + k) = scrStartEffektWert(k).Value(); })) return;
    if (!trap.Step([&] {
            tmrValueBlock.SetEnabled(false);
            tmrValueBlock.SetEnabled(true);
        }))
        return;
    if (!trap.Step([&] {
            if (auto text = EffektTexte::NachStartRegler(k, P(f, kStartwert + k))) txtValue(k).SetText(*text);
        }))
        return;
    trap.Step([&] { frmHaupt.ModusSetzen(EditorSpur, f); });
}

void FrmEffekts::tmrValueBlock_Timer() { tmrValueBlock.SetEnabled(false); }

// ---- the boxes of a row ---------------------------------------------------------------------

void FrmEffekts::checkAbsolute_Click(int Index) {
    if (frmHaupt.Besetzt) return;
    rt::ErrorTrap trap = Falle("checkAbsolute_Click", false);
    const int k = Index;
    int16_t f = -1;
    if (!trap.Step([&] { f = EditierteFigur(); })) return;
    if (!trap.Step([&] { P(f, kModus + k) = checkAbsolute(k).Value(); })) return;
    if (!trap.Step([&] { EffektFlags(EditorSpur, k) = static_cast<uint8_t>(checkAbsolute(k).Value()); })) return;
    if (!trap.Step([&] { Modul_Global::EnableDissableEffektElements(static_cast<int16_t>(k), f); })) return;
    trap.Step([&] { frmHaupt.ModusSetzen(EditorSpur, f); });
}

void FrmEffekts::checkAuto_Click(int Index) {
    if (frmHaupt.Besetzt) return;
    rt::ErrorTrap trap = Falle("checkAuto_Click", false);
    const int k = Index;
    int16_t f = -1;
    if (!trap.Step([&] { f = EditierteFigur(); })) return;
    if (!trap.Step([&] { P(f, kAutoStart + k) = checkAuto(k).Value(); })) return;
    if (!trap.Step([&] { Modul_Global::EnableDissableEffektElements(static_cast<int16_t>(k), f); })) return;
    trap.Step([&] { frmHaupt.ModusSetzen(EditorSpur, f); });
}

void FrmEffekts::checkVorzeichenPos_Click(int Index) {
    if (frmHaupt.Besetzt) return;
    rt::ErrorTrap trap = Falle("checkVorzeichenPos_Click", true);
    const int k = Index;
    int16_t f = -1;
    if (!trap.Step([&] { f = EditierteFigur(); })) return;
    if (!trap.Step([&] { P(f, kVorzeichen + k) = checkVorzeichenPos(k).Value(); })) return;
    trap.Step([&] { frmHaupt.ModusSetzen(EditorSpur, f); });
}

void FrmEffekts::checkFlipFlop_Click(int Index) {
    rt::ErrorTrap trap = Falle("checkFlipFlop_Click", true);
    const int k = Index;
    int16_t f = -1;
    bool ende = true;
    if (!trap.Step([&] {
            f = EditierteFigur();
            ende = frmHaupt.Besetzt || f == -1;
        }) || ende)
        return;
    if (!trap.Step([&] { P(f, kFlipFlop + k) = checkFlipFlop(k).Value() == rt::vbChecked ? 1 : 0; })) return;
    trap.Step([&] { frmHaupt.ModusSetzen(EditorSpur, f); });
}

// ---- limits and value entry -------------------------------------------------------------------

void FrmEffekts::txtEffektGrenzeMax_Change(int Index) { LimitEingabe(Index, kMax, txtEffektGrenzeMax(Index)); }
void FrmEffekts::txtEffektGrenzeMin_Change(int Index) { LimitEingabe(Index, kMin, txtEffektGrenzeMin(Index)); }

void FrmEffekts::LimitEingabe(int Index, int Basis, rt::TextBox& Feld) {
    rt::ErrorTrap trap = Falle(Basis == kMax ? "txtEffektGrenzeMax_Change" : "txtEffektGrenzeMin_Change", true);
    const int k = Index;
    int16_t f = -1;
    bool ende = true;
    if (!trap.Step([&] {
            f = EditierteFigur();
            ende = frmHaupt.Besetzt || f == -1;
        }) || ende)
        return;
    double x = 0;
    if (!trap.Step([&] { x = vb::Val(Feld.Text()); })) return;
    const std::optional<double> wert = EffektTexte::GrenzeAusText(k, x);
    // Squeeze, centre and shift limits beyond ±100 % are not taken, and nothing is reloaded.
    if (!wert && EffektTexte::GrenzeGeprueft(k)) return;
    if (wert && !trap.Step([&] { P(f, Basis + k) = *wert; })) return;
    trap.Step([&] { frmHaupt.ModusSetzen(EditorSpur, f); });
}

void FrmEffekts::txtValue_KeyUp(int Index, int& /*KeyCode*/, int /*Shift*/) {
    // Any error is passed over: a text that is no number counts as 0.
    const int k = Index;
    int16_t n = 0;
    rt::ResumeNext([&] { n = vb::CInt(txtValue(k).Text()); });
    rt::ResumeNext([&] {
        if (auto kopie = EffektTexte::WertKopieAusEingabe(k, n)) P(EditierteFigur(), kWertKopie + k) = *kopie;
    });
    rt::ResumeNext([] { rt::DoEvents(); });
}

// ---- Reset ------------------------------------------------------------------------------------

void FrmEffekts::cmdResetAuto_Click(int Index) {
    if (cmdResetAutoBesetzt) return;
    FlagHalten halten(cmdResetAutoBesetzt);
    rt::ErrorTrap trap = Falle("cmdResetAuto_Click", false);
    const int k = Index;
    const int wert = ResetWert(k);
    // The first thirteen channels reset the running value of track 0, the second rotations
    // that of the edited track.
    const int16_t spur = k <= 12 ? 0 : EditorSpur;
    const bool kanalMitWert = k != EffektKanal::Frame;
    const bool einsFaktor = k >= 2 && k <= 6;

    // In speed mode the size slider's 127 is its fastest speed, and 127 lies above the size's
    // running range there: a Reset would set the figure pulsing. Every other channel's Reset
    // value stands still in speed mode; the size comes to rest at full size in absolute mode,
    // as a new figure has it (the box's own handler stores the mode and reloads the track).
    if (!trap.Step([&] {
            if (k == EffektKanal::Groesse && checkAbsolute(k).Value() != rt::vbChecked)
                checkAbsolute(k).SetValue(rt::vbChecked);
        }))
        return;
    if (!trap.Step([&] { scrEffektWert(k).SetValue(wert); })) return;
    if (!trap.Step([&] {
            if (kanalMitWert) TrackEffects(spur, k) = k == 0 || einsFaktor ? 1 : 0;
        }))
        return;
    if (!trap.Step([&] {
            // The frame channel's start slider is hidden: its value slider is set once more.
            if (kanalMitWert) scrStartEffektWert(k).SetValue(wert);
            else scrEffektWert(k).SetValue(0);
        }))
        return;
    if (!trap.Step([&] {
            if (kanalMitWert) TrackEffects(spur, k) = k == 0 ? 127 : einsFaktor ? 1 : 0;
        }))
        return;
    trap.Step([&] { cmdResetAuto(k).SetValue(rt::vbUnchecked); });
}

void FrmEffekts::cmdResetAll_Click() {
    if (cmdResetAllBesetzt) return;
    FlagHalten halten(cmdResetAllBesetzt);
    rt::ErrorTrap trap = Falle("cmdResetAll_Click", false);
    for (int k = 0; k <= 16; ++k)
        if (!trap.Step([&] { cmdResetAuto_Click(k); })) return;
    // The window then shows the figure on track 0.
    if (!trap.Step([&] { frmHaupt.Effektsfenster_Aktualisieren(0, Tracks(0).Figur); })) return;
    trap.Step([&] { cmdResetAll.SetValue(rt::vbUnchecked); });
}

// ---- row enabling -------------------------------------------------------------------------------

namespace Modul_Global {

void EnableDissableEffektElements(int16_t k, int16_t f) {
    rt::ErrorTrap trap("EnableDissableEffektElements", "Modul_Global");
    trap.Short(" in Modul_Global   sub EnableDissableEffektElements");
    bool autoStart = false, absolut = false;
    if (!trap.Step([&] { autoStart = P(f, kAutoStart + k) != 0; })) return;
    if (!trap.Step([&] { absolut = P(f, kModus + k) == 1; })) return;
    // Absolute mode fixes the value: nothing of the animation applies. A speed channel without
    // AutoStart keeps its limits and bounce, but has no start value or direction of its own.
    const bool animation = !absolut && autoStart;
    const bool grenzen = !absolut;
    FrmEffekts& e = frmEffekts;
    if (!trap.Step([&] { e.checkVorzeichenPos(k).SetEnabled(animation); })) return;
    if (!trap.Step([&] { e.scrStartEffektWert(k).SetEnabled(animation); })) return;
    if (!trap.Step([&] { e.txtEffektGrenzeMin(k).SetEnabled(grenzen); })) return;
    if (!trap.Step([&] { e.txtEffektGrenzeMax(k).SetEnabled(grenzen); })) return;
    trap.Step([&] { e.checkFlipFlop(k).SetEnabled(grenzen); });
}

} // namespace Modul_Global
