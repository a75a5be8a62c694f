// Before unsaved work goes (the user quits, loads another show, starts a new show, opens
// another folder, or the library is read again): figures and show events with unsaved changes
// are offered for saving, each kind once, with Save / Don't save / Cancel. Save runs the
// program's own save commands with their own dialogs; a save that did not happen (its dialog
// cancelled, a write that failed) counts as Cancel: the command that asked does nothing.
// Before another show or another folder ends a running live set: Switch output off or Cancel.
#include "editor/core/Globals.h"
#include "editor/core/ShowData.h"
#include "editor/library/FigureSavedState.h"
#include "editor/media/LasershowStartModul.h"
#include "editor/playback/OutputSwitching.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/Startup.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "editor/shows/Sequence.h"
#include "editor/shows/ShowGlobals.h"
#include "editor/shows/ShowParts.h"
#include "platform/diag/DebugLog.h"
#include "platform/forms/Dialogs.h"

#include <string>
#include <vector>

namespace {

constexpr int kTextFigurenUngesichert = 1360, kTextShowUngesichert = 1361, kTextVorDemBeenden = 1362;
constexpr int kTextSpeichern = 1363, kTextNichtSpeichern = 1364, kTextAbbrechen = 1365, kTextBeenden = 1366;
constexpr int kTextLiveSetLaeuft = 1432, kTextLiveSetShowLaden = 1433, kTextLiveSetNeueShow = 1434,
              kTextLiveSetPlaylist = 1435, kTextLiveSetAusschalten = 1436, kTextLiveSetTitel = 1437,
              kTextLiveSetOrdnerwechsel = 1320;

// The question's last line and its title, by what the command is about to do.
struct Anlasstexte {
    int frage, titel;
};
Anlasstexte Texte(FrmHaupt::Anlass a) {
    switch (a) {
    case FrmHaupt::Anlass::ShowLaden:
    case FrmHaupt::Anlass::PlaylistTitel: return {1770, 1771};
    case FrmHaupt::Anlass::NeueShow: return {1772, 1773};
    case FrmHaupt::Anlass::Ordnerwechsel: return {1774, 1775};
    case FrmHaupt::Anlass::NeuLesen: return {1776, 1777};
    case FrmHaupt::Anlass::FigurErsetzen: return {1412, 1413};
    case FrmHaupt::Anlass::Beenden: break;
    }
    return {kTextVorDemBeenden, kTextBeenden};
}

std::string BeendenText(int n) { return MessageTable(Sprache, n); }

} // namespace

int FrmHaupt::UngesichertFragen(const std::string& was, Anlass anlass) {
    frmStartFenster.HideForMessage();
    const Anlasstexte t = Texte(anlass);
    return rt::MsgBox(was + "\r\n\r\n" + BeendenText(t.frage), rt::vbYesNoCancel + rt::vbQuestion, BeendenText(t.titel),
                      {BeendenText(kTextSpeichern), BeendenText(kTextNichtSpeichern), BeendenText(kTextAbbrechen)});
}

std::string FrmHaupt::FigurEintragName(int16_t n) {
    return n >= 0 && n < lstFiguren.ListCount() ? lstFiguren.List(n) : "***Figur 0***";
}

// No track takes the figure for it: a live set goes on playing what it played, and the editor
// keeps its figure. The button's own guard is left out: the question may come from inside a
// save (the library read again after it), whose button is still down.
bool FrmHaupt::FigurSichern(int16_t n) {
    int16_t bekannt = -1;
    FigurSpeichern(bekannt, "", n);
    return !FigurStand::Geaendert(n);
}

bool FrmHaupt::UngesichertesSichern() { return UngesichertesSichern(Anlass::Beenden, true, true); }

bool FrmHaupt::UngesichertesSichern(Anlass anlass, bool Figuren, bool Events, int16_t OhneFigur) {
    std::vector<int16_t> figuren;
    if (Figuren)
        for (int16_t n : FigurStand::GeaenderteFiguren())
            if (n != OhneFigur) figuren.push_back(n);
    if (!figuren.empty()) {
        std::string was = BeendenText(kTextFigurenUngesichert);
        for (int16_t n : figuren) was += "\r\n    " + FigurEintragName(n);
        const int antwort = UngesichertFragen(was, anlass);
        if (antwort == rt::vbCancel) return false;
        if (antwort == rt::vbYes) {
            // Falling order puts the working figure (slot 0) last: saving it as a new file
            // reads the library anew, which would replace the other figures by their files.
            for (auto it = figuren.rbegin(); it != figuren.rend(); ++it)
                if (FigurStand::Geaendert(*it) && !FigurSichern(*it)) return false;
        }
    }
    if (Events && SequenceGeaendert()) {
        std::string was = BeendenText(kTextShowUngesichert);
        if (!ShowDateiName.empty() && ShowDateiName != kShowNichtVergeben) was += "\r\n    " + ShowDateiName;
        const int antwort = UngesichertFragen(was, anlass);
        if (antwort == rt::vbCancel) return false;
        if (antwort == rt::vbYes) {
            frmSequenzer.mnuShowSpeichern_Click();
            if (SequenceGeaendert()) return false;
        }
    }
    return true;
}

bool FrmHaupt::LiveSetLaeuft() {
    return ausgabe::LaeuftEindeutig() && (!TimelineSpielt || LasershowStartModul::ZeitleisteUnterLaufenderAusgabe);
}

bool FrmHaupt::LiveSetFragen(Anlass anlass) {
    if (!LiveSetLaeuft()) return true;
    int was = kTextLiveSetNeueShow;
    if (anlass == Anlass::ShowLaden) was = kTextLiveSetShowLaden;
    if (anlass == Anlass::PlaylistTitel) was = kTextLiveSetPlaylist;
    if (anlass == Anlass::Ordnerwechsel) was = kTextLiveSetOrdnerwechsel;
    frmStartFenster.HideForMessage();
    diag::Log("Question before a command ends the running live set: " + BeendenText(was));
    // Cancel is the default: a Return meant for the window behind, like Esc, keeps the set.
    const int antwort = rt::MsgBox(BeendenText(kTextLiveSetLaeuft) + "\r\n\r\n" + BeendenText(was),
                                   rt::vbOKCancel + rt::vbExclamation + rt::vbDefaultButton2,
                                   BeendenText(kTextLiveSetTitel),
                                   {BeendenText(kTextLiveSetAusschalten), BeendenText(kTextAbbrechen)});
    return antwort == rt::vbOK;
}

void FrmHaupt::LiveSetBeenden() {
    if (!ausgabe::Laeuft()) return;
    diag::Log("Live set ended: laser output switched off before the show changes");
    cmdStop_Click();
}

void FrmHaupt::mnuEnd_Click() {
    if (ProgrammStartLaeuft || UngesichertesSichern()) Unload();
}
