// The timeline window's frame: its controls, load, resize and unload, key forwarding, the
// redraw button, the info tool and the beat-counter menu.
#include "editor/sequencer/frmSequenzer.h"

#include "editor/core/DebugLog.h"
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/live/FocusedControlKeys.h"
#include "editor/live/KeyHandlers.h"
#include "editor/media/MediaData.h"
#include "editor/media/clsDShowControl.h"
#include "editor/media/frmBeatCounter.h"
#include "editor/media/frmVideoFenster.h"
#include "editor/options/OptionsLock.h"
#include "editor/sequencer/Lanes.h"
#include "editor/sequencer/TimelineData.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/sequencer/TimelineToolPictures.h"
#include "editor/shell/Bilder.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "editor/shows/Sequence.h"
#include "editor/shows/ShowGlobals.h"
#include "editor/shows/ShowParts.h"
#include "platform/diag/Pending.h"
#include "platform/forms/App.h"
#include "platform/forms/Constants.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/gfx/Color.h"
#include "platform/vb/Numbers.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

// Builds the timeline window and keeps its parts in step. The constructor ties control events to
// methods, Design creates and places the controls, and Form_Load then stores colours, sets
// captions, restores the position, applies the skin and opens a stand-by medium if no sound is
// set. Design has to come before Form_Load, which already addresses the elements of the control
// arrays by index. Resizing, skin changes and the redraw button lead to AusgabeNeuMalen, while the
// lane labels are drawn here with the lane height and scale that the timeline shares with them.
FrmSequenzer frmSequenzer;
// Set in Form_Load and used again in Form_Unload, so that the window procedure is released for the
// same handle it was installed on.
int64_t SequenzerFensterHandle = 0;

namespace {

// Writes nothing while LogDateiNr is 0, that is, while no log is open.
void SequenzerLog(const char* text) {
    if (LogDateiNr != 0) WriteTimedLogLine(text, 19);
}

void SequenzerPlatz(rt::Control& c, double l, double t, double w, double h) { c.Move(l, t, w, h); }

// Converts twips to pixels at 15 twips each and limits the result before narrowing it: 4815 gives
// 321, a negative size gives 0, and 600000 would give 40000 but is cut to 32767, the largest
// 16-bit value.
int16_t SequenzerPixel(double twips) { return static_cast<int16_t>(std::clamp(twips / 15.0, 0.0, 32767.0)); }

// The fade strip's scale: 0 â¦ 10 across, 127 (top) â¦ 0, a grey line every 16 values.
void FadeSkalaZeichnen(rt::PictureBox& p) {
    // The scale is laid over the strip's present height, so both callers set the height first and
    // call this afterwards.
    p.Scale(0, 127, 10, 0);
    // While AutoRedraw is on, the lines go into the picture's lasting image. It is switched off at
    // the end, so that later drawing lies on top and can be cleared without losing the scale.
    p.SetAutoRedraw(true);
    p.Cls();
    // The lines at 32, 64 and 96 are dark, those at 16, 48, 80 and 112 light.
    for (int k = 1; k <= 7; ++k)
        p.Line(0, 16 * k, 10, 16 * k, k % 2 == 0 ? gfx::RGB(60, 60, 60) : gfx::RGB(150, 150, 150));
    p.SetAutoRedraw(false);
}

} // namespace

