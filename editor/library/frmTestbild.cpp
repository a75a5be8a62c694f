// The test picture window: its design, drawing a test picture, putting one on the edited
// track, the mouse (drag and right-click menu), the hover note and scrolling.
#include "editor/library/frmTestbild.h"

#include "editor/core/DebugLog.h"
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ShowData.h"
#include "editor/live/KeyBanks.h"
#include "editor/playback/OutputClock.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "editor/text/frmZeichensatz.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/Strings.h"

#include <algorithm>
#include <cmath>
#include <ctime>

// Shows a column of small pictures and puts the chosen one on the edited track as a negative
// figure number. Design builds the controls and the constructor wires their events; presses on a
// picture and on the label inside it meet in picTestbild_Click, and mouse moves on both meet in
// MausBewegt. The hover note passes through two timers: MausBewegt starts tmrPopupAn, which shows
// the note and starts tmrPopup, which hides it again. PopupNummer, AltePopupNummer and DragIndex
// carry the state from one event to the next.
FrmTestbild frmTestbild;
int64_t TestbildFensterHandle = 0;

namespace {

// The hover note's texts: no key, or " Key = " before the key (the language files keep no
// leading blank, so the blanks around it are added here).
constexpr long kTextKeineZuordnung = 1692, kTextTaste = 1693;
std::string TasteText() { return " " + MessageTable(Sprache, kTextTaste) + " "; }

// Indexes of the clock and count-down pictures; negated they are figure numbers, as in
// Figures(-kUhr).
constexpr int16_t kUhr = 2;
constexpr int16_t kCountDown = 3;
// About 328 units on a scale 65535 wide, so a dot keeps its proportion whatever the picture's size
// on screen.
constexpr double kPunktRadius = 32767.0 / 100;
// A figure with nothing to draw shows as a dark red field with a blue diagonal cross.
constexpr int32_t kLeeresBild = gfx::RGB(180, 0, 0);
constexpr int32_t kKreuz = gfx::RGB(0, 0, 255);
// A press becomes a drag once the mouse is this far away (picture units).
constexpr double kZiehSchwelle = 130;
// Slots up to 250 are plain keys; higher slots hold a bank number and a key within that bank.
constexpr long kTastenProBank = 250;

// Does nothing while LogDateiNr is 0, so callers need no check of their own.
void LogEntry(const char* text) {
    if (LogDateiNr != 0) WriteTimedLogLine(text, 19);
}

// The window's handlers have no error box of their own: an error ends the handler quietly
// (leaving it to the runtime would end the program).
template <class F>
void OhneFehlerbox(F&& body) {
    // The caught error is kept in rt::Err. The rest of the body is skipped, but statements after
    // the OhneFehlerbox call still run.
    if (auto fehler = rt::Guard(std::forward<F>(body))) rt::Err().Set(*fehler);
}

// The time of day as the system writes it (hours, minutes, seconds).
std::string Uhrzeit() {
    const std::time_t jetzt = std::time(nullptr);
    std::tm ortszeit{};
    localtime_r(&jetzt, &ortszeit);
    // The format yields 8 characters plus the terminating zero, so 16 bytes are enough.
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &ortszeit);
    return text;
}

// A mouse position as the press position keeps it (a whole number within Integer range).
int16_t Ganzzahl(float wert) { return vb::CInt(std::clamp<double>(wert, -32768, 32767)); }

} // namespace

// Each control array passes its element's index as the first argument, so one handler serves all
// elements. The lambdas hold this, so the form must not move while its controls can raise events.
FrmTestbild::FrmTestbild() : Form("frmTestbild") {
    picTestbild.MouseDown = [this](int i, int b, int s, float x, float y) { picTestbild_MouseDown(i, b, s, x, y); };
    picTestbild.MouseMove = [this](int i, int b, int s, float x, float y) { picTestbild_MouseMove(i, b, s, x, y); };
    Label1.MouseDown = [this](int i, int b, int s, float x, float y) { Label1_MouseDown(i, b, s, x, y); };
    Label1.MouseMove = [this](int i, int b, int s, float x, float y) { Label1_MouseMove(i, b, s, x, y); };
    Label1.Click = [this](int i) { Label1_Click(i); };
    tmrPopupAn.OnTimer = [this] { tmrPopupAn_Timer(); };
    tmrPopup.OnTimer = [this] { tmrPopup_Timer(); };
    mnuFigurZuordnen.Click = [this] { mnuFigurZuordnen_Click(); };
    scrLage.Change = [this] { scrLage_Change(); };
    // Scroll fires while the thumb is being dragged and Change after the value has changed; with
    // both wired, the pictures follow the thumb.
    scrLage.Scroll = [this] { scrLage_Change(); };
}

