// The timeline window's tools on a show folder as a whole: the clean-up of unused files, the
// merge of two key lists, the shift of the key assignment by banks, and a show from an ILDA
// file.
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ProgressWindow.h"
#include "editor/core/ShowData.h"
#include "editor/library/ColourTables.h"
#include "editor/library/IldaGlobals.h"
#include "editor/library/frmIcons.h"
#include "editor/live/KeyHandlers.h"
#include "editor/live/LiveValues.h"
#include "editor/live/TrackEvents.h"
#include "editor/live/frmLive.h"
#include "editor/media/MediaData.h"
#include "editor/media/clsDShowControl.h"
#include "editor/options/formOptionen.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shows/Sequence.h"
#include "editor/shows/ShowGlobals.h"
#include "editor/shows/ShowParts.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/FileSystem.h"
#include "platform/vb/Files.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>
#include <vector>

// Tidies a show folder, merges two key lists, moves the key assignment by whole banks and builds a
// show around an imported ILDA file. What ties these together is the key slot: an event in
// Sequence or in a show part names a slot, and KeyFigur leads from the slot to the library entry.
// The clean-up follows that chain to learn which figure files are in use, and the shift has to
// move both ends of it. The merge works purely on files, while the ILDA command runs other
// windows' commands in a fixed order and stops when a step reports a cancel through a global flag.
bool ShowAusIldaWeiter = false;
// Reset at the start of each load run and set when the load finds that the media file named by the
// show is missing.
bool MedienDateiFehlt = false;
// Read once the modal options window has closed: true makes ShowLaden run the load again. It is
// put back to false in the same step, so one chosen file causes one more run.
bool ShowNeuLaden = false;