FrmSequenzer::FrmSequenzer() : Form("frmSequenzer") {
    mnuShowLaden.Click = [this] { mnuShowLaden_Click(); };
    mnuShowSpeichern.Click = [this] { mnuShowSpeichern_Click(); };
    mnuShowSpeichernUnter.Click = [this] { mnuShowSpeichernUnter_Click(); };
    mnuNeueShow.Click = [this] { mnuNeueShow_Click(); };
    mnuLoescheSequenz.Click = [this] { mnuLoescheSequenz_Click(); };
    mnuNeuerShowpart.Click = [this] { mnuNeuerShowpart_Click(); };
    mnuShowpartErzeugen.Click = [this] { mnuShowpartErzeugen_Click(); };
    mnuShowpartUebernehmen.Click = [this] { mnuShowpartUebernehmen_Click(); };
    mnuDelUnbenutzeFiguren.Click = [this] { mnuDelUnbenutzeFiguren_Click(); };
    mnuMergeTwoKeyOrdFiles.Click = [this] { mnuMergeTwoKeyOrdFiles_Click(); };
    mnuShiftKeyAssignment.Click = [this] { mnuShiftKeyAssignment_Click(); };
    mnuShowAusIldaErstellen.Click = [this] { mnuShowAusIldaErstellen_Click(); };
    cmdShowSpeichern.Click = [this] { cmdShowSpeichern_Click(); };
    // A control array has one handler for its elements and passes the index along. It is bound to
    // the array itself, so the elements can be added later, in Design.
    mnuZuletztGeoeffnete.Click = [this](int i) { mnuZuletztGeoeffnete_Click(i); };
    mnuZeigen.Click = [this] { mnuZeigen_Click(); };
    mnuAutomatischZeigen.Click = [this] { mnuAutomatischZeigen_Click(); };
    Anhalten_.Click = [this] { Anhalten__Click(); };
    Prev.Click = [this] { Prev_Click(); };
    Play.Click = [this] { Play_Click(); };
    PlayHQ.Click = [this] { PlayHQ_Click(); };
    PlayHQ.MouseDown = [this](int b, int s, float x, float y) { PlayHQ_MouseDown(b, s, x, y); };
    cmdSpeed.Click = [this](int i) { cmdSpeed_Click(i); };
    cmdSpeed.MouseDown = [this](int i, int b, int s, float x, float y) { cmdSpeed_MouseDown(i, b, s, x, y); };
    mnuLaserAutomatik.Click = [this] { mnuLaserAutomatik_Click(); };
    mnuTasteLoesen.Click = [this] { mnuTasteLoesen_Click(); };
    mnuStartverzoegerung.Click = [this] { mnuStartverzoegerung_Click(); };
    mnuShowStart.Click = [this] { mnuShowStart_Click(); };
    mnuStart.Click = [this] { mnuStart_Click(); };
    mnuCountDownFiguren.Click = [this] { mnuCountDownFiguren_Click(); };
    mnuWellenformReset.Click = [this] { mnuWellenformReset_Click(); };
    mnuVideoFensterAnzeigen.Click = [this] { mnuVideoFensterAnzeigen_Click(); };
    mnuVideoFensterrahmen.Click = [this] { mnuVideoFensterrahmen_Click(); };
    mnuVideoCorrectAspect.Click = [this] { mnuVideoCorrectAspect_Click(); };
    mnuVideoStrech.Click = [this] { mnuVideoStrech_Click(); };
    mnuVideoVollbild.Click = [this] { mnuVideoVollbild_Click(); };
    Rec.Click = [this] { Rec_Click(); };
    cmdReset.Click = [this] { cmdreset_Click(); };
    mnuReset.Click = [this] { mnuReset_Click(); };
    checkAutoLoop.Click = [this] { checkAutoLoop_Click(); };
    checkTimelineAufnahme.Click = [this] { checkTimelineAufnahme_Click(); };
    tmrZeitAktualisieren.OnTimer = [this] { tmrZeitAktualisieren_Timer(); };
    tmrBlack.OnTimer = [this] { tmrBlack_Timer(); };
    tmrPlaylist.OnTimer = [this] { tmrPlaylist_Timer(); };
    mnuPlayListOeffnen.Click = [this] { mnuPlayListOeffnen_Click(); };
    mnuPlayListLaden.Click = [this] { mnuPlayListLaden_Click(); };
    mnuPlayListSpeichern.Click = [this] { mnuPlayListSpeichern_Click(); };
    mnuPlayListAbspielen.Click = [this] { mnuPlayListAbspielen_Click(); };
    picTime.DblClick = [this] { WaveDataNeuErzeugen(); };
    picTime.MouseDown = [this](int b, int s, float x, float y) { picTime_MouseDown(b, s, x, y); };
    picTime.MouseMove = [this](int b, int s, float x, float y) { picTime_MouseMove(b, s, x, y); };
    picTime.MouseUp = [this](int b, int s, float x, float y) { picTime_MouseUp(b, s, x, y); };
    picSpur.MouseDown = [this](int b, int s, float x, float y) { picSpur_MouseDown(b, s, x, y); };
    picSpur.MouseMove = [this](int b, int s, float x, float y) { picSpur_MouseMove(b, s, x, y); };
    picSpur.MouseUp = [this](int b, int s, float x, float y) { picSpur_MouseUp(b, s, x, y); };
    picSpur.DragDrop = [this](rt::Control& c, float x, float y) { picSpur_DragDrop(c, x, y); };
    picSpur.DragOver = [this](rt::Control& c, float x, float y, int st) { picSpur_DragOver(c, x, y, st); };
    optFadeIn.MouseUp = [this](int b, int s, float x, float y) { optFadeIn_MouseUp(b, s, x, y); };
    optFadeOut.MouseUp = [this](int b, int s, float x, float y) { optFadeOut_MouseUp(b, s, x, y); };
    picFade.MouseDown = [this](int b, int s, float x, float y) { picFade_MouseDown(b, s, x, y); };
    picFade.MouseMove = [this](int b, int s, float x, float y) { picFade_MouseMove(b, s, x, y); };
    picBeschriftung.MouseDown = [this](int b, int s, float x, float y) { picBeschriftung_MouseDown(b, s, x, y); };
    // This button uses two events: Click only brings the check box back up, and MouseUp does the
    // work, because it knows which mouse button was used.
    cmdNeuZeichnen.Click = [this] { cmdNeuZeichnen_Click(); };
    cmdNeuZeichnen.MouseUp = [this](int b, int s, float x, float y) { cmdNeuZeichnen_MouseUp(b, s, x, y); };
    cmdDarstellungVerschieben.Click = [this](int i) { cmdDarstellungVerschieben_Click(i); };
    cmdVerschieben2.Click = [this](int i) { cmdVerschieben2_Click(i); };
    optDeviceNr.Click = [this](int i) { optDeviceNr_Click(i); };
    opt_Info.Click = [this] { opt_Info_Click(); };
    optLupe.MouseUp = [this](int b, int s, float x, float y) { optLupe_MouseUp(b, s, x, y); };
    optHand.MouseUp = [this](int b, int s, float x, float y) { optHand_MouseUp(b, s, x, y); };
    optloeschen.Click = [this] { optloeschen_Click(); };
    OptVerschieben.MouseDown = [this](int b, int s, float x, float y) { OptVerschieben_MouseDown(b, s, x, y); };
    OptVerschieben.Click = [this] { OptVerschieben_Click(); };
    OptEffekt.Click = [this] { OptEffekt_Click(); };
    mnuAlleEventsMarkieren.Click = [this] { mnuAlleEventsMarkieren_Click(); };
    cmdDo.Click = [this](int i) { cmdDo_Click(i); };
    mnuCopy.Click = [this] { mnuCopy_Click(); };
    mnuCut.Click = [this] { mnuCut_Click(); };
    mnuPast.Click = [this] { mnuPast_Click(); };
    mnuUndo.Click = [this] { mnuUndo_Click(); };
    mnuAusgabe.Click = [this] { mnuAusgabe_Click(); };
    mnuExportIlda.Click = [this] { mnuExportIlda_Click(); };
    mnuEventsVerschieben.Click = [this] { mnuEventsVerschieben_Click(); };
    mnuEventsAbZeitpunktVerschieben.Click = [this] { mnuEventsAbZeitpunktVerschieben_Click(); };
    mnuRasterAnAus.Click = [this] { mnuRasterAnAus_Click(); };
    mnuRasterErstellen.Click = [this] { mnuRasterErstellen_Click(); };
    mnuRasterLaden.Click = [this] { mnuRasterLaden_Click(); };
    mnuRasterSpeichern.Click = [this] { mnuRasterSpeichern_Click(); };
    mnuRasterLoeschen.Click = [this] { mnuRasterLoeschen_Click(); };
    mnuAnsichtReset.Click = [this] { mnuAnsichtReset_Click(); };
    mnuBeatCounter.Click = [this] { mnuBeatCounter_Click(); };
    // Both key handlers call global functions and therefore capture no window. The event passes
    // around the call let waiting events finish before the key acts, and let its effects show
    // before the handler returns.
    picSpur.KeyDown = [](int& KeyCode, int) {
        rt::DoEvents();
        Modul_Global::TasteGedrueckt(static_cast<int16_t>(KeyCode), 2);
        rt::DoEvents();
    };
    picSpur.KeyUp = [](int& KeyCode, int) {
        rt::DoEvents();
        Modul_Global::TasteLosgelassen(static_cast<int16_t>(KeyCode), 2);
        rt::DoEvents();
    };
}

