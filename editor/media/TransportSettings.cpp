// The timeline window's transport settings and the show-start menus: the playback rate, the
// laser automatic, key-release mode, the start delay, the automatic show start, the count-down
// to a clock time and the waveform rebuild.
#include "editor/core/Globals.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/core/ShowData.h"
#include "editor/live/KeyHandlers.h"
#include "editor/live/LiveValues.h"
#include "editor/live/frmLive.h"
#include "editor/media/CountDown.h"
#include "editor/media/clsDShowControl.h"
#include "editor/media/frmCountDownFiguren.h"
#include "editor/media/frmVideoFenster.h"
#include "editor/options/formOptionen.h"
#include "editor/playback/OutputSwitching.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/frmHaupt.h"
#include "editor/text/frmZeichensatz.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Numbers.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

namespace {

constexpr double kRateHoechstens = 2.0, kRateMindestens = 0.2, kRateSchritt = 0.01;
constexpr int32_t kKleinsteStartverzoegerung = 250;

std::string EinstellungsText(int n) { return MessageTable(Sprache, n); }

void RateBeschriften() {
    frmSequenzer.SetCaption(EinstellungsText(306) + "Rate: " + vb::CStr(ShowMedienPlayer.DS_GetRate()));
}

// "h:mm" or "h:mm:ss" as a time of day (hours 0-23, minutes and seconds 0-59); anything else
// is no time.
std::optional<double> UhrzeitLesen(const std::string& text) {
    int teile[3] = {0, 0, 0};
    int n = 0, ziffern = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            if (++ziffern > 2) return std::nullopt;
            teile[n] = teile[n] * 10 + (c - '0');
        } else if (c == ':' && ziffern > 0 && n < 2) {
            ++n;
            ziffern = 0;
        } else if (c != ' ') {
            return std::nullopt;
        }
    }
    if (n < 1 || ziffern == 0 || teile[0] > 23 || teile[1] > 59 || teile[2] > 59) return std::nullopt;
    return vb::TimeSerial(teile[0], teile[1], teile[2]);
}

} // namespace

void FrmSequenzer::cmdSpeed_Click(int Index) {
    const double r = ShowMedienPlayer.DS_GetRate();
    // Whole hundredths, so repeated steps land on the limits exactly.
    auto schritt = [](double x) { return std::round(x * 100) / 100; };
    if (Index == 0) {
        if (r < kRateHoechstens) ShowMedienPlayer.DS_SetRate(schritt(ShowMedienPlayer.DS_GetRate() + kRateSchritt));
    } else if (r > kRateMindestens) {
        ShowMedienPlayer.DS_SetRate(schritt(ShowMedienPlayer.DS_GetRate() - kRateSchritt));
    }
    RateBeschriften();
    Speed = ShowMedienPlayer.DS_GetRate();
}

void FrmSequenzer::cmdSpeed_MouseDown(int /*Index*/, int Button, int /*Shift*/, float /*X*/, float /*Y*/) {
    if (Button != rt::vbRightButton) return;
    Speed = 1;
    ShowMedienPlayer.DS_SetRate(1);
    RateBeschriften();
}

void FrmSequenzer::mnuLaserAutomatik_Click() {
    mnuLaserAutomatik.SetChecked(!mnuLaserAutomatik.Checked());
    // The tick as the language's True (-1); singles are stored in ten-thousandths.
    INI_Schreiben_Lesen::IniWriteSingle("Allgemein", "frmsequenzer.mnuLaserAutomatik.Checked",
                                        mnuLaserAutomatik.Checked() ? -1.0f : 0.0f);
}

void FrmSequenzer::mnuTasteLoesen_Click() {
    if (mnuTasteLoesen.Checked()) {
        mnuTasteLoesen.SetChecked(false);
        TasteLoesenIgnorieren = true;
    } else {
        mnuTasteLoesen.SetChecked(true);
        TasteLoesenIgnorieren = false;
        // The key held now gets its release at once, so no lane waits for it.
        Modul_Global::TasteLosgelassen(27, 0);
    }
}