namespace {

constexpr int kMeldungGeloescht = 1005;
constexpr int kFrageAlleSpeichern = 1284;
constexpr int kMeldungNichtGespeichert = 1285;
constexpr int kFrageFarbtabelle = 403;
constexpr int kMeldungIldaShowFertig = 405;
constexpr int kFrageBildrate = 406;
// Our own: the clean-up asks before it deletes, and reports what it could not delete.
constexpr int kFrageAufraeumen = 1858;
constexpr int kMeldungNichtGeloescht = 1859;

// Slots run from 0 to 3250. The 13 banks of 250 cover 0 to 3249, so slot 3250 lies outside the
// banks and a shift of KeyFigur does not take it as a source.
constexpr long kLetzterSlot = 3250;
constexpr int kSlotsProBank = 250;
constexpr int kLetzteTastenbank = 12;
constexpr uint8_t kArtDruck = 143;
// Marks a slot without a figure in a key list file. The comparison is exact, so line ends must be
// stripped before it.
constexpr const char* kKeineZuordnung = "####";

bool EnthaeltText(const std::string& name, const std::string& teil) { return name.find(teil) != std::string::npos; }

// The library entry a press of key slot Taste plays (0 when none or a test picture).
long BenutzterEintrag(int16_t Taste) {
    // The last test guards the array itself, which may be shorter than the slot range.
    if (Taste < 0 || Taste > kLetzterSlot || Taste > KeyFigur.UBound()) return 0;
    return KeyFigur(Taste);
}

// The bounds stand before EintragsArt(n) is read, and a true result also promises that
// Showparts(n) may be indexed.
bool IstShowpartEintrag(long n) {
    return n >= EintragsArt.LBound() && n <= EintragsArt.UBound() && EintragsArt(n) == 1 && n >= Showparts.LBound() &&
           n <= Showparts.UBound();
}

// Every library entry the timeline plays, directly or through show parts (each show part
// scanned once, also when show parts press each other's keys).
std::vector<long> BenutzteEintraege() {
    // Two lists: benutzt holds the result, zuScannen the show parts whose own events still have to
    // be followed.
    std::vector<long> benutzt, zuScannen;
    auto pruefen = [&](const SequenceEvent& e) {
        if (e.Art != kArtDruck) return;
        const long n = BenutzterEintrag(e.Taste);
        // The search in benutzt does more than avoid duplicates: two show parts that press each
        // other's keys would otherwise be queued without end.
        if (n < 1 || std::find(benutzt.begin(), benutzt.end(), n) != benutzt.end()) return;
        benutzt.push_back(n);
        if (IstShowpartEintrag(n)) zuScannen.push_back(n);
    };
    const long letzter = Sequence.UBound();
    for (long i = Sequence.LBound(); i <= letzter; ++i) {
        pruefen(Sequence(i));
        // The total is one above the last index, so the bar stays just short of full (99 of 100)
        // and an array holding only index 0 does not divide by zero.
        Modul_Global::FortschrittAnzeigen(static_cast<double>(i), static_cast<double>(letzter) + 1);
    }
    // An index and a fresh size() on each pass are needed, because pruefen may append to zuScannen
    // while the loop runs; iterators would become invalid.
    for (std::size_t k = 0; k < zuScannen.size(); ++k) {
        const vb::VBArray<SequenceEvent>& ev = Showparts(zuScannen[k]).Events;
        for (long i = ev.LBound(); i <= ev.UBound(); ++i) pruefen(ev(i));
    }
    return benutzt;
}

// The names of the files of Ordner matching Muster (normal files only, as listed).
std::vector<std::string> OrdnerDateien(const std::string& Ordner, const std::string& Muster) {
    std::vector<std::string> namen;
    // Dir with a pattern starts a listing and Dir without one continues it. The names are
    // collected completely first, so that nothing done with them disturbs the running listing.
    for (std::string n = vb::Dir(Ordner + Muster); !n.empty(); n = vb::Dir()) namen.push_back(n);
    return namen;
}

// The first 3251 lines of a key list; lines the file does not have read as "####".
std::vector<std::string> KeyListeLesen(const std::string& Pfad) {
    std::vector<std::string> zeilen;
    const std::string text = vb::ReadWholeFile(Pfad);
    std::size_t pos = 0;
    while (pos < text.size() && zeilen.size() <= static_cast<std::size_t>(kLetzterSlot)) {
        std::size_t ende = text.find('\n', pos);
        // The last line may lack its line feed; it then reaches to the end of the text.
        if (ende == std::string::npos) ende = text.size();
        std::string zeile = text.substr(pos, ende - pos);
        if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
        zeilen.push_back(std::move(zeile));
        pos = ende + 1;
    }
    // Pads short files, so that every list has the same length and the merge can use one index for
    // both.
    zeilen.resize(static_cast<std::size_t>(kLetzterSlot) + 1, kKeineZuordnung);
    return zeilen;
}

std::string KeyListeWaehlen(FrmSequenzer& f, const std::string& Titel, bool Speichern) {
    // Emptied first, so a name left from an earlier dialog is not taken for a choice. The callers
    // stop on an empty name.
    f.dlgDatei.SetFileName("");
    f.dlgDatei.SetFilter(MessageTable(Sprache, 1744));
    f.dlgDatei.SetDialogTitle(Titel);
    if (Speichern)
        f.dlgDatei.ShowSave();
    else
        f.dlgDatei.ShowOpen();
    return f.dlgDatei.FileName();
}

// A whole number of banks from the input box's answer; 0 for anything else or beyond 12.
int BankVerschiebungLesen(const std::string& Antwort) {
    const std::string t = vb::Trim(Antwort);
    int n = 0;
    const char* anfang = t.data();
    // from_chars reads a minus sign but no plus sign, so a leading "+" is stepped over.
    if (!t.empty() && t[0] == '+') ++anfang;
    const auto [ende, fehler] = std::from_chars(anfang, t.data() + t.size(), n);
    // The whole answer must be used up: "2" gives 2, while "2.5", "2 banks" and an empty answer
    // give 0.
    if (fehler != std::errc() || ende != t.data() + t.size()) return 0;
    if (n < -kLetzteTastenbank || n > kLetzteTastenbank) return 0;
    return n;
}

// A figure key lane: 19 × t + 1 for the tracks 0 … 47.
bool IstFigurSpur(int16_t Spur) { return Spur >= 1 && Spur <= 19 * 47 + 1 && (Spur - 1) % 19 == 0; }

// Moves the key slot of a figure-lane event by d; a slot that would leave 0 … 3250 stays.
void TasteVerschieben(SequenceEvent& e, int d) {
    if (!IstFigurSpur(e.Spur)) return;
    // Added as int, so the range test sees the true sum before it is narrowed to int16_t. With d =
    // 250, slot 100 becomes 350, while slot 3100 would be 3350 and stays.
    const int neu = e.Taste + d;
    if (neu < 0 || neu > kLetzterSlot) return;
    e.Taste = static_cast<int16_t>(neu);
}

void AufraeumenNeuLaden() {
    Modul_Global::FortschrittAnzeigen(5, 5);
    Modul_Global::Warte(2000);
    frmHaupt.cmdReload_Click();
}

} // namespace