void FrmSequenzer::Design() {
    Move(0, 0, 19770, 12015);
    SetCaption("Sequenzer");
    // Lets the window see keys before the focused control does; without it Form_KeyDown and
    // Form_KeyUp would miss keys pressed while a button or box has the focus.
    SetKeyPreview(true);

    // Tools: one option group on the window; the hand is selected (white) at start.
    struct Werkzeug {
        rt::OptionButton* knopf;
        double l, t;
        const char* text;
    };
    // The tools stand in a grid of three columns, 420 twips apart, and three rows, 360 apart; the
    // middle cell at 420, 360 stays free. The texts are null because these buttons carry pictures.
    for (const Werkzeug& w : {Werkzeug{&optLupe, 0, 0, nullptr}, Werkzeug{&optHand, 420, 0, nullptr},
                              Werkzeug{&opt_Info, 840, 0, nullptr}, Werkzeug{&optloeschen, 0, 360, nullptr},
                              Werkzeug{&OptVerschieben, 840, 360, nullptr}, Werkzeug{&optFadeIn, 0, 720, nullptr},
                              Werkzeug{&optFadeOut, 420, 720, nullptr}, Werkzeug{&OptEffekt, 840, 720, nullptr}}) {
        w.knopf->SetStyle(rt::vbButtonGraphical);
        SequenzerPlatz(*w.knopf, w.l, w.t, 375, 375);
        // A null text must be skipped, as it cannot be turned into a string.
        if (w.text) w.knopf->SetCaption(w.text);
    }
    optLupe.SetPicture(Bilder::WerkzeugSymbol(Bilder::Werkzeug::Lupe));
    optHand.SetPicture(Bilder::WerkzeugSymbol(Bilder::Werkzeug::Hand));
    using ZeitleisteBilder::Werkzeugbild;
    using ZW = ZeitleisteBilder::Werkzeug;
    opt_Info.SetPicture(Werkzeugbild(ZW::Info));
    optloeschen.SetPicture(Werkzeugbild(ZW::Loeschen));
    OptVerschieben.SetPicture(Werkzeugbild(ZW::Verschieben));
    optFadeIn.SetPicture(Werkzeugbild(ZW::FadeIn));
    optFadeOut.SetPicture(Werkzeugbild(ZW::FadeOut));
    OptEffekt.SetPicture(Werkzeugbild(ZW::Effekt));
    optHand.SetValue(true);
    optHand.SetBackColor(gfx::RGB(255, 255, 255));

    struct Knopf {
        // The index is what cmdDo_Click receives, and the captions and stored colours address the
        // buttons by it too. The numbers have gaps, so do not renumber them by position.
        int index;
        double l, t, w, h;
        const char* text;
        int32_t farbe;
    };
    for (const Knopf& k : {Knopf{2, 1200, 240, 1455, 255, "Copy", gfx::RGB(128, 255, 128)},
                           Knopf{3, 2640, 0, 975, 255, "Undo", gfx::RGB(192, 192, 255)},
                           Knopf{7, 1200, 0, 1455, 255, "Cut", gfx::RGB(128, 255, 128)},
                           Knopf{8, 1200, 480, 1455, 495, "Past", gfx::RGB(128, 255, 128)},
                           Knopf{9, 2640, 240, 975, 255, "Redo", gfx::RGB(192, 192, 255)}}) {
        // A check box in graphical style looks like a push button but stays down after a click
        // until its value is set back.
        rt::CheckBox& c = cmdDo.Add(k.index);
        c.SetStyle(rt::vbButtonGraphical);
        SequenzerPlatz(c, k.l, k.t, k.w, k.h);
        c.SetCaption(k.text);
        c.SetBackColor(k.farbe);
    }
    checkAutoLoop.SetStyle(rt::vbButtonGraphical);
    SequenzerPlatz(checkAutoLoop, 3600, 0, 495, 495);
    checkAutoLoop.SetCaption("Loop");
    checkAutoLoop.SetEnabled(false);
    struct Transport {
        rt::CommandButton* knopf;
        double l;
        const char* text;
    };
    for (const Transport& t : {Transport{&Play, 4080, ">"}, Transport{&PlayHQ, 4560, ">HQ"}, Transport{&Rec, 5040, "Rec"},
                               Transport{&Prev, 5520, "|<"}, Transport{&Anhalten_, 6000, "[]"}}) {
        t.knopf->SetStyle(rt::vbButtonGraphical);
        SequenzerPlatz(*t.knopf, t.l, 0, 495, 495);
        t.knopf->SetCaption(t.text);
    }
    for (int i : {0, 1}) {
        rt::CommandButton& c = cmdSpeed.Add(i);
        SequenzerPlatz(c, 9720, i == 0 ? 0 : 240, 975, 255);
        c.SetCaption(i == 0 ? "Speed +" : "Speed -");
        c.SetVisible(false);
    }
    cmdNeuZeichnen.SetStyle(rt::vbButtonGraphical);
    SequenzerPlatz(cmdNeuZeichnen, 6480, 0, 975, 495);
    cmdNeuZeichnen.SetCaption("Neu Zeichnen");
    cmdNeuZeichnen.SetBackColor(gfx::RGB(255, 192, 128));
    cmdShowSpeichern.SetStyle(rt::vbButtonGraphical);
    SequenzerPlatz(cmdShowSpeichern, 7440, 0, 1335, 495);
    cmdShowSpeichern.SetCaption("Save Show");
    cmdShowSpeichern.SetBackColor(gfx::RGB(255, 255, 0));
    for (int i : {0, 1}) {
        rt::CommandButton& c = cmdDarstellungVerschieben.Add(i);
        c.SetStyle(rt::vbButtonGraphical);
        SequenzerPlatz(c, i == 0 ? 8760 : 9240, 0, 495, 495);
        // Index 0 is the left button and shows ">>", index 1 the right one with "<<"; the click
        // handler gets only the index, so the order matters.
        c.SetCaption(i == 0 ? ">>" : "<<");
    }

    // The time strip and the lanes share their left edge and width, so a moment has the same x in
    // both. The label strip shares top and height with the lanes, which keeps each label beside
    // its lane. Form_Resize has to preserve both.
    SequenzerPlatz(picTime, 2640, 480, 12975, 495);
    SequenzerPlatz(picBeschriftung, 1200, 960, 1455, 9615);
    SequenzerPlatz(picSpur, 2640, 960, 12975, 9615);
    SequenzerPlatz(lblFTaste, 0, 2040, 1215, 375);
    lblFTaste.SetCaption(" F0");
    lblFTaste.SetFontSize(12);
    lblFTaste.SetFontBold(true);
    SequenzerPlatz(Frame1, 0, 2280, 1215, 2175);
    for (int i = 0; i <= 15; ++i) {
        rt::OptionButton& o = optDeviceNr.Add(i);
        // The container comes first, because the position that follows is meant relative to the
        // frame.
        o.SetContainer(Frame1);
        // Two columns of eight: index 10 goes to x = 600 and y = 120 + 240 * 2 = 600, and its
        // caption is 'A' + 10, the letter K.
        SequenzerPlatz(o, i < 8 ? 120 : 600, 120 + 240 * (i % 8), 495, 195);
        o.SetCaption(std::string(1, static_cast<char>('A' + i)));
        o.SetFontSize(8.25);
        o.SetFontBold(true);
    }
    SequenzerPlatz(picFade, 0, 4440, 495, 5655);
    for (int i : {0, 1}) {
        rt::CommandButton& c = cmdVerschieben2.Add(i);
        c.SetStyle(rt::vbButtonGraphical);
        SequenzerPlatz(c, 480, i == 0 ? 4560 : 5040, 255, 495);
        c.SetCaption(i == 0 ? "v" : "^");
    }
    SequenzerPlatz(PicPreview, 120, 6240, 2175, 2055);
    PicPreview.SetBackColor(gfx::RGB(0, 0, 0));
    // The preview and the info text stay hidden until the info tool is chosen in opt_Info_Click.
    PicPreview.SetVisible(false);
    SequenzerPlatz(txtInfo, 120, 8280, 2175, 2055);
    txtInfo.SetMultiLine(true);
    txtInfo.SetVisible(false);
    cmdReset.SetCaption("Reset");
    cmdReset.SetVisible(false);
    cmdSave.SetCaption("Save");
    cmdSave.SetVisible(false);
    checkTimelineAufnahme.SetCaption("TimelineAufnahme");
    checkTimelineAufnahme.SetVisible(false);
    // The transport's timers, all off until the transport arms them.
    for (auto [t, ms] : {std::pair<rt::Timer*, int>{&tmrZeitAktualisieren, 1000}, {&tmrBlack, 1000},
                         {&tmrPlaylist, 2000}, {&tmrTimelineStart, 5000}}) {
        t->SetEnabled(false);
        t->SetInterval(ms);
    }

    // Menus, in menu order; the captioning gives them the texts of the current language.
    struct Eintrag {
        rt::Menu* item;
        // A null parent makes the entry a heading in the menu bar.
        rt::Menu* parent;
        const char* caption;
    };
    // The order of the rows is the order on screen. Umlauts are written as single Latin-1 bytes.
    // Some texts are split in two, as in "\xFC" "bernehmen", because a hex escape takes in each
    // hex digit that follows, and the b and e would become part of the character code.
    const Eintrag baum[] = {
        {&mnuDatei, nullptr, "Datei"},
        {&mnuShowLaden, &mnuDatei, "Show laden"},
        {&mnuShowSpeichern, &mnuDatei, "Show speichern"},
        {&mnuShowSpeichernUnter, &mnuDatei, "Show speichern unter"},
        {&mnuNeueShow, &mnuDatei, "Neue Show"},
        {&mnuNeuerShowpart, &mnuDatei, "Neuer Showpart"},
        {&mnuLoescheSequenz, &mnuDatei, "Events l\xF6schen"},
        {&mnuExportIlda, &mnuDatei, "Ilda Export"},
        {&mnuShowAusIldaErstellen, &mnuDatei, "Show aus Ilda Datei"},
        {&mnuShowpart, nullptr, "Showpart"},
        {&mnuShowpartErzeugen, &mnuShowpart, "Showpart erzeugen"},
        {&mnuShowpartUebernehmen, &mnuShowpart, "Showpart \xFC" "bernehmen"},
        {&mnuBearbeiten, nullptr, "Bearbeiten"},
        {&mnuReset, &mnuBearbeiten, "Reset"},
        {&mnuUndo, &mnuBearbeiten, "Undo"},
        {&mnuAlleEventsMarkieren, &mnuBearbeiten, "Select All Events"},
        {&mnuAusgabe, &mnuBearbeiten, "Markierte Events ausgeben"},
        {&mnuCut, &mnuBearbeiten, "Cut"},
        {&mnuCopy, &mnuBearbeiten, "Copy"},
        {&mnuPast, &mnuBearbeiten, "Paste"},
        {&mnuAnsicht, nullptr, "Ansicht"},
        {&mnuAnsichtReset, &mnuAnsicht, "Ansicht zur\xFC" "cksetzen"},
        {&mnuWellenformReset, &mnuAnsicht, "Wellenform neu"},
        {&mnuWerkzeuge, nullptr, "Werkzeuge"},
        {&mnuBeatCounter, &mnuWerkzeuge, "Beatcounter"},
        {&mnuEventsVerschieben, &mnuWerkzeuge, "Events verschieben"},
        {&mnuEventsAbZeitpunktVerschieben, &mnuWerkzeuge, "Events ab Zeitpunkt verschieben"},
        {&mnuDelUnbenutzeFiguren, &mnuWerkzeuge, "Unbenutzte Figuren l\xF6schen"},
        {&mnuShiftKeyAssignment, &mnuWerkzeuge, "Shift key assignment"},
        {&mnuMergeTwoKeyOrdFiles, &mnuWerkzeuge, "Merge two key.ord files"},
        {&mnuRasterAnAus, &mnuWerkzeuge, "Raster an/aus"},
        {&mnuRasterErstellen, &mnuWerkzeuge, "Raster erstellen"},
        {&mnuRasterLaden, &mnuWerkzeuge, "Raster laden"},
        {&mnuRasterSpeichern, &mnuWerkzeuge, "Raster speichern"},
        {&mnuRasterLoeschen, &mnuWerkzeuge, "Raster l\xF6schen"},
        {&mnuEinstellungen, nullptr, "Einstellungen"},
        {&mnuLaserAutomatik, &mnuEinstellungen, "Laser Automatik"},
        {&mnuTasteLoesen, &mnuEinstellungen, "Taste l\xF6sen"},
        {&mnuStartverzoegerung, &mnuEinstellungen, "Startverz\xF6gerung"},
        {&mnuShowStart, &mnuEinstellungen, "Showstart = 1s"},
        {&mnuVideo, nullptr, "Video"},
        {&mnuVideoFensterAnzeigen, &mnuVideo, "Videofenster anzeigen"},
        {&mnuVideoCorrectAspect, &mnuVideo, "Seitenverh\xE4ltnis"},
        {&mnuVideoStrech, &mnuVideo, "Strecken"},
        {&mnuVideoVollbild, &mnuVideo, "Vollbild"},
        {&mnuVideoFensterrahmen, &mnuVideo, "Fensterrahmen"},
        {&mnuPlayList, nullptr, "Playlist"},
        {&mnuPlayListOeffnen, &mnuPlayList, "Playlist \xF6" "ffnen"},
        {&mnuPlayListSpeichern, &mnuPlayList, "Playlist speichern"},
        {&mnuPlayListLaden, &mnuPlayList, "Playlist laden"},
        {&mnuPlayListAbspielen, &mnuPlayList, "Playlist abspielen"},
        {&mnuCountDown, nullptr, "Countdown"},
        {&mnuStart, &mnuCountDown, "Start"},
        {&mnuCountDownFiguren, &mnuCountDown, "Countdown Figuren"},
        {&mnuInfoText, nullptr, "Info.txt"},
        {&mnuZeigen, &mnuInfoText, "Zeigen"},
        {&mnuAutomatischZeigen, &mnuInfoText, "Automatisch zeigen"},
        {&mnuShowname, nullptr, "-"},
    };
    for (const Eintrag& e : baum) {
        if (e.parent) e.item->SetParentMenu(*e.parent);
        e.item->SetCaption(e.caption);
        PlaceLast(*e.item);
        // This is the last entry of the file menu in the table, so the recent files have to be
        // placed right here to follow it. They are a control array and do not fit the table's
        // pointers to single menus.
        if (e.item == &mnuShowAusIldaErstellen) {
            // The recent files close the file menu; item 0 is filled with the first of them.
            mnuZuletztGeoeffnete.Add(0).SetParentMenu(mnuDatei);
            mnuZuletztGeoeffnete(0).SetCaption("");
            // Hidden until the list of recent files is brought up to date, which Form_Load asks
            // for.
            mnuZuletztGeoeffnete(0).SetVisible(false);
            PlaceLast(mnuZuletztGeoeffnete);
        }
    }
    mnuShowname.SetCaption("");
    mnuShowname.SetEnabled(false);
    mnuLaserAutomatik.SetChecked(true);
    // The raster commands need a time raster to work on; Form_Load enables this one together with
    // saving and deleting when Zeitraster already holds entries.
    mnuRasterAnAus.SetEnabled(false);
    mnuShowpartErzeugen.SetEnabled(false);
    mnuShowpartUebernehmen.SetEnabled(false);
    mnuAutomatischZeigen.SetChecked(true);
    mnuRasterSpeichern.SetEnabled(false);
    mnuRasterLoeschen.SetEnabled(false);
}