void FrmTestbild::Design() {
    SetCaption("Testbilder");
    Move(540, 825, 2865, 9930);
    SetBorderStyle(rt::vbFixedSingle);
    SetControlBox(false);
    SetMinButton(false);
    SetMaxButton(false);
    SetAutoRedraw(true);

    scrLage.Move(2520, 0, 375, 9975);
    scrLage.SetLargeChange(1000);

    frame_Rahmen.SetCaption("");
    frame_Rahmen.SetBorderStyle(0);
    frame_Rahmen.Move(0, 0, 2295, 6615);

    struct Eintrag {
        int index;
        double bildOben;
        const char* innen;
        const char* beschriftung;
        double beschriftungOben;
        bool sichtbar;
    };
    // Rows run from top to bottom, not by index: index 4 takes the second place and the hidden 3
    // the last. Each caption sits 120 units below its picture's top.
    const Eintrag eintraege[] = {
        {2, 0, "12:05", "Time", 120, true},
        {4, 600, "   +", "Mouse Pointer", 720, true},
        {3, 1200, "12:05", "CountDown", 1320, false},
    };
    for (const Eintrag& e : eintraege) {
        rt::PictureBox& bild = picTestbild.Add(e.index);
        bild.SetContainer(frame_Rahmen);
        bild.Move(0, e.bildOben, 615, 615);
        bild.SetBackColor(gfx::vbBlack);
        bild.SetVisible(e.sichtbar);
        // The label lies inside the picture and receives the mouse there itself, which is why
        // Label1 has handlers of its own.
        rt::Label& innen = Label1.Add(e.index);
        innen.SetContainer(bild);
        innen.Move(0, 240, 615, 255);
        innen.SetForeColor(gfx::vbWhite);
        innen.SetBackColor(gfx::vbBlack);
        innen.SetCaption(e.innen);
    }
    // Captions 0 to 4 start out empty and hidden at the same spot; the loop after this one places
    // those named in the table and leaves 0 and 1 as they are.
    for (int i = 0; i <= 4; ++i) {
        rt::Label& label = lblTestbild.Add(i);
        label.SetContainer(frame_Rahmen);
        label.Move(720, 0, 1815, 255);
        label.SetCaption("");
        label.SetVisible(false);
    }
    for (const Eintrag& e : eintraege) {
        rt::Label& label = lblTestbild(e.index);
        label.SetTop(e.beschriftungOben);
        label.SetCaption(e.beschriftung);
        label.SetVisible(e.sichtbar);
    }

    // The note shares the captions' container, so it scrolls with them and its Top can be computed
    // from a caption's Top.
    Popup.SetContainer(frame_Rahmen);
    Popup.Move(600, 3000, 1575, 495);
    Popup.SetBackColor(gfx::RGB(255, 255, 0));
    Popup.SetBorderStyle(0);
    Popup.SetAutoRedraw(true);
    Popup.SetAutoSize(true);
    Popup.SetVisible(false);

    // Both timers start switched off. The first waits a second before the note appears, the second
    // leaves it up for a second and a half.
    tmrPopupAn.SetEnabled(false);
    tmrPopupAn.SetInterval(1000);
    tmrPopup.SetEnabled(false);
    tmrPopup.SetInterval(1500);

    mnuMenue.SetVisible(false);
    mnuFigurZuordnen.SetParentMenu(mnuMenue);
}

void FrmTestbild::Form_Load() {
    LogEntry("frmTestbild *************************************************************frm_Load Aufgerufen");
    mnuFigurZuordnen.SetCaption(MessageTable(Sprache, 641));
    mnuMenue.SetCaption(MessageTable(Sprache, 891));
    // Pending events are handled here, so other handlers can run before the window's handle is
    // stored below.
    rt::DoEvents();
    rt::DoEvents();
    // With FensterpositionAktiv set the load ends here: no position is restored,
    // TestbildFensterHandle keeps its value and the window is not brought to the front. The menu
    // captions are already set by then.
    if (FensterpositionAktiv) return;
    Fensterposition_Setzen::FensterpositionLaden(*this, "frmTestbild");
    TestbildFensterHandle = hWnd();
    Modul_Global::FensterImVordergrund(hWnd(), true);
    LogEntry("frmTestbild  ------------------------------------------------------------- frm_Load Ausgefuehrt");
    rt::DoEvents();
}

void FrmTestbild::Form_Unload(int& /*Cancel*/) {
    if (!frmHaupt.IniFileReset) Fensterposition_Setzen::FensterpositionSpeichern(*this, "frmTestbild");
}

// ---- drawing ------------------------------------------------------------------------------