// Decides by text found anywhere in the name, with case observed: "a.mp3.bak" counts as belonging,
// "a.Mp3" does not. For the show "Demo", "Demo.seq" belongs and "Demo2.seq" does not. Figure and
// show part files always pass here; whether they are in use is judged by the caller.
bool FrmSequenzer::DateiGehoertZurShow(const std::string& Dateiname) const {
    static const char* const feste[] = {".avi", ".asf", ".mpg", ".mpeg", ".wmv", ".divx", ".dat", ".mpx", ".mp3",
                                        ".wav", ".WAV", ".MP3", ".qdb", ".prt", ".dmx", ".ord", ".WavData",
                                        "[INFO].txt", ".map", ".Mapping", ".mapping", "Key.ord"};
    for (const char* t : feste)
        if (EnthaeltText(Dateiname, t)) return true;
    for (const char* t : {".info", ".shw", ".seq", ".qdp"})
        if (EnthaeltText(Dateiname, ShowDateiName + t)) return true;
    // Ends the search before the remaining endings are tried, so the picture named after the show
    // does not count as belonging.
    if (EnthaeltText(Dateiname, ShowDateiName + ".bmp")) return false;
    for (const char* t : {".Laser_ini", ".live"})
        if (EnthaeltText(Dateiname, ShowDateiName + t)) return true;
    return EnthaeltText(Dateiname, ".pll");
}

// Works in two stages: first the names to delete are gathered, then they are shown and deleted
// after a yes. With nothing to delete the question is left out, but the reload and the result
// message still follow.
void FrmSequenzer::mnuDelUnbenutzeFiguren_Click() {
    // Without a show there is no show folder: an empty folder would mean the working folder.
    if (ShowOrdner.empty()) return;
    Modul_Global::DissableForms();
    // The windows come back on every way out.
    struct Freigabe {
        ~Freigabe() { Modul_Global::EnableForms(); }
    } freigabe;
    Modul_Global::FortschrittAnzeigen(1, 5);

    std::vector<std::string> benutzteNamen;
    // Entry numbers become list texts here, because the folder listing below is compared by file
    // name. Numbers past the end of the list are dropped.
    for (long n : BenutzteEintraege())
        if (n < frmHaupt.lstFiguren.ListCount()) benutzteNamen.push_back(frmHaupt.lstFiguren.List(static_cast<int>(n)));
    auto benutzt = [&](const std::string& name) {
        return std::find(benutzteNamen.begin(), benutzteNamen.end(), name) != benutzteNamen.end();
    };
    Modul_Global::FortschrittAnzeigen(3, 5);

    // Everything to delete is known before the question; the show's own media stays whatever
    // its name is.
    std::vector<std::string> loeschen;
    auto vormerken = [&](const std::string& name) {
        // Needed for media whose ending DateiGehoertZurShow does not know.
        if (!::SoundName.empty() && name == ::SoundName) return;
        if (std::find(loeschen.begin(), loeschen.end(), name) == loeschen.end()) loeschen.push_back(name);
    };
    for (const char* muster : {"*.qdb", "*.prt"})
        for (const std::string& name : OrdnerDateien(ShowOrdner, muster))
            if (!benutzt(name)) vormerken(name);
    Modul_Global::FortschrittAnzeigen(4, 5);
    for (const std::string& name : OrdnerDateien(ShowOrdner, "*.*"))
        if (!DateiGehoertZurShow(name)) vormerken(name);

    if (!loeschen.empty()) {
        // The count first; language texts cannot begin with a blank, so the code puts it.
        std::string frage =
            vb::CStr(static_cast<int64_t>(loeschen.size())) + " " + MessageTable(Sprache, kFrageAufraeumen);
        for (const std::string& name : loeschen) frage += "\r\n" + name;
        // "No" is the default button, so pressing Enter at once deletes nothing.
        if (rt::MsgBox(frage, rt::vbYesNo | rt::vbDefaultButton2) != rt::vbYes) {
            Modul_Global::FortschrittAnzeigen(1, 1);
            return;
        }
    }
    long geloescht = 0;
    std::vector<std::string> fehlgeschlagen;
    for (const std::string& name : loeschen) {
        // Caught for each file, so one that cannot be deleted does not keep the rest from being
        // tried.
        try {
            vb::Kill(ShowOrdner + name);
            ++geloescht;
        } catch (const vb::VbError&) {
            fehlgeschlagen.push_back(name);
        }
    }
    AufraeumenNeuLaden();
    rt::MsgBox(vb::CStr(static_cast<int64_t>(geloescht)) + " " + MessageTable(Sprache, kMeldungGeloescht) + " " +
               ShowDateiName);
    if (!fehlgeschlagen.empty()) {
        std::string text = MessageTable(Sprache, kMeldungNichtGeloescht);
        for (const std::string& name : fehlgeschlagen) text += "\r\n" + name;
        rt::MsgBox(text);
    }
}