// ---- load, resize, unload -----------------------------------------------------------------

void FrmSequenzer::Form_Load() {
    rt::ErrorTrap trap("Form_Load", "frmSequenzer");
    // A missing file raises no message box. For other errors the start window is hidden before the
    // message appears, and the answer given is kept in Antwort.
    trap.QuietOn({vb::ErrFileNotFound}).Before([] { frmStartFenster.HideForMessage(); }).OnAnswer([this](int a) { Antwort = a; });
    // Every statement goes on after an error the box lets pass; error 91 means no show length.
    auto Schritt = [&](auto&& statement) {
        // A step returns false when loading is to end, which is why the calls below leave the
        // method on it. Error 91 is caught inside the step, so the trap does not see it: the
        // length becomes 0 and loading continues.
        return trap.Step([&] {
            try {
                statement();
            } catch (const vb::VbError& e) {
                // Other errors are thrown on, so that the trap can deal with them.
                if (e.Number() != vb::ErrObjectNotSet) throw;
                ShowLaenge = 0;
            }
        });
    };
    if (!Schritt([&] {
            // Keeps the colours given in Design before SkinnAktualisieren can paint over them. The
            // list has the same order as the one there: entry 0 belongs to cmdDo(2), entry 6 to
            // cmdShowSpeichern. Change both lists together.
            int i = 0;
            for (rt::CheckBox* c : std::initializer_list<rt::CheckBox*>{&cmdDo(2), &cmdDo(3), &cmdDo(7), &cmdDo(8), &cmdDo(9),
                                                                      &cmdNeuZeichnen, &cmdShowSpeichern})
                ButtonFarben[i++] = c->BackColor();
        }))
        return;
    if (!Schritt([&] {
            // The handle is stored before the early return below, so Form_Unload also finds it
            // after a load that only places the window.
            SequenzerFensterHandle = hWnd();
            if (WindowProgAktiv) Modul_Global::Init_WindowProg(hWnd(), "frmSequenzer");
        }))
        return;
    // Comes before the return for placement loads, so the window has its captions in that case
    // too.
    if (!Schritt([&] { BeschrifteSequenzerButtons(); })) return;
    // Restoring window placements loads windows only to place them.
    if (FensterpositionAktiv) return;
    if (!Schritt([&] { Fensterposition_Setzen::FensterpositionLaden(*this, "frmSequenzer"); })) return;
    if (!Schritt([&] {
            SequenzerLog("frmSequenzer *************************************************************frm_Load Aufgerufen");
            rt::DoEvents();
        }))
        return;
    PicSpur_MausWait = 0;
    // Gives the preview signed 16-bit coordinates with y pointing up: -32768 is at the left and at
    // the bottom, 32767 at the right and at the top, and 0, 0 lies in the middle.
    if (!Schritt([&] { PicPreview.Scale(-32768, 32767, 32767, -32768); })) return;
    // Captions are set a second time because the method also redraws the lane labels, and their
    // strip may have a new size after the position was restored.
    if (!Schritt([&] { BeschrifteSequenzerButtons(); })) return;
    if (!Schritt([&] { optDeviceNr(0).SetValue(true); })) return;
    if (!Schritt([&] { Modul_Global::ZuletztGeoeffneteAktualisieren(); })) return;
    if (!Schritt([&] {
            // Zeitraster can hold entries before this window is loaded; an upper bound of 0 means
            // there is no raster, and the commands stay disabled.
            if (Zeitraster.UBound() > 0) {
                mnuRasterAnAus.SetChecked(true);
                RasterAn = true;
                mnuRasterAnAus.SetEnabled(true);
                mnuRasterSpeichern.SetEnabled(true);
                mnuRasterLoeschen.SetEnabled(true);
                AusgabeNeuMalen();
            }
        }))
        return;
    // Needs the colours stored in ButtonFarben by the first step.
    if (!Schritt([&] { SkinnAktualisieren(); })) return;
    // Runs only when no sound is set. The block gives SoundName the name of the stand-by file, so
    // it is not entered again while that name stays. With a show's sound already set, the player,
    // the length and the window's visibility are left alone.
    if (SoundName.empty()) {
        if (!Schritt([&] {
                SoundName = kKeineMedienDatei;
                SoundTyp = "mp3";
                // Drops the waveform peaks, as they would belong to a different sound.
                WavePeaks.ReDim(0, 0);
            }))
            return;
        if (!Schritt([&] { frmVideoFenster.Unload(); })) return;
        if (!Schritt([&] {
                rt::PictureBox& Ziel = frmVideoFenster.picTarget;
                // The player expects the target's size in pixels, while the controls report twips,
                // hence the conversion of width and height.
                ShowMedienPlayer.DS_OpenFile(rt::App.Path() + "/" + kKeineMedienDatei, 0, 0, SequenzerPixel(Ziel.Width()),
                                             SequenzerPixel(Ziel.Height()), Ziel.hWnd());
            }))
            return;
        if (!Schritt([&] {
                // Puts a pause and an event pass between opening the file and asking for its
                // length.
                Modul_Global::Warte(100);
                rt::DoEvents();
            }))
            return;
        // Turns the player's seconds into milliseconds: 12.5 becomes 12500. If there is no player
        // object to ask, error 91 makes the length 0.
        if (!Schritt([&] { ShowLaenge = ShowMedienPlayer.DS_GetDuration() * 1000; })) return;
        if (!Schritt([&] { Hide(); })) return;
    }
    // The result is not tested, because nothing follows that could be skipped.
    Schritt([&] {
        rt::DoEvents();
        SequenzerLog("frmSequenzer  ------------------------------------------------------------- frm_Load Ausgefuehrt");
        rt::DoEvents();
    });
}