void FrmTestbild::Refresch_IconTestbild(int32_t Nummer) {
    // Either sign finds the picture, but the figure drawn below is looked up with the sign as
    // passed.
    const int index = Nummer < 0 ? -Nummer : Nummer;
    if (!picTestbild.Exists(index)) return;
    rt::PictureBox& bild = picTestbild(index);

    rt::ErrorTrap trap("Refresch_IconTestbild", "frmTestbild");
    // A missing file ends the drawing without a box. For other errors the start window is hidden
    // first, and the user's answer lands in Antwort.
    trap.QuietOn({vb::ErrFileNotFound})
        .Middle(" wurde ausgeloest in Sub Refresch Icon Testbild von ")
        .Suffix([Nummer] { return " spur war=" + vb::CStr(Nummer); })
        .Before([] { frmStartFenster.HideForMessage(); })
        .OnAnswer([this](int a) { Antwort = a; });
    trap.Run([&] {
        bild.SetAutoRedraw(true);
        bild.Cls();
        // With the top at 32767 and the bottom at -32768, Y grows upwards, so laser coordinates
        // can be drawn without conversion.
        bild.Scale(kLinks, kOben, kRechts, kUnten);
        int16_t figur = static_cast<int16_t>(Nummer);
        int32_t frame = 0;
        // n serves as the index of the last point, since the loop below reads points 0 to n. Below
        // 1 there is no segment to draw.
        const int16_t n = frmHaupt.Funktion_Punktzahl(figur, frame);
        if (n < 1) {
            bild.Line(kLinks, kUnten, kRechts, kOben, kLeeresBild, gfx::Box::BF);
            bild.Line(kLinks, kUnten, kRechts, kOben, kKreuz);
            bild.Line(kLinks, kOben, kRechts, kUnten, kKreuz);
        } else {
            // Unlike a library icon, a test picture is drawn from point 0 on.
            const auto& punkte = Figures(figur).Frames(frame).Punkte;
            for (int32_t i = 1; i <= n; ++i) {
                const LaserPoint& von = punkte(i - 1);
                const LaserPoint& p = punkte(i);
                // A segment takes the colour of its end point, looked up in Farbtabelle by number.
                Temp = gfx::RGB(vb::CInt(Farbtabelle(p.Farbe, 0)), vb::CInt(Farbtabelle(p.Farbe, 1)),
                                vb::CInt(Farbtabelle(p.Farbe, 2)));
                // Black is 0 and marks a dark move: no line or dot is drawn, yet the next segment
                // still starts from this point.
                if (Temp <= 0) continue;
                bild.Line(von.X, von.Y, p.X, p.Y, Temp);
                bild.Circle(p.X, p.Y, kPunktRadius, Temp);
            }
        }
    });
    // Placed outside the trapped block, so an error caught there does not leave AutoRedraw
    // switched on.
    bild.SetAutoRedraw(false);
}

// ---- putting a test picture on the edited track --------------------------------------------

void FrmTestbild::picTestbild_Click(int16_t Index) {
    if (Index == kCountDown) return;
    OhneFehlerbox([&] {
        TrackState& spur = Tracks(EditorSpur);
        spur.Figur = static_cast<int16_t>(-Index);
        frmHaupt.xtime.Halt();
        // StartZeit counts from the start of the output: a run time of 5000 with AusgabeStartZeit
        // 2000 gives 3000.
        spur.StartZeit = frmHaupt.xtime.RunTime() - AusgabeStartZeit;
        frmHaupt.scrFrame.SetMax(static_cast<int>(Figures(spur.Figur).Frames.UBound()));
        int16_t spurNr = EditorSpur;
        int16_t figur = spur.Figur;
        frmHaupt.ModusSetzen(spurNr, figur);
        if (Index == kUhr) {
            rt::ListBox& schriften = frmZeichensatz.List1;
            // An index outside the font list is not selected, so the list keeps its present
            // choice.
            if (SchriftartIndex >= 0 && SchriftartIndex <= schriften.ListCount() - 1)
                schriften.SetListIndex(SchriftartIndex);
            // The clock is built anew on each click and shows the time of that click. ReDim drops
            // the previous text down to one frame with one point before the new text is made.
            Figure& uhr = Figures(-kUhr);
            uhr.Frames.ReDim(0, 0);
            uhr.Frames(0).Punkte.ReDim(0, 0);
            frmZeichensatz.TextErstellen(Uhrzeit(), "0", "10000", vb::CStr(static_cast<int32_t>(EditorSpur)));
        }
        // In turbo mode the track is still set up, but the redraw and the effects window update
        // are skipped.
        if (!TurboModus) {
            frmHaupt.BildMalen(EditorSpur, false);
            frmHaupt.Effektsfenster_Aktualisieren(EditorSpur, figur);
        }
    });
}

// ---- mouse ----------------------------------------------------------------------------------

