/*
 * Offers special commands on the edited track's figure. A button's click goes to its handler,
 * which may first ask for a number through KompZahl, then runs a frmHaupt command inside
 * KompGesperrt; the optimiser, clean-up, colour, frame and blanking commands end with KompFertig,
 * the three RGB ones without it. Command5_Click is different: it writes the point status into the
 * figure itself. Captions come from MessageTable in the language Sprache, once at load and again
 * when the windows are relabelled. The close button only hides the window, so its placement is
 * saved when it unloads.
 */
#include "editor/import/frmKompatibilitaet.h"

#include "editor/core/DebugLog.h"
#include "editor/core/Globals.h"
#include "editor/core/ProgressWindow.h"
#include "editor/core/ShowData.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Cp1252Literal.h"
#include "platform/vb/Numbers.h"

#include <cmath>

FrmKompatibilitaet frmKompatibilitaet;

namespace {

// Text numbers for MessageTable. KompText looks them up at the moment of display, so a language
// change takes effect at the next message.
constexpr int kKompFertig = 1191;
constexpr int kKompKeineGanzeZahl = 1894;
constexpr int kKompPunktAbstandFrage = 1052;
constexpr int kKompHelligkeitFrage = 1051;

std::string KompText(int nr) { return MessageTable(Sprache, nr); }

// Writes nothing while LogDateiNr is 0, so the load handler can call it unconditionally.
void KompLog(const char* text) {
    if (LogDateiNr != 0) WriteTimedLogLine(text, 19);
}

// An answer as a 16-bit whole number: nothing for an empty answer (the click ends quietly);
// an answer that is no whole number in -32768 … 32767 gives our message and nothing runs.
std::optional<int16_t> KompZahl(const std::string& antwort, bool& abbrechen) {
    // Set first, so that each early return below counts as a cancel; it becomes false only once a
    // value is certain. Callers test this flag before they dereference the result.
    abbrechen = true;
    if (antwort.empty()) return std::nullopt;
    double wert = 0;
    // CDbl runs only on text that IsNumeric accepts, and the guard turns a failing conversion into
    // "no number" instead of letting the error out of the click.
    const bool zahl = vb::IsNumeric(antwort) && !rt::Guard([&] { wert = vb::CDbl(antwort); });
    // Range and wholeness are tested on the double, before the cast, because converting an
    // out-of-range double to int16_t is undefined. Thus 12.5 fails since its floor is 12, 40000
    // fails the upper limit, and 255 passes.
    if (!zahl || wert != std::floor(wert) || wert < -32768 || wert > 32767) {
        rt::MsgBox(KompText(kKompKeineGanzeZahl), rt::vbOKOnly);
        return std::nullopt;
    }
    abbrechen = false;
    return static_cast<int16_t>(wert);
}

// The command with the main windows disabled.
template <class F>
void KompGesperrt(F&& befehl) {
    // The forms stay disabled until befehl has returned. Handlers put their input prompt before
    // this call and the finished message after it, so both dialogs appear while the forms are not
    // disabled by it.
    Modul_Global::DissableForms();
    befehl();
    Modul_Global::EnableForms();
}

void KompFertig() { rt::MsgBox(KompText(kKompFertig), rt::vbOKOnly); }

// The point optimiser's settings entry of the edited track: outputs 0 … 15 their own, tracks
// 16 … 47 the one of their side (the tables have 16 entries), as the optimiser reads it.
long KompOptimiererEintrag() { return EditorSpur <= 15 ? EditorSpur : EditorSpur / 3; }

} // namespace

// The controls only know these Click callbacks; a button added to the class does nothing until it
// is connected here. cmdOpt is a control array, so one callback serves its four buttons and passes
// the index on.
FrmKompatibilitaet::FrmKompatibilitaet() : Form("frmKompatibilitaet") {
    cmdOpt.Click = [this](int Index) { cmdOpt_Click(Index); };
    cmdFarbenUmbauen.Click = [this] { cmdFarbenUmbauen_Click(); };
    cmdZweitenFrameVerwerfen.Click = [this] { cmdZweitenFrameVerwerfen_Click(); };
    cmdBlankingAbstaende.Click = [this] { cmdBlankingAbstaende_Click(); };
    cmdNormaliceRGB.Click = [this] { cmdNormaliceRGB_Click(); };
    cmdNormalisiere_Frame.Click = [this] { cmdNormalisiere_Frame_Click(); };
    Command6.Click = [this] { Command6_Click(); };
    Command5.Click = [this] { Command5_Click(); };
    Command3.Click = [this] { Command3_Click(); };
}