void FrmSequenzer::Form_Resize() {
    // While positions are being restored the window is only moved about, so the layout and the
    // redraw are left out.
    if (FensterpositionAktiv) return;
    rt::ErrorTrap trap("Form_Resize", "frmSequenzer");
    trap.QuietOn({vb::ErrFileNotFound}).OnAnswer([this](int a) { Antwort = a; });
    const double Hoehe = ScaleHeight(), Breite = ScaleWidth();
    // Below this size the layout stays as it was, which also covers a minimised window. The limits
    // keep the differences below positive: the fade strip starts at 4440 in Design, so a height of
    // 5000 still leaves it 560.
    if (Hoehe < 5000 || Breite < 6400) return;
    if (!trap.Step([&] { picSpur.SetHeight(Hoehe - picSpur.Top()); })) return;
    if (!trap.Step([&] { picBeschriftung.SetHeight(Hoehe - picBeschriftung.Top()); })) return;
    // Together with the next step this keeps the lanes and the time strip equally wide, as both
    // have the same left edge.
    if (!trap.Step([&] { picSpur.SetWidth(Breite - picSpur.Left()); })) return;
    if (!trap.Step([&] { picTime.SetWidth(Breite - picTime.Left()); })) return;
    if (!trap.Step([&] { picFade.SetHeight(Hoehe - picFade.Top()); })) return;
    if (!trap.Step([&] { FadeSkalaZeichnen(picFade); })) return;
    // One label line fits a lane: the strip spans ScaleYmin - ScaleYmax units over its
    // height, a lane SpurHoehe of them (57 lanes at the full view).
    if (!trap.Step([&] {
            // The absolute value is taken because the scale runs downwards on screen, with the
            // larger number at the top. Before the scale is set, the full view from 7238 to 0 is
            // assumed.
            const double Spanne = std::abs(ScaleYmin.value_or(7238) - ScaleYmax.value_or(0));
            // Before the first drawing SpurHoehe can be 0; the fixed lane count then avoids a
            // division by zero.
            const double Lanes = Spanne > 0 && SpurHoehe > 0 ? Spanne / SpurHoehe : 57.0;
            // A height of 9615 twips with 57 lanes gives 9615 / 57 / 20, about 8.4 points per
            // lane, and three quarters of that is a font of about 6.3. Zoomed in to 10 lanes the
            // result would be 36, so it is cut to 12. At least one lane is assumed, even when less
            // than one is in view.
            const double LanePunkte = picBeschriftung.Height() / std::max(Lanes, 1.0) / 20.0;  // twips to points
            picBeschriftung.SetFontSize(std::clamp(LanePunkte * 0.75, 4.0, 12.0));
        }))
        return;
    trap.Step([&] {
        // The timeline is painted last, once the sizes and the label font are settled.
        rt::DoEvents();
        AusgabeNeuMalen();
        rt::DoEvents();
    });
}

