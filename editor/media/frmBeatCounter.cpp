// The beat counter: tap along with the music to read its tempo.
#include "editor/media/frmBeatCounter.h"

#include "editor/core/DebugLog.h"
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/media/clsDShowControl.h"
#include "editor/media/frmVideoFenster.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shows/ShowGlobals.h"
#include "platform/forms/Constants.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/gfx/Color.h"
#include "platform/vb/Numbers.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

// Turns taps into a tempo. Space or the left mouse button leads to Schlag, which measures the time
// since the previous tap, folds it into a running mean and shows the result; other keys and the
// right button lead to Zuruecksetzen, which starts a new series. Both take their times from the
// same stopwatch and share the mean, the last reading and the tap count. The two buttons only
// start and stop the media and leave the measurement untouched.
FrmBeatCounter frmBeatCounter;

namespace {

void BeatLog(const std::string& text) {
    if (LogDateiNr != 0) WriteTimedLogLine(text, 19);
}

// Halt comes before RunTime on each reading. Schlag and Zuruecksetzen both read the time here, so
// their readings can be subtracted from each other.
double BeatStoppuhr() {
    Stoppuhr.Halt();
    return Stoppuhr.RunTime();
}

// The name is lowered first, so "Song.MP3" matches too. The cast to unsigned char matters for
// umlauts: tolower is undefined for negative char values. An empty name counts as not sound only.
bool BeatNurTon(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name.find("wav") != std::string::npos || name.find("mp3") != std::string::npos;
}

} // namespace

FrmBeatCounter::FrmBeatCounter() : Form("frmBeatCounter") {
    PicBeat.MouseDown = [this](int b, int s, float x, float y) { PicBeat_MouseDown(b, s, x, y); };
    cmdPlaySong.Click = [this] { cmdPlaySong_Click(); };
    cmdStopSong.Click = [this] { cmdStopSong_Click(); };
}

void FrmBeatCounter::Design() {
    SetCaption("Beat Counter");
    // With key preview the form sees a key before the focused control does, so taps arrive while a
    // button has the focus.
    SetKeyPreview(true);
    Move(Left(), Top(), 5400, 3600);
    PicBeat.Move(240, 480, 1215, 1215);
    PicBeat.SetBackColor(gfx::RGB(0, 0, 0));
    picAbweichung.Move(1680, 480, 375, 1215);
    picAbweichung.SetBorderStyle(0);
    lblBeattime.Move(2280, 480, 2655, 375);
    cmdPlaySong.Move(2280, 960, 1215, 375);
    cmdStopSong.Move(3720, 960, 1215, 375);
    Label1.Move(240, 1920, 4695, 1095);
    Label1.SetWordWrap(true);
}

void FrmBeatCounter::Form_Load() {
    BeatLog("frmBeatCounter " + std::string(61, '*') + "frm_Load Aufgerufen");
    BeschrifteButtons();
    // While this flag is set, the stored position, the texts and the deviation scale below are all
    // skipped.
    if (FensterpositionAktiv) return;
    Fensterposition_Setzen::FensterpositionLaden(*this, "frmBeatCounter");
    // A window opened again is captioned again (the start-up captioning runs once).
    rt::ResumeNext([this] { cmdPlaySong.SetCaption(MessageTable(Sprache, 730)); });
    rt::ResumeNext([this] { cmdStopSong.SetCaption(MessageTable(Sprache, 731)); });
    rt::ResumeNext([this] { Label1.SetCaption(MessageTable(Sprache, 732)); });
    SetCurrentX(0);
    SetCurrentY(0);
    Print(" Click into Window, or press  Spacebar");
    // Zero lies in the middle and values grow downwards: a tap that came early draws its bar below
    // the line, a late one above it.
    picAbweichung.Scale(0, -200, 1, 200);
    SetCaption("BeatCounter");
    BeatLog("frmBeatCounter  " + std::string(61, '-') + " frm_Load Ausgefuehrt");
}

void FrmBeatCounter::Form_Unload(int& /*Cancel*/) {
    if (!frmHaupt.IniFileReset) Fensterposition_Setzen::FensterpositionSpeichern(*this, "frmBeatCounter");
}

