/*
 * Shows a row of push buttons above a preview picture and starts the part of the program the user
 * picks. Design builds the buttons from the kOptionen table, and Form_Load adds colours and
 * translated captions. A released mouse button runs OptFunktion_MouseUp, which takes the shared
 * flag ProgrammStartLaeuft, lowers the chooser and passes the index to Aktion. Click only clears a
 * selection, so new behaviour for a button belongs in Aktion.
 */
#include "editor/shell/frmAuswahlStartfunktion.h"
#include "platform/diag/Pending.h"

#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/live/LiveKeys.h"
#include "editor/live/frmLive.h"
#include "editor/options/OptionsLock.h"
#include "editor/options/formOptionen.h"
#include "editor/playlist/frmPlayList.h"
#include "editor/shell/Bilder.h"
#include "editor/shell/Startup.h"
#include "editor/shell/frmHaupt.h"
#include "platform/diag/DebugLog.h"
#include "platform/forms/App.h"
#include "platform/gfx/Color.h"
#include "platform/win/Shell.h"

#include <sys/stat.h>
#include <unistd.h>

FrmAuswahlStartfunktion frmAuswahlStartfunktion;
int64_t StartfunktionFensterHandle = 0;

namespace {

// The index is both the element of OptFunktion and the case in Aktion. The design caption stands
// until Beschrifte replaces it with the message numbered in text.
struct Option {
    int index;
    const char* entwurf;
    int text;
};
// Left to right, with their design captions and caption texts.
constexpr Option kOptionen[] = {{0, "Figuren Editor", 1163}, {1, "LIVE Show", 1164}, {2, "Timeline Show", 1165},
                                {3, "Playlist", 1166},       {6, "Options", 1188},   {4, "Halcyte Rurezeded", 1204}};

void HauptfensterNormal() { frmHaupt.SetWindowState(rt::vbNormal); }

// The automatic load of the default live show the user asked for: a missing one is
// reported (with its path), not passed over in silence.
void DefaultLiveShowLadenWennVorhanden() {
    // The test decides only about the log entry; the load is called in either case.
    if (!Modul_Global::DateiExistiert(DefaultLiveShowPfad))
        diag::Log("Start chooser: no default live show at " + DefaultLiveShowPfad + "; not loaded");
    frmLive.DefaultLiveShowLaden();
}

} // namespace

FrmAuswahlStartfunktion::FrmAuswahlStartfunktion() : Form("frmAuswahlStartfunktion") {
    OptFunktion.Click = [this](int Index) { OptFunktion_Click(Index); };
    OptFunktion.LostFocus = [this](int Index) { OptFunktion_LostFocus(Index); };
    OptFunktion.MouseUp = [this](int Index, int Button, int Shift, float X, float Y) {
        OptFunktion_MouseUp(Index, Button, Shift, X, Y);
    };
    pic_Tutorial.Click = [this] { pic_Tutorial_Click(); };
    pic_Tutorial.MouseMove = [this](int Button, int Shift, float X, float Y) { pic_Tutorial_MouseMove(Button, Shift, X, Y); };
}

std::string FrmAuswahlStartfunktion::StarterPfad() { return Modul_Global::DateiImProgrammordner("Oberwick"); }

void FrmAuswahlStartfunktion::Design() {
    SetCaption("Korvandale V7");
    SetBorderStyle(rt::vbFixedSingle);
    SetStartUpPosition(rt::vbStartUpOwner);
    Move(0, 0, 10560, 9945);
    imgLogo1.Move(120, 120, 4800, 1440);
    imgLogo2.Move(5520, 120, 4800, 1440);
    for (rt::ImageControl* logo : {&imgLogo1, &imgLogo2}) {
        logo->SetStretch(true);
        logo->SetPicture(Bilder::Logo(logo == &imgLogo1 ? 1 : 2, 320, 96));
    }
    double links = 120;
    // Places follow the table's order, not the index: option 6 stands fifth and option 4 last.
    // Each step is 1095 + 120 = 1215, so the buttons begin at 120, 1335, 2550 and so on up to
    // 6195.
    for (const Option& o : kOptionen) {
        rt::OptionButton& b = OptFunktion.Add(o.index);
        b.SetStyle(rt::vbButtonGraphical);
        b.SetCaption(o.entwurf);
        b.SetFontName("MS Sans Serif");
        b.SetFontBold(true);
        b.SetFontSize(o.index == 4 ? 8.25 : 9.75);
        b.Move(links, 1800, 1095, 1215);
        links += 1095 + 120;
    }
    pic_Tutorial.Move(120, 3120, 10350, 6735);
    pic_Tutorial.SetPicture(Bilder::Hauptfensteransicht(pic_Tutorial.PixelWidth(), pic_Tutorial.PixelHeight()));
    // The picture and option 4 are hidden here and shown by Form_Load.
    pic_Tutorial.SetVisible(false);
    OptFunktion(4).SetVisible(false);
}

void FrmAuswahlStartfunktion::Form_Load() {
    // Kept for the calls in Form_Resize, Form_Unload and OptFunktion_MouseUp, which reach the
    // window through this handle.
    StartfunktionFensterHandle = hWnd();
    SkinnAktualisieren();
    pic_Tutorial.SetVisible(true);
    OptFunktion(4).SetVisible(true);
    Beschrifte();
}

void FrmAuswahlStartfunktion::Form_Resize() {
    OptFunktion(0).SetValue(false);
    if (!IniDateiVorhanden) Modul_Global::FensterImVordergrund(StartfunktionFensterHandle, false);
}