void FrmSequenzer::Form_Unload(int& /*Cancel*/) {
    // Undoes Init_WindowProg from Form_Load under the same condition.
    if (WindowProgAktiv) Modul_Global::Terminate_WindowProg(SequenzerFensterHandle, "frmSequenzer");
    // With IniFileReset set, closing the window must not write its position into the settings
    // again.
    if (!frmHaupt.IniFileReset) Fensterposition_Setzen::FensterpositionSpeichern(*this, "frmSequenzer");
}

// ---- keys and buttons -------------------------------------------------------------------------

// What is typed into a box and the space bar on a button stay that control's.
void FrmSequenzer::Form_KeyDown(int& KeyCode, int Shift) {
    // Returns without changing KeyCode, so the focused control still receives the key.
    if (TasteGehoertDemFokus(ActiveControl(), KeyCode, Shift)) return;
    rt::DoEvents();
    Modul_Global::TasteGedrueckt(static_cast<int16_t>(KeyCode), 2);
    rt::DoEvents();
}

void FrmSequenzer::Form_KeyUp(int& KeyCode, int Shift) {
    // The same test as for the press, so that while the focus stays put, a key kept from the show
    // on the way down is kept from it on the way up as well.
    if (TasteGehoertDemFokus(ActiveControl(), KeyCode, Shift)) return;
    rt::DoEvents();
    Modul_Global::TasteLosgelassen(static_cast<int16_t>(KeyCode), 0);
    rt::DoEvents();
}