// The first list has priority and the second fills its gaps: "####" and "a.qdb" give "a.qdb", two
// names give the first. Both files are fully read before the target is opened, so the target may
// be one of them. A cancel in any of the three dialogs leaves the disk untouched.
void FrmSequenzer::mnuMergeTwoKeyOrdFiles_Click() {
    const std::string eins = KeyListeWaehlen(*this, MessageTable(Sprache, 1745), false);
    if (eins.empty()) return;
    const std::vector<std::string> a = KeyListeLesen(eins);
    const std::string zwei = KeyListeWaehlen(*this, MessageTable(Sprache, 1746), false);
    if (zwei.empty()) return;
    const std::vector<std::string> b = KeyListeLesen(zwei);
    const std::string ziel = KeyListeWaehlen(*this, "Save merged keyboard assigment for new show", true);
    if (ziel.empty()) return;
    std::string text;
    for (std::size_t i = 0; i < a.size(); ++i) {
        text += a[i] != kKeineZuordnung ? a[i] : b[i] != kKeineZuordnung ? b[i] : std::string(kKeineZuordnung);
        text += "\r\n";
    }
    vb::File f;
    // Written as a replacement, like the show file, so a failed write keeps the old list.
    f.OpenReplacing(ziel, vb::OpenMode::Binary);
    f.WriteText(text);
    f.Close();
}

void FrmSequenzer::mnuShiftKeyAssignment_Click() {
    if (rt::MsgBox("Please Read Textfile 'How_to_merge_2_or_more_Shows.txt' in Programmfolder", rt::vbOKCancel) ==
        rt::vbCancel)
        return;
    const int n = BankVerschiebungLesen(rt::InputBox("How many F-Pages should the keyassignement be shiftet", "", "1"));
    // Covers a cancelled box, an unreadable answer and a shift beyond 12 banks alike.
    if (n == 0) return;
    const int d = n * kSlotsProBank;
    // Moves bank j by d slots and clears the slots it came from. Offset 32 of each bank is neither
    // moved nor cleared.
    auto verschieben = [d](int j) {
        for (int k = 0; k < kSlotsProBank; ++k) {
            if (k == 32) continue;
            const long von = static_cast<long>(j) * kSlotsProBank + k;
            KeyFigur(von + d) = KeyFigur(von);
            KeyFigur(von) = 0;
        }
    };
    // The order keeps a bank from being overwritten before it has moved. For n = 2 it goes 10 to
    // 12, 9 to 11, down to 0 to 2; for n = -2 it goes 2 to 0 up to 12 to 10. What stood in the
    // banks at the far end is replaced.
    if (n > 0)
        for (int j = kLetzteTastenbank - n; j >= 0; --j) verschieben(j);
    else
        for (int j = -n; j <= kLetzteTastenbank; ++j) verschieben(j);
    frmLive.Refresh_LiveShift_F_Taste();
    // The events must follow the figures, in the timeline and in the show parts, or they would
    // press the slots' former numbers.
    for (long i = Sequence.LBound(); i <= Sequence.UBound(); ++i) TasteVerschieben(Sequence(i), d);
    for (long s = Showparts.LBound(); s <= Showparts.UBound(); ++s) {
        vb::VBArray<SequenceEvent>& ev = Showparts(s).Events;
        for (long i = ev.LBound(); i <= ev.UBound(); ++i) TasteVerschieben(ev(i), d);
    }
    // The shift is already done in memory; "No" only leaves the files as they were.
    if (rt::MsgBox(MessageTable(Sprache, kFrageAlleSpeichern), rt::vbYesNo) == rt::vbYes) {
        mnuShowSpeichern_Click();
        frmHaupt.cmdOpt_Click(4);
        frmHaupt.cmdSaveKeyList_Click();
        rt::MsgBox("done");
    } else {
        rt::MsgBox(MessageTable(Sprache, kMeldungNichtGespeichert));
    }
}

void FrmSequenzer::mnuShowAusIldaErstellen_Click() { Modul_Global::ShowAusIldaErstellen(); }