void FrmTestbild::picTestbild_MouseDown(int Index, int Button, int /*Shift*/, float X, float Y) {
    // The press itself selects, with either button, so the picture is already on the edited track
    // when the menu opens. Errors in there are caught separately and do not stop the steps below.
    picTestbild_Click(static_cast<int16_t>(Index));
    OhneFehlerbox([&] {
        if (Button == rt::vbLeftButton) {
            // Drop targets read the figure number from the dragged control's Tag.
            picTestbild(Index).SetTag(vb::CStr(static_cast<int32_t>(-Index)));
            // This just remembers the press; MausBewegt decides later whether it becomes a drag.
            DragIndex = static_cast<int16_t>(Index);
            DragX = Ganzzahl(X);
            DragY = Ganzzahl(Y);
        } else if (Button == rt::vbRightButton) {
            PopupMenu(mnuMenue);
        }
    });
}

// Selects and opens the menu like the picture's handler, but leaves DragIndex and the press
// position untouched.
void FrmTestbild::Label1_MouseDown(int Index, int Button, int /*Shift*/, float /*X*/, float /*Y*/) {
    picTestbild_Click(static_cast<int16_t>(Index));
    if (Button == rt::vbRightButton) OhneFehlerbox([&] { PopupMenu(mnuMenue); });
}

void FrmTestbild::Label1_Click(int Index) { picTestbild_Click(static_cast<int16_t>(Index)); }

void FrmTestbild::picTestbild_MouseMove(int Index, int Button, int /*Shift*/, float X, float Y) {
    MausBewegt(Index, Button, X, Y);
}

void FrmTestbild::Label1_MouseMove(int Index, int Button, int /*Shift*/, float X, float Y) {
    MausBewegt(Index, Button, X, Y);
}

void FrmTestbild::MausBewegt(int Index, int Button, float X, float Y) {
    OhneFehlerbox([&] {
        // The timer reads this when it fires, so the note describes the picture last moved over by
        // then.
        PopupNummer = static_cast<int16_t>(Index);
        // Only moving onto another picture schedules a note.
        if (Index != AltePopupNummer) tmrPopupAn.SetEnabled(true);
        AltePopupNummer = static_cast<int16_t>(Index);
        // Either axis is enough, and the distance must exceed the threshold: pressed at 100, the
        // drag starts at 231 but not at 230.
        if (Index == DragIndex && (Button & rt::vbLeftButton) &&
            (std::fabs(X - DragX) > kZiehSchwelle || std::fabs(Y - DragY) > kZiehSchwelle)) {
            // Cleared before the drag begins, so further moves with the button down do not start
            // it again.
            DragIndex = -1;
            altDragIndex = static_cast<int16_t>(Index);
            picTestbild(Index).Drag(rt::vbBeginDrag);
        }
    });
}

// ---- hover note -----------------------------------------------------------------------------

void FrmTestbild::tmrPopupAn_Timer() {
    OhneFehlerbox([&] {
        Popup.Cls();
        Popup.Print(MessageTable(Sprache, kTextKeineZuordnung));
        // The first matching slot wins, so a picture assigned to several keys shows the lowest
        // one.
        long slot = -1;
        for (long s = KeyFigur.LBound(); s <= KeyFigur.UBound(); ++s)
            if (KeyFigur(s) == -PopupNummer) {
                slot = s;
                break;
            }
        // Slot 0 counts as no key, like -1, and leaves the text printed above in place.
        if (slot > 0) {
            Popup.Cls();
            if (slot <= kTastenProBank) {
                Popup.Print(TasteText() + vb::Chr(static_cast<int>(slot)));
            } else {
                // Slot 315, for example, gives bank 1 and character 65, "A", followed by the
                // bank's suffix.
                const long bank = slot / kTastenProBank;
                Popup.Print(TasteText() + vb::Chr(static_cast<int>(slot - kTastenProBank * bank)) +
                            Modul_Global::FTastenAnhang(static_cast<int16_t>(bank)) + " ");
            }
        }
        const rt::Label& beschriftung = lblTestbild(PopupNummer);
        Popup.SetTop(beschriftung.Top() + beschriftung.Height());
        Popup.SetVisible(true);
        tmrPopup.SetInterval(1500);
        tmrPopup.SetEnabled(true);
    });
    // Outside the guarded block, so the timer stops even when showing the note failed; otherwise
    // it would fire again every second.
    tmrPopupAn.SetEnabled(false);
}

void FrmTestbild::tmrPopup_Timer() {
    Popup.SetVisible(false);
    tmrPopup.SetEnabled(false);
}

void FrmTestbild::mnuFigurZuordnen_Click() { frmHaupt.cmdKey_Click(); }

// The frame moves up by twice the bar's value: 1000 gives a Top of -2000.
void FrmTestbild::scrLage_Change() { frame_Rahmen.SetTop(-scrLage.Value() * 2); }