void FrmSequenzer::cmdNeuZeichnen_Click() {
    // Setting the value below raises Click again. The flag makes that inner call return at once,
    // and it also holds off a click that arrives during DoEvents.
    if (ButtonBesetzt[1]) return;
    ButtonBesetzt[1] = true;
    rt::DoEvents();
    cmdNeuZeichnen.SetValue(rt::vbUnchecked);
    rt::DoEvents();
    ButtonBesetzt[1] = false;
}

void FrmSequenzer::cmdNeuZeichnen_MouseUp(int Button, int, float, float) {
    // The left button redraws the timeline; the right one resets the view through the same method
    // as the menu command.
    if (Button == rt::vbLeftButton)
        AusgabeNeuMalen();
    else if (Button == rt::vbRightButton)
        mnuAnsichtReset_Click();
}

void FrmSequenzer::opt_Info_Click() {
    // Only the change to selected counts; a click event raised while the option is off shows
    // nothing.
    if (!opt_Info.Value()) return;
    PicPreview.SetVisible(true);
    txtInfo.SetVisible(true);
}

void FrmSequenzer::mnuBeatCounter_Click() { frmBeatCounter.Show(rt::vbModal); }

// ---- captions and drawing of later parts ------------------------------------------------------

// Every caption of the window from the current language; a statement that fails is skipped.
void FrmSequenzer::BeschrifteSequenzerButtons() {
    // Looks the text up when it is called. The calls sit inside the guarded statements, so a
    // failing lookup skips only its own caption, like a failing control does.
    auto T = [](int n) { return MessageTable(Sprache, n); };
    auto Setze = [](auto&& statement) { rt::ResumeNext(statement); };
    auto Menue = [&](rt::Menu& m, int n) { Setze([&] { m.SetCaption(T(n)); }); };
    Menue(mnuCountDownFiguren, 788);
    Setze([&] { cmdSpeed(0).SetCaption(T(146)); });
    Setze([&] { cmdSpeed(1).SetCaption(T(147)); });
    // Cut, copy and paste each use one text for the button and for the menu entry, so the two
    // cannot differ.
    Setze([&] { cmdDo(7).SetCaption(T(148)); });
    Menue(mnuCut, 148);
    Setze([&] { cmdDo(2).SetCaption(T(149)); });
    Menue(mnuCopy, 149);
    Setze([&] { cmdDo(8).SetCaption(T(150)); });
    Menue(mnuPast, 150);
    Setze([&] { cmdReset.SetCaption(T(151)); });
    Menue(mnuDatei, 153);
    Menue(mnuShowLaden, 154);
    Menue(mnuShowSpeichern, 155);
    Setze([&] { cmdShowSpeichern.SetCaption(T(155)); });
    Menue(mnuNeueShow, 156);
    Menue(mnuExportIlda, 157);
    Menue(mnuLoescheSequenz, 158);
    Menue(mnuBearbeiten, 159);
    Menue(mnuUndo, 160);
    Menue(mnuAusgabe, 161);
    Menue(mnuEinstellungen, 162);
    Menue(mnuLaserAutomatik, 163);
    Menue(mnuTasteLoesen, 164);
    Menue(mnuRasterAnAus, 165);
    Menue(mnuRasterErstellen, 166);
    Menue(mnuShowSpeichernUnter, 298);
    Menue(mnuAnsicht, 1264);
    Menue(mnuAnsichtReset, 1265);
    Menue(mnuWellenformReset, 1266);
    Setze([&] {
        // Names 2 to 15 come from texts 168 to 181. Entries 16 to 18 reuse text 169, the name of
        // entry 3, with a 2 and the axis added, and entry 19 takes text 182. This is one guarded
        // statement: if a lookup fails, the remaining names keep their old values.
        SpurNamen(1) = T(167);
        for (int i = 2; i <= 15; ++i) SpurNamen(i) = T(166 + i);
        SpurNamen(16) = T(169) + " 2 X";
        SpurNamen(17) = T(169) + " 2 Y";
        SpurNamen(18) = T(169) + " 2 Z";
        SpurNamen(19) = T(182);
    });
    Menue(mnuStartverzoegerung, 190);
    // The start delay in seconds with the user's decimal separator.
    Setze([&] { mnuShowStart.SetCaption(T(191) + T(863) + " = " + vb::CStr(SequenzStartTime / 1000) + "s"); });
    // Comes after the lane names are filled, because it prints them.
    Setze([&] { BeschriftungNeuZeichen(); });
    Menue(mnuPlayList, 348);
    Menue(mnuPlayListOeffnen, 349);
    Menue(mnuPlayListSpeichern, 350);
    Menue(mnuPlayListLaden, 351);
    Menue(mnuPlayListAbspielen, 352);
    Menue(mnuShowAusIldaErstellen, 398);
    Menue(mnuInfoText, 400);
    Menue(mnuZeigen, 401);
    Menue(mnuAutomatischZeigen, 402);
    Menue(mnuWerkzeuge, 539);
    Menue(mnuBeatCounter, 540);
    Menue(mnuEventsVerschieben, 541);
    Menue(mnuReset, 542);
    Menue(mnuCountDown, 543);
    Menue(mnuStart, 544);
    Setze([&] { cmdNeuZeichnen.SetCaption(T(545)); });
    Menue(mnuShowpart, 1081);
    Menue(mnuShowpartErzeugen, 1082);
    Menue(mnuShowpartUebernehmen, 1083);
    Menue(mnuVideo, 1084);
    Menue(mnuVideoFensterAnzeigen, 1085);
    Menue(mnuVideoCorrectAspect, 1086);
    Menue(mnuVideoStrech, 1087);
    Menue(mnuVideoVollbild, 1088);
    Menue(mnuNeuerShowpart, 1089);
    Menue(mnuEventsAbZeitpunktVerschieben, 1090);
    Menue(mnuDelUnbenutzeFiguren, 1091);
    Menue(mnuRasterLaden, 1159);
    Menue(mnuRasterSpeichern, 1160);
    Menue(mnuRasterLoeschen, 1161);
    Menue(mnuVideoFensterrahmen, 1162);
    // The symbol captions of the transport and shift buttons (the tools carry pictures).
    struct Symbol {
        // The common base type lets check boxes and command buttons share one table.
        rt::ButtonBase* knopf;
        int text;
    };
    for (const Symbol& s : {Symbol{&checkAutoLoop, 1930}, Symbol{&Play, 1937}, Symbol{&PlayHQ, 1938}, Symbol{&Rec, 1939},
                            Symbol{&Prev, 1940}, Symbol{&Anhalten_, 1941}, Symbol{&cmdDarstellungVerschieben(0), 1942},
                            Symbol{&cmdDarstellungVerschieben(1), 1943}, Symbol{&cmdVerschieben2(0), 1944},
                            Symbol{&cmdVerschieben2(1), 1945}})
        Setze([&] { s.knopf->SetCaption(T(s.text)); });
}