namespace Modul_Global {

void ShowAusIldaErstellen() {
    FrmSequenzer& f = frmSequenzer;
    // A new show: unsaved events and figures are asked about once, for the whole command.
    if (!f.VorDemShowWechsel("")) return;
    FrmSequenzer::UngesichertGeklaertKlammer geklaert(f);
    // Set before ShowErstellen, since a false value afterwards is the sign to stop.
    ShowAusIldaWeiter = true;
    SequenceLeeren();
    ShowDateiName.clear();
    ::SoundName.clear();
    WavePeaks.ReDim(0, 0);
    Sequence.ReDim(0, 0);
    ShowMedienPlayer.DS_Stop();
    formOptionen.ShowErstellen();
    if (!ShowAusIldaWeiter) return;

    f.cmdNeuZeichnen_MouseUp(rt::vbRightButton, 0, 0, 0);
    FortschrittAnzeigen(1, 1, "Ilda importieren");
    Warte(500);
    rt::DoEvents();

    // Set to true before the import and tested after it: false ends the command with the new show
    // still empty.
    DateiAuswahlOk = true;
    {
        // The question below takes the place of the import's note on the colour table.
        IldaImportFuerShow = true;
        // The inner block clears this flag as soon as the import returns, also when it throws.
        struct Ende {
            ~Ende() { IldaImportFuerShow = false; }
        } ende;
        frmHaupt.cmdImportIlda_Click();
    }
    if (!DateiAuswahlOk) {
        FortschrittAnzeigen(1, 1, "Ilda importieren");
        return;
    }
    Tracks(EditorSpur).Figur = 0;
    // Asked only for a file without true colours. "No" goes on with the present table, "Cancel"
    // ends the command.
    if (!IldaEchtfarbenGeladen) {
        const int a = rt::MsgBox(MessageTable(Sprache, kFrageFarbtabelle), rt::vbYesNoCancel);
        if (a == rt::vbCancel) return;
        if (a == rt::vbYes) FremdFarbtabelleInKraft();
    }
    rt::DoEvents();
    // No show length (no media) proposes no rate rather than dividing by zero.
    std::string vorschlag;
    // ShowLaenge is in milliseconds: an upper frame index of 3000 and a length of 120000 propose
    // 3000 / 120 = 25.
    if (ShowLaenge > 0)
        vorschlag = vb::CStr(static_cast<double>(Figures(0).Frames.UBound()) / (ShowLaenge / 1000.0));
    // Val knows only the point as decimal sign, so "12,5" is turned into "12.5" first.
    const double rate = vb::Val(vb::Replace(rt::InputBox(MessageTable(Sprache, kFrageBildrate), "", vorschlag), ",", "."));
    // A cancelled box or a text without a number reads as 0, which would be a division by zero in
    // the next line. A rate of 25 gives 2000 there.
    if (rate == 0) return;
    Figures(0).Params(400) = 50000.0 / rate;
    Figures(0).Params(396) = 0;
    Figures(0).Params(395) = 1;

    f.mnuShowSpeichern_Click();
    FortschrittAnzeigen(2, 4, "Figur Speichern");
    Warte(500);
    int16_t bekannt = -1;
    frmHaupt.FigurSpeichern(bekannt, ShowOrdner + ShowDateiName + ".qdb");
    rt::DoEvents();
    int16_t eins = 1;
    frmIcons.picIcon_Pseudo_Click(eins);

    // The key press is made by code and no release follows it here, so releases are ignored for
    // its duration and the user's setting is put back afterwards.
    const bool loesenVorher = TasteLoesenIgnorieren;
    TasteLoesenIgnorieren = true;
    TastenZuordnungAktiv = true;
    // The event appended below plays this same slot 49, so the two numbers have to agree.
    TasteGedrueckt(49, 0);
    TasteLoesenIgnorieren = loesenVorher;

    rt::DoEvents();
    Warte(50);
    rt::DoEvents();
    // Appends behind the last event; with only index 0 present the new event gets index 1.
    const long n = Sequence.UBound() + 1;
    Sequence.ReDimPreserve(0, n);
    Sequence(n) = SequenceEvent{1.0, 0, 1, kArtDruck, 49, 49};
    // Runs after the append, so that the new event is included, and before the save that writes
    // the events.
    f.Sequenz_EventOffTime_Ermitteln();
    rt::DoEvents();

    FortschrittAnzeigen(3, 4, "Show speichern");
    Warte(500);
    // A second save is needed: the first one ran before the event existed.
    f.mnuShowSpeichern_Click();
    f.cmdNeuZeichnen_MouseUp(rt::vbRightButton, 0, 0, 0);
    FortschrittAnzeigen(4, 4);
    Warte(500);
    rt::MsgBox(MessageTable(Sprache, kMeldungIldaShowFertig));
}

} // namespace Modul_Global