void FrmBeatCounter::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    if (KeyCode == 32)
        Schlag();
    else
        Zuruecksetzen();
}

void FrmBeatCounter::Form_MouseDown(int Button, int /*Shift*/, float /*X*/, float /*Y*/) {
    if (Button == rt::vbLeftButton) Schlag();
    if (Button == rt::vbRightButton) Zuruecksetzen();
}

// Clicks on the lamp go to the picture and not to the form, so they are passed on to count or
// reset in the same way.
void FrmBeatCounter::PicBeat_MouseDown(int Button, int Shift, float X, float Y) { Form_MouseDown(Button, Shift, X, Y); }

void FrmBeatCounter::Schlag() {
    AktuellerSchlag = BeatStoppuhr();
    PicBeat.SetBackColor(gfx::RGB(0, 255, 0));
    const double d = AktuellerSchlag - LetzterSchlag;
    double Abweichung = 0;
    if (MittlereSchlagZeit == 0) {
        MittlereSchlagZeit = d;
    } else {
        // The mean is weighted by the taps so far. With 3 taps at a mean of 500 ms and a new
        // interval of 460 ms it becomes (1500 + 460) / 4 = 490 ms, about 122.4 BPM. The deviation
        // is taken from this new mean: 100 - 46000 / 490, about 6.1 percent, so the bar is red.
        MittlereSchlagZeit = (SchlagAnzahl * MittlereSchlagZeit + d) / (SchlagAnzahl + 1);
        Abweichung = 100 - 100 * d / MittlereSchlagZeit;
    }
    LetzteAbweichung = Abweichung;
    ++SchlagAnzahl;
    LetzterSchlag = AktuellerSchlag;
    SetCaption("BeatCounter, " + std::to_string(SchlagAnzahl) + " Beats");
    // Two taps in the same millisecond give no tempo.
    if (MittlereSchlagZeit != 0) lblBeattime.SetCaption(vb::CStr(60000 / MittlereSchlagZeit));
    picAbweichung.Cls();
    picAbweichung.Line(0, 0, 1, Abweichung, std::abs(Abweichung) < 2 ? gfx::RGB(0, 255, 0) : gfx::RGB(255, 0, 0), gfx::Box::BF);
    // The zero line is drawn last so that the bar cannot cover it.
    picAbweichung.Line(0, 0, 1, 0, gfx::RGB(0, 0, 0));
    Modul_Global::Warte(10);
    PicBeat.SetBackColor(gfx::RGB(0, 0, 0));
}

void FrmBeatCounter::Zuruecksetzen() {
    MittlereSchlagZeit = 0;
    // The reset time stands in for a previous tap: the first interval of the new series runs from
    // here to the first tap. The tempo and the count on display stay until that tap.
    LetzterSchlag = BeatStoppuhr();
    PicBeat.SetBackColor(gfx::RGB(255, 0, 0));
    Modul_Global::Warte(20);
    PicBeat.SetBackColor(gfx::RGB(0, 0, 0));
    SchlagAnzahl = 0;
}

void FrmBeatCounter::cmdPlaySong_Click() {
    // The media player's errors go to the debug log; the window has no box of its own.
    auto melde = [](const std::optional<vb::VbError>& e) {
        if (e) BeatLog("frmBeatCounter cmdPlaySong: Fehler " + std::to_string(e->Number()) + " " + e->Description());
    };
    if (BeatNurTon(SoundName)) {
        if (frmVideoFenster.IsLoaded()) rt::Unload(frmVideoFenster);
    } else {
        frmVideoFenster.SetVisible(true);
        melde(rt::Guard([] { ShowMedienPlayer.DS_FullScreenMovie(); }));
    }
    // Each player call has its own guard, so an error in one is logged and the next still runs.
    // The rate is set before playback starts.
    melde(rt::Guard([] { ShowMedienPlayer.DS_SetRate(frmSequenzer.Speed); }));
    melde(rt::Guard([] { ShowMedienPlayer.DS_Play(); }));
}

void FrmBeatCounter::cmdStopSong_Click() { frmSequenzer.Anhalten__Click(); }