// The caption names the event count.
void FrmSequenzer::FormBeschriften() {
    // Events count from 1, so the upper bound is also their number.
    SetCaption(MessageTable(Sprache, 306) + MessageTable(Sprache, 903) + " = " + std::to_string(Sequence.UBound()));
}

// The lane labels of the shown output, lowest band first; selected lanes on green.
void FrmSequenzer::BeschriftungNeuZeichen() {
    // A height of 0 means the timeline has not been drawn yet, so a full redraw is asked for
    // first. If there is still no horizontal scale after it, the labels are left undrawn.
    if (SpurHoehe == 0) rt::ResumeNext([&] { AusgabeNeuMalen(); });
    if (!ScaleXmin) return;
    rt::PictureBox& p = picBeschriftung;
    // Takes the vertical scale of the lanes, so that a label keeps beside its lane when the view
    // is zoomed or moved.
    rt::ResumeNext([&] { p.Scale(0, ScaleYmin.value_or(0), 10, ScaleYmax.value_or(0)); });
    // On while the labels are drawn, so they stay in the picture when the window is covered;
    // switched off again after the loop.
    rt::ResumeNext([&] { p.SetAutoRedraw(true); });
    rt::ResumeNext([&] { p.Cls(); });
    const int16_t o = AngezeigteAusgabe;
    for (int i = 1; i <= SpurenProAusgabe; ++i) {
        // Outputs count from 0 and lanes from 1. If an output had 20 tracks, lane 3 of output 1
        // would be track 20 * 1 + 3 = 43.
        const long Spur = static_cast<long>(SpurenProAusgabe) * o + i;
        rt::ResumeNext([&] {
            // The bounds are tested before the element is read, as the selection array may not
            // reach this track. The green box is drawn before the text, which would otherwise
            // vanish under it.
            if (Spur >= RecordSpuren.LBound() && Spur <= RecordSpuren.UBound() && RecordSpuren(Spur))
                p.Line(0, SpurHoehe * (i - 1), 10, SpurHoehe * i, gfx::RGB(0, 255, 0), gfx::Box::BF);
        });
        rt::ResumeNext([&] {
            p.SetCurrentX(0);
            // The scale grows upwards, so SpurHoehe * i is the lane's upper edge, and the text
            // hangs down from there into the lane.
            p.SetCurrentY(SpurHoehe * i);
            // The display index is converted twice: once to the track number that is printed, and
            // once to the position that selects the name.
            p.Print(std::to_string(Lanes::TrackAusAnzeigeIndex(static_cast<int16_t>(i), o, SpurenProAusgabe)) + " " +
                    SpurNamen(Lanes::PositionAusAnzeigeIndex(static_cast<int16_t>(i))));
        });
        // The dividing line comes after the fill, which would otherwise cover it.
        rt::ResumeNext([&] { p.Line(0, SpurHoehe * i, 10, SpurHoehe * i, gfx::RGB(0, 0, 0)); });
    }
    rt::ResumeNext([&] { p.SetAutoRedraw(false); });
}
// The skin's colours on the window; CmdBuntAn gives the seven coloured buttons their load-time
// colours back.
void FrmSequenzer::SkinnAktualisieren() {
    const SkinnFarbenSatz& s = SkinnFarben;
    for (int i = 0; i <= 15; ++i) {
        // The indices 0 to 15 are the output buttons that Design adds to Frame1.
        optDeviceNr(i).SetBackColor(s.SkinnOptHintergrund);
        optDeviceNr(i).SetForeColor(s.SkinnOptSchrift);
    }
    SetBackColor(s.SkinnFensterHintergrund);
    SetForeColor(s.SkinnFensterSchrift);
    for (rt::PictureBox* p : {&picSpur, &picTime, &picBeschriftung}) {
        p->SetBackColor(s.SkinnLstHintergrund);
        p->SetForeColor(s.SkinnLstSchrift);
    }
    Frame1.SetBackColor(s.SkinnFensterHintergrund);
    Frame1.SetForeColor(s.SkinnFensterSchrift);
    picFade.SetBackColor(s.SkinnCheckHintergrund);
    picFade.SetForeColor(s.SkinnCheckSchrift);
    Frame1.SetBorderStyle(s.SkinnFrameBorderstyle);
    // Counts along with the list below, so entry i of ButtonFarben has to belong to the button at
    // the same place in it.
    int i = 0;
    for (rt::CheckBox* c : std::initializer_list<rt::CheckBox*>{&cmdDo(2), &cmdDo(3), &cmdDo(7), &cmdDo(8), &cmdDo(9),
                                                              &cmdNeuZeichnen, &cmdShowSpeichern}) {
        // The stored colours are light, so black writing goes with them; otherwise the skin
        // supplies both ground and writing.
        if (s.SkinnCmdBuntAn != 0) {
            c->SetBackColor(ButtonFarben[i]);
            c->SetForeColor(gfx::RGB(0, 0, 0));
        } else {
            c->SetBackColor(s.SkinnCmdSonstigeHintergrund);
            c->SetForeColor(s.SkinnCmdSonstigeSchrift);
        }
        ++i;
    }
    picFade.SetHeight(ScaleHeight() - picFade.Top());
    // Setting the back colour wipes what was drawn in a picture, so the fade scale has to be drawn
    // anew, after the height is set.
    FadeSkalaZeichnen(picFade);
    // The lanes, the time strip and the labels also lost their drawing to the new back colour, so
    // the timeline is repainted at the end.
    AusgabeNeuMalen();
}
// The transport (start, stop, rewind, record, its timers) lives in editor/media/.