void FrmKompatibilitaet::Design() {
    SetCaption("Spezial Funktionen ");
    Move(0, 0, 7800, 8400);
    Frame1.SetCaption("Funktionen aus Hauptfenster");
    Frame1.Move(120, 120, 7440, 1095);
    const char* opt[] = {"Point Opt", "Col.Opt", "Corner Opt", "Figur Bereinigen"};
    // All four elements must exist before they are addressed by index below, including cmdOpt(3),
    // whose address goes into the button table.
    for (int i = 0; i <= 3; ++i) cmdOpt.Add(i).SetCaption(opt[i]);
    for (int i = 0; i <= 2; ++i) {
        cmdOpt(i).SetContainer(Frame1);
        // The index runs against the screen order: button 2 sits at the left edge 120, button 1 at
        // 2540 and button 0 at 4960, where it ends at 7260 inside the 7440 wide frame.
        cmdOpt(i).Move(120 + (2 - i) * 2420, 360, 2300, 555);
    }
    rt::Frame& f2 = Frame2.Add(0);
    f2.SetCaption("Funktionen für Ilda Importe"_cp);
    f2.Move(120, 1320, 7440, 5760);
    struct Knopf {
        rt::CommandButton* knopf;
        std::string text;
    };
    // The order of the rows is the order on screen from top to bottom. The entries point at the
    // member controls themselves, so the loop below changes the real buttons.
    const Knopf knoepfe[] = {
        {&cmdFarbenUmbauen, "Farben auf QD Farben aendern"},
        {&cmdZweitenFrameVerwerfen, "Jeden 2. Frame verwerfen"},
        {&cmdBlankingAbstaende, "Blanking Abstaende vergrößern"_cp},
        {&cmdOpt(3), "Figur Bereinigen"},
        {&cmdNormaliceRGB, "RGB Punkt Normalisieren (max Helligkeit von jedem Punkt bei gleichem Farbton, außer geblankte Punkte)"_cp},
        {&cmdNormalisiere_Frame, "RGB Frame Normalisieren (Alle Punkte des Frames anheben bei gleichem Farbton und verhältniss)"_cp},
        {&Command6, "RGB MindestHelligkeit definieren (von jedem Punkt, bei gleichem Farbton, außer geblankte Punkte)"_cp},
        {&Command5, "Status aller Punkte auf 2 Stellen (Farboptimierung, Streckeninterpolation"},
    };
    for (int i = 0; i < 8; ++i) {
        knoepfe[i].knopf->SetContainer(f2);
        knoepfe[i].knopf->SetCaption(knoepfe[i].text);
        // Row 7 starts at 300 + 7 * 675 = 5025 and ends at 5625, just inside the frame height of
        // 5760. A ninth row would need a taller frame and a higher loop limit.
        knoepfe[i].knopf->Move(120, 300 + i * 675, 7200, 600);
    }
    Command3.SetCaption("Schließe Fenster"_cp);
    Command3.SetStyle(rt::vbButtonGraphical);
    Command3.SetBackColor(rt::RGB(255, 255, 192));
    Command3.Move(5160, 7200, 2400, 555);
}

// Replaces the design captions. The relabelling method below uses other text numbers for some of
// the same controls, for example 924 here and 367 there for Frame1, so a change of wording may
// concern both texts.
void FrmKompatibilitaet::Beschrifte() {
    SetCaption(KompText(923));
    Frame1.SetCaption(KompText(924));
    Frame2(0).SetCaption(KompText(925));
    cmdOpt(2).SetCaption(KompText(926));
    cmdOpt(1).SetCaption(KompText(927));
    cmdOpt(0).SetCaption(KompText(928));
    cmdFarbenUmbauen.SetCaption(KompText(929));
    cmdZweitenFrameVerwerfen.SetCaption(KompText(930));
    cmdBlankingAbstaende.SetCaption(KompText(931));
    cmdOpt(3).SetCaption(KompText(932));
    cmdNormaliceRGB.SetCaption(KompText(1094));
    cmdNormalisiere_Frame.SetCaption(KompText(1095));
    Command5.SetCaption(KompText(1169));
    Command3.SetCaption(KompText(934));
}

void FrmKompatibilitaet::frmKompatibilitaet_BeschrifteButtons() {
    // Each caption is a step of its own, so an error in one leaves that control with its former
    // caption and the remaining ones are still set.
    auto setze = [](auto&& schritt) { rt::ResumeNext(schritt); };
    setze([this] { SetCaption(KompText(923)); });
    setze([this] { Frame1.SetCaption(KompText(367)); });
    setze([this] { Frame2(0).SetCaption(KompText(368)); });
    setze([this] { cmdOpt(2).SetCaption(KompText(369)); });
    setze([this] { cmdOpt(1).SetCaption(KompText(370)); });
    setze([this] { cmdOpt(0).SetCaption(KompText(371)); });
    setze([this] { cmdFarbenUmbauen.SetCaption(KompText(929)); });
    setze([this] { cmdZweitenFrameVerwerfen.SetCaption(KompText(930)); });
    setze([this] { cmdBlankingAbstaende.SetCaption(KompText(931)); });
    setze([this] { cmdOpt(3).SetCaption(KompText(372)); });
    setze([this] { cmdNormaliceRGB.SetCaption(KompText(1094)); });
    setze([this] { cmdNormalisiere_Frame.SetCaption(KompText(1095)); });
    setze([this] { Command5.SetCaption(KompText(1169)); });
    setze([this] { Command3.SetCaption(KompText(376)); });
}