void FrmSequenzer::PlayHQ_MouseDown(int Button, int /*Shift*/, float /*X*/, float /*Y*/) {
    rt::ErrorTrap trap("MouseDown", "frmSequenzer");
    trap.Short(" in sub MouseDown in formSequenzer");
    if (Button != rt::vbRightButton) return;
    std::string Antwort;
    trap.Step([&] { Antwort = rt::InputBox(EinstellungsText(189), "", vb::CStr(SequenzStartTime)); });
    // A number beyond a Long raises the trap's error.
    trap.Step([&] { SequenzStartTime = vb::CLng(vb::Val(Antwort)); });
    trap.Step([&] {
        if (SequenzStartTime < kKleinsteStartverzoegerung) {
            SequenzStartTime = kKleinsteStartverzoegerung;
            rt::MsgBox(EinstellungsText(184));
        } else {
            mnuShowStart.SetCaption(EinstellungsText(191) + EinstellungsText(863) + " = " +
                                    vb::CStr(SequenzStartTime / 1000.0) + "s");
        }
    });
}

void FrmSequenzer::mnuStartverzoegerung_Click() { PlayHQ_MouseDown(rt::vbRightButton, 0, 0, 0); }

void FrmSequenzer::mnuShowStart_Click() {
    // Laser output counts as stopped, so the start that follows arms the laser start.
    ausgabe::Beschriften(61);
    PlayHQ_Click();
    picBeschriftung.SetFocus();
}

void FrmSequenzer::mnuStart_Click() {
    const std::string Antwort = rt::InputBox(EinstellungsText(585), "", vb::TimeString(vb::Time()));
    if (Antwort.empty()) return;
    const std::optional<double> Ziel = UhrzeitLesen(Antwort);
    if (!Ziel) {
        rt::MsgBox(EinstellungsText(1977));
        return;
    }
    CountDownZielZeit = *Ziel;
    if (frmZeichensatz.List1.ListCount() - 1 >= SchriftartIndex && SchriftartIndex >= 0)
        frmZeichensatz.List1.SetListIndex(SchriftartIndex);
    CountDownLaeuft = true;
    frmHaupt.tmrLaserausgabeStart.SetEnabled(true);
    for (int s = 0; s <= 15; ++s) {
        const long t = 3L * s;
        if (t > Tracks.UBound()) break;
        Tracks(t).Figur = CountDownAusgabe(s) ? -3 : -1;
        Tracks(t).Frame = 0;
    }
}

void FrmSequenzer::mnuCountDownFiguren_Click() { frmCountDownFiguren.Show(); }

void FrmSequenzer::mnuWellenformReset_Click() { WaveDataNeuErzeugen(); }

// ---- the "Video" menu ----------------------------------------------------------------------

void FrmSequenzer::mnuVideoFensterAnzeigen_Click() {
    if (frmVideoFenster.IsLoaded() && frmVideoFenster.Visible())
        rt::Unload(frmVideoFenster);
    else
        frmVideoFenster.Show();
}

void FrmSequenzer::mnuVideoFensterrahmen_Click() { frmVideoFenster.picTarget_Click(); }

namespace {
// The video picture's inner size in whole pixels.
std::pair<int16_t, int16_t> VideoBildGroesse() {
    rt::PictureBox& p = frmVideoFenster.picTarget;
    return {static_cast<int16_t>(vb::CInt(p.ScaleX(p.ScaleWidth(), p.ScaleMode(), rt::vbPixels))),
            static_cast<int16_t>(vb::CInt(p.ScaleY(p.ScaleHeight(), p.ScaleMode(), rt::vbPixels)))};
}
} // namespace

void FrmSequenzer::mnuVideoCorrectAspect_Click() {
    auto [b, h] = VideoBildGroesse();
    ShowMedienPlayer.DS_CorrectAspect(b, h);
}

void FrmSequenzer::mnuVideoStrech_Click() {
    auto [b, h] = VideoBildGroesse();
    ShowMedienPlayer.DS_StretchMovie(b, h);
}

void FrmSequenzer::mnuVideoVollbild_Click() { ShowMedienPlayer.DS_FullScreenMovie(); }
