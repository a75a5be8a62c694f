// The spectrum link: each tick reduces both spectra to six bands, keeps a running mean per
// band, darkens the tracks of quiet bands and fires the beat routine of an armed channel when
// its band jumps above its mean by more than its sensitivity; and the display of it.
#include "editor/media/frmAutomatik.h"

#include "editor/core/Globals.h"
#include "editor/core/ShowData.h"
#include "editor/media/modVbVis10.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::int32_t kSpektrumRot = 0x0000FF;
constexpr std::int32_t kSpektrumGruen = 0x00FF00;
constexpr std::int32_t kSpektrumCyan = 0xFFFF00;
constexpr std::int32_t kSpektrumMagenta = 0xFF00FF;

bool SpektrumStop(const rt::CommandButton& b) { return b.Caption() == frmAutomatik_Texte::kStop; }

} // namespace

// Scales a band's sum to 0 … kPegelMax, with more gain for higher bands: band 0 reaches the top at
// a sum of 8000, band 5 (factor 27 instead of 7) at about 2074.
std::int32_t FrmAutomatik::BandPegel(int i, double Summe) {
    const std::int32_t pegel = vb::CLng(Summe * (4 * i + 7) * kPegelMax / (8000.0 * 7));
    return std::clamp<std::int32_t>(pegel, 0, kPegelMax);
}

// Weighted running mean in which the old value counts w times. With D = 50 and I = 50, w is 2, so
// a mean of 300 and a level of 600 give (600 + 600) / 3 = 400. More D slows the mean; more I,
// meaning rarer ticks, quickens it.
std::int32_t FrmAutomatik::NeuerMittelwert(std::int32_t Alt, std::int32_t Pegel, double D, double I) {
    const double w = (D - I + 100) / 50;
    if (w + 1 == 0) return Alt;
    return static_cast<std::int32_t>(vb::Int((Alt * w + Pegel) / (w + 1)));
}

void FrmAutomatik::SetSpectrum(std::int32_t Kanal) {
    if (ZuruecksetzenLaeuft) return;
    // Spectrum 0 drives channels 6 to 11, spectrum 1 channels 0 to 5.
    const int versatz = Kanal == 0 ? 6 : 0;
    // A tick without values, or a failing source, counts as silence: all sums stay 0.
    std::vector<std::uint8_t> werte;
    rt::ResumeNext([&] { werte = modVbVis10::GetSpectrum(Kanal); });
    const std::size_t n = werte.size();
    std::array<double, 7> summe{};
    // Each band takes a tenth of the values: with n = 100, values 0 to 9 go to band 0 and 50 to 59
    // to band 5. The upper four tenths gather in element 6, which is not read.
    for (std::size_t j = 0; j < n; ++j) summe[std::min<std::size_t>(j * 10 / n, 6)] += werte[j];
    if (Kanal == 0) rt::ResumeNext([&] { picErgebniss.Cls(); });  // the live layer only

    const double D = scrDaempfung.Value();
    const double I = scrIntervall(0).Value();
    for (int i = 0; i <= 5; ++i) {
        const int k = i + versatz;
        const std::int32_t pegel = BandPegel(i, summe[static_cast<std::size_t>(i)]);
        // The new level is already in the mean when the jump is tested: a mean of 300 raised to
        // 400 by a level of 600 leaves a jump of 200, not 300.
        SpektrumMittelwert[k] = NeuerMittelwert(SpektrumMittelwert[k], pegel, D, I);
        rt::ResumeNext([&] {
            if (SpektrumMittelwert[k] < scrMinimum(k).Value())
                Tracks(k).Figur = -1;
            else
                MindestlautstaerkeErreicht = true;
        });
        rt::ResumeNext([&] {
            if (pegel > SpektrumMittelwert[k] + scrEmpfindlichkeit(k).Value()) {
                // Lifting the mean to the level keeps a sustained sound from firing again on the
                // next tick.
                SpektrumMittelwert[k] = pegel;
                if (SpektrumStop(cmdRandom(k))) {
                    if (MindestlautstaerkeErreicht) {
                        tmrRandom_Timer(k);
                        MindestlautstaerkeErreicht = false;
                    }
                    txtBPM(k).SetBackColor(kLampeRot);
                }
            } else if (txtBPM(k).BackColor() != kLampeGruen) {
                txtBPM(k).SetBackColor(kLampeGruen);
            }
        });
        rt::ResumeNext([&] {
            if (!SpektrumStop(cmdRandom(k))) return;
            picErgebniss.Line(0, k, SpektrumMittelwert[k], k + 1, kSpektrumRot, gfx::Box::BF);
            picErgebniss.Line(pegel, k, pegel + 10, k + 1, kSpektrumGruen, gfx::Box::BF);
        });
        rt::DoEvents();
    }
}