void FrmKompatibilitaet::Form_Load() {
    KompLog("frmKompatibilitaet *************************************************************frm_Load Aufgerufen");
    // Done before the early return, so the captions are right even when the window is loaded only
    // for its placement.
    Beschrifte();
    // Restoring window placements loads windows only to place them.
    if (FensterpositionAktiv) return;
    Fensterposition_Setzen::FensterpositionLaden(*this, "frmKompatibilitaet");
    rt::DoEvents();
    rt::DoEvents();
    KompLog("frmKompatibilitaet  ------------------------------------------------------------- frm_Load Ausgefuehrt");
    rt::DoEvents();
}

void FrmKompatibilitaet::Form_Unload(int& /*Cancel*/) {
    // With IniFileReset set, unloading writes no placement. Hiding the window does not come
    // through here.
    if (!frmHaupt.IniFileReset) Fensterposition_Setzen::FensterpositionSpeichern(*this, "frmKompatibilitaet");
}

void FrmKompatibilitaet::cmdOpt_Click(int Index) {
    if (Index == 0) {
        // The suggested distance is four times the longest segment length of the track's optimiser
        // entry: a length of 50 proposes 200.
        const std::string vorgabe = vb::CStr(4 * MaxStreckenLaenge(KompOptimiererEintrag()));
        bool abbrechen = false;
        const auto abstand = KompZahl(rt::InputBox(KompText(kKompPunktAbstandFrage), "", vorgabe), abbrechen);
        // An empty or refused answer ends the click here, before ManualOptAbstand is touched or
        // the command starts.
        if (abbrechen) return;
        frmHaupt.ManualOptAbstand = *abstand;
    }
    KompGesperrt([Index] {
        frmHaupt.cmdOpt_Click(Index);
        // The distance typed in counts for this one run. Back at 0, it cannot carry over into a
        // later optimiser call; for the other indexes it is 0 here anyway unless set elsewhere.
        frmHaupt.ManualOptAbstand = 0;
    });
    KompFertig();
}

void FrmKompatibilitaet::cmdFarbenUmbauen_Click() {
    KompGesperrt([] { frmHaupt.FarbenAuf_QD_FarbenAendern(); });
    KompFertig();
}

void FrmKompatibilitaet::cmdZweitenFrameVerwerfen_Click() {
    KompGesperrt([] { frmHaupt.JedenZweitenFrameVerwerfen(); });
    KompFertig();
}

void FrmKompatibilitaet::cmdBlankingAbstaende_Click() {
    KompGesperrt([] { frmHaupt.BlankingAbständeVergrössern(); });
    KompFertig();
}

void FrmKompatibilitaet::cmdNormaliceRGB_Click() {
    bool abbrechen = false;
    const auto wert = KompZahl(rt::InputBox(KompText(kKompHelligkeitFrage), "", "255"), abbrechen);
    if (abbrechen) return;
    // Dereferencing is valid only because abbrechen was false, which KompZahl guarantees to mean
    // that a value was returned.
    KompGesperrt([&] { frmHaupt.NormalisiereRGB_Punkt(*wert); });
}

void FrmKompatibilitaet::cmdNormalisiere_Frame_Click() {
    bool abbrechen = false;
    const auto wert = KompZahl(rt::InputBox(KompText(kKompHelligkeitFrage), "", "255"), abbrechen);
    if (abbrechen) return;
    KompGesperrt([&] { frmHaupt.NormalisiereRGB_Frame(*wert); });
}

void FrmKompatibilitaet::Command6_Click() {
    bool abbrechen = false;
    // This prompt is a fixed text and not a MessageTable entry, so it stays the same in every
    // language.
    const auto wert = KompZahl(rt::InputBox("Please define minimum RGB Value", "", "80"), abbrechen);
    if (abbrechen) return;
    KompGesperrt([&] { frmHaupt.SetzeMinimumRGBWert_Punkt(*wert); });
}

void FrmKompatibilitaet::Command5_Click() {
    const auto& spur = Tracks(EditorSpur);
    // A track whose figure number lies outside the library, or a figure without frames, ends the
    // click silently: no change and no finished message.
    if (spur.Figur < Figures.LBound() || spur.Figur > Figures.UBound()) return;
    Figure& f = Figures(spur.Figur);
    if (!f.Frames.IsDimensioned()) return;
    for (long fr = f.Frames.LBound(); fr <= f.Frames.UBound(); ++fr) {
        auto& punkte = f.Frames(fr).Punkte;
        // A frame without a point array is skipped, since asking it for bounds would have no array
        // to answer from; the frames after it are still processed.
        if (!punkte.IsDimensioned()) continue;
        for (long k = punkte.LBound(); k <= punkte.UBound(); ++k) punkte(k).Status = 2;
    }
    KompFertig();
}

// Hiding keeps the window loaded, so showing it again does not run Form_Load and the controls keep
// their state.
void FrmKompatibilitaet::Command3_Click() { Hide(); }