void FrmAuswahlStartfunktion::Form_Unload(int& /*Cancel*/) {
    // The start-up minimised the main window for the chooser; closed without a choice, the
    // chooser gives it back, or nothing on a desktop without a task bar could reach it again.
    // After a later start a maximised main window stays so; a closing program changes none.
    if (!ProgrammWirdBeendet && frmHaupt.IsLoaded() &&
        (!IniDateiVorhanden || frmHaupt.WindowState() == rt::vbMinimized))
        HauptfensterNormal();
    Modul_Global::FensterImVordergrund(StartfunktionFensterHandle, false);
}

// The window's own background is a fixed dark grey; the other colours come from SkinnFarben as it
// is at the call, so a changed skin needs another call.
void FrmAuswahlStartfunktion::SkinnAktualisieren() {
    SetBackColor(gfx::RGB(80, 80, 80));
    SetForeColor(SkinnFarben.SkinnFensterSchrift);
    for (const Option& o : kOptionen) {
        OptFunktion(o.index).SetBackColor(SkinnFarben.SkinnCmdSonstigeHintergrund);
        OptFunktion(o.index).SetForeColor(SkinnFarben.SkinnCmdSonstigeSchrift);
    }
}

// The numbers come from kOptionen, so a new option needs its entry there and no change here.
void FrmAuswahlStartfunktion::Beschrifte() {
    for (const Option& o : kOptionen) OptFunktion(o.index).SetCaption(MessageTable(Sprache, o.text));
    pic_Tutorial.SetToolTipText(MessageTable(Sprache, 1998));
}

// The options serve as push buttons, and the choice itself is carried out on the mouse release. A
// click does no more than release option 0.
void FrmAuswahlStartfunktion::OptFunktion_Click(int /*Index*/) { OptFunktion(0).SetValue(false); }

void FrmAuswahlStartfunktion::OptFunktion_LostFocus(int /*Index*/) { rt::DoEvents(); }

void FrmAuswahlStartfunktion::OptFunktion_MouseUp(int Index, int /*Button*/, int /*Shift*/, float /*X*/, float /*Y*/) {
    // Set by the start-up or by an earlier choice still being carried out; the release is then
    // dropped and only option 0 is cleared.
    if (ProgrammStartLaeuft) {
        OptFunktion(0).SetValue(false);
        return;
    }
    ProgrammStartLaeuft = true;
    // Its destructor gives the flag back on every way out, including an early return from Aktion
    // or an exception. The IsLoaded tests are needed because a choice can unload windows: option 4
    // unloads the main window, whose FigurenOnTop must not be asked afterwards. If that box is
    // ticked, the figure window is put in front again.
    struct Frei {
        FrmAuswahlStartfunktion& f;
        int index;
        ~Frei() {
            if (f.IsLoaded()) f.OptFunktion(index).SetValue(false);
            ProgrammStartLaeuft = false;
            if (frmHaupt.IsLoaded() && frmHaupt.FigurenOnTop.Value() == rt::vbChecked)
                Modul_Global::FensterImVordergrund(FigurenFensterHandle, true);
        }
    } frei{*this, Index};
    // The pause comes before the option is released, so the button is seen pressed for a moment.
    Modul_Global::Warte(200);
    OptFunktion(Index).SetValue(false);
    // The chooser leaves the foreground before the choice runs, so that it does not cover the
    // windows and message boxes opened there.
    Modul_Global::FensterImVordergrund(StartfunktionFensterHandle, false);
    Aktion(Index);
}

void FrmAuswahlStartfunktion::Aktion(int Index) {
    switch (Index) {
    case 0:
        HauptfensterNormal();
        if (formOptionen.check_LoadDefaultFigureneditor.Value() == rt::vbChecked) DefaultLiveShowLadenWennVorhanden();
        break;
    case 1:
        HauptfensterNormal();
        frmLive.Show();
        if (formOptionen.check_LoadDefaultLive.Value() == rt::vbChecked) DefaultLiveShowLadenWennVorhanden();
        break;
    case 2:
        HauptfensterNormal();
        // The timeline opens through the callback of the main window's Command4, so the button and
        // the chooser take the same path. An unassigned callback is passed over.
        if (frmHaupt.Command4.Click) frmHaupt.Command4.Click();
        break;
    case 3:
        HauptfensterNormal();
        // The playlist choice runs the timeline's callback first and then shows its own window.
        if (frmHaupt.Command4.Click) frmHaupt.Command4.Click();
        frmPlayList.Show();
        break;
    case 6:
        // When the lock is not opened, the choice ends before the main window is touched; Frei
        // still releases the button and the flag.
        if (!OptionenSperreOeffnen()) return;
        HauptfensterNormal();
        formOptionen.cmdOptionen_Click(5);
        formOptionen.Show();
        break;
    case 4: {
        // Started directly, never through a command interpreter; without it nothing ends.
        const std::string starter = StarterPfad();
        // The execute permission is tested first, so a missing or non-executable file is not
        // passed on to be started. Either failure is logged, shown with the path, and leaves this
        // program running.
        if (::access(starter.c_str(), X_OK) != 0 || !win::StartProgram(starter)) {
            diag::Log("Start chooser: the starter " + starter + " could not be started");
            rt::MsgBox(MessageTable(Sprache, 1314) + "\r\n" + starter);
            return;
        }
        // Unloading the main window shuts this program down.
        frmHaupt.Unload();
        break;
    }
    default: break;
    }
}

void FrmAuswahlStartfunktion::pic_Tutorial_Click() {
    // A missing page makes the call fail without a message.
    win::OpenDocument(Modul_Global::DateiImProgrammordner("Tutorial_Videos_Korvandale/Tutorial_Videos.html"));
}

void FrmAuswahlStartfunktion::pic_Tutorial_MouseMove(int, int, float, float) { pic_Tutorial.SetMousePointer(rt::vbCustom); }