void FrmAutomatik::tmrVB_Link_Timer() {
    rt::ErrorTrap trap("tmrVB_Link_Timer", "Automatik");
    trap.Short(" in form Automatik");
    // Spectrum 0 has to come first: its pass clears the live layer, and spectrum 1 adds its bars
    // to it.
    if (!trap.Step([&] { SetSpectrum(0); })) return;
    rt::DoEvents();
    if (!trap.Step([&] { SetSpectrum(1); })) return;
    rt::DoEvents();
}

void FrmAutomatik::Start_Click() {
    rt::ErrorTrap trap("Start_Click", "Automatik");
    trap.Short(" in form Automatik");
    if (Start.Caption() == frmAutomatik_Texte::kEnable) {
        // Stops the channels' timers but keeps their captions, so the loop below still finds the
        // armed ones.
        if (!trap.Step([&] { cmdZurücksetzen_Click(); })) return;
        if (!trap.Step([&] { Start.SetCaption(frmAutomatik_Texte::kDisable); })) return;
        if (!trap.Step([&] {
                if (!modVbVis10::InstallPlugin()) rt::MsgBox(MessageTable(Sprache, 607), rt::vbOKOnly);
            }))
            return;
        // A return inside the step leaves only the lambda; ende carries the wish to stop out to
        // the handler.
        bool ende = false;
        if (!trap.Step([&] {
                if (modVbVis10::InstallPlugin()) return;
                rt::MsgBox(MessageTable(Sprache, 188), rt::vbOKOnly, "ClickBeat Link");
                tmrVB_Link.SetEnabled(false);
                modVbVis10::Beenden();
                Start.SetCaption(frmAutomatik_Texte::kEnable);
                Start.SetEnabled(false);
                ende = true;
            }) || ende)
            return;
        for (int i = 0; i < kKanaele; ++i) {
            if (!trap.Step([&] {
                    if (!SpektrumStop(cmdRandom(i))) return;
                    tmrRandom(i).SetEnabled(false);
                    txtBPM(i).SetText("");
                    txtBPM(i).SetBackColor(kLampeGruen);
                }))
                return;
        }
        trap.Step([&] { tmrVB_Link.SetEnabled(true); });
        return;
    }
    if (!trap.Step([&] {
            // Off before the source is closed, so that no tick asks it for values afterwards.
            tmrVB_Link.SetEnabled(false);
            // Nothing listens to the desktop's sound while the link is off.
            modVbVis10::Beenden();
        }))
        return;
    for (int i = 0; i < kKanaele; ++i) {
        if (!trap.Step([&] {
                tmrRandom(i).SetEnabled(false);
                cmdRandom(i).SetCaption(frmAutomatik_Texte::kStart);
                txtBPM(i).SetText("");
                txtBPM(i).SetBackColor(kLampeGruen);
            }))
            return;
    }
    trap.Step([&] { Start.SetCaption(frmAutomatik_Texte::kEnable); });
}

void FrmAutomatik::SchwellenZeichnen() {
    // Draws into the persistent image, which the tick's Cls leaves alone, so the marks stay under
    // the moving bars. The clear takes the marks of all channels, hence the full redraw.
    picErgebniss.SetAutoRedraw(true);
    picErgebniss.Cls();
    for (int k = 0; k < kKanaele; ++k) {
        const double m = scrMinimum(k).Value();
        picErgebniss.Line(m, k, m + 10, k + 1, kSpektrumCyan, gfx::Box::BF);
        const double e = scrEmpfindlichkeit(k).Value();
        // Drawn from 0, though the trigger adds this value to the running mean.
        picErgebniss.Line(e, k, e + 10, k + 1, kSpektrumMagenta, gfx::Box::BF);
    }
    picErgebniss.SetAutoRedraw(false);
}

void FrmAutomatik::scrEmpfindlichkeit_Change(int Index) {
    rt::ErrorTrap trap("scrEmpfindlichkeit_Change", "Automatik");
    trap.Short(" in form Automatik");
    if (!trap.Step([&] { SchwellenZeichnen(); })) return;
    trap.Step([&] { scrEmpfindlichkeit(Index).Refresh(); });
}

void FrmAutomatik::scrMinimum_Change(int Index) {
    rt::ErrorTrap trap("scrMinimum_Change", "Automatik");
    trap.Short(" in form Automatik");
    if (!trap.Step([&] { SchwellenZeichnen(); })) return;
    trap.Step([&] { scrMinimum(Index).Refresh(); });
}

void FrmAutomatik::scrIntervall_Change(int Index) {
    // The interval also enters NeuerMittelwert, so it changes how quickly the means follow as
    // well.
    tmrVB_Link.SetInterval(scrIntervall(Index).Value());
    scrIntervall(Index).Refresh();
}

// Nothing to pass on: the spectrum tick and the tap detector read the slider when they need it.
void FrmAutomatik::scrDaempfung_Change() { scrDaempfung.Refresh(); }
