// The library scan: the show folder's figures, show parts, icons, key assignments and DMX
// macros, (re)loaded from the folder lstDir shows.
#include "editor/canvas/PointSelection.h"
#include "editor/core/DebugLog.h"
#include "editor/core/Freigabe.h"
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ProgressWindow.h"
#include "editor/core/ShowData.h"
#include "editor/dmx/DmxMacros.h"
#include "editor/dmx/frmDMX.h"
#include "editor/library/FigureSavedState.h"
#include "editor/library/LibraryScan.h"
#include "editor/library/frmIcons.h"
#include "editor/library/frmTestbild.h"
#include "editor/live/KeyBanks.h"
#include "editor/live/LiveKeys.h"
#include "editor/live/frmLive.h"
#include "editor/media/clsDShowControl.h"
#include "editor/options/formOptionen.h"
#include "editor/playback/OutputSwitching.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/Startup.h"
#include "editor/shell/frmStartFenster.h"
#include "editor/shows/Sequence.h"
#include "editor/shows/ShowParts.h"
#include "platform/forms/App.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/FileLists.h"
#include "platform/vb/FileSystem.h"
#include "platform/vb/Files.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/Strings.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

const char* const kLeer = "####";
const char* const kFigur0 = "***Figur 0***";
constexpr long kTastenProBank = 250;
constexpr int kLetzteBank = 12;
constexpr long kLetzteSpur = 47;

bool EndetMitTrenner(const std::string& s) { return !s.empty() && (s.back() == '\\' || s.back() == '/'); }

// Whether the folder lists a file of exactly this name (letter case included); a name that
// differs only in case does not count, even beside the exact one.
bool ExakterName(const std::string& Ordner, const std::string& Name) {
    for (std::string n = vb::Dir(Ordner + Name); !n.empty(); n = vb::Dir())
        if (n == Name) return true;
    return false;
}

// Error 75 on one of the key files: its own box, then the scan goes on with the next file.
// Other errors go to the scan's trap.
template <class F>
void MitZugriffsfehlerBox(const std::string& Datei, F&& lesen) {
    try {
        lesen();
    } catch (const vb::VbError& e) {
        if (e.Number() != vb::ErrPathFileAccess) throw;
        frmStartFenster.HideForMessage();
        rt::MsgBox("Fehler # " + vb::Str(static_cast<int64_t>(e.Number())) +
                   " 75. frmHaupt, Sub lstDir_Gewechselt     Fehler beim zugriff auf Datei: " + Datei);
    }
}

// The names in `Ordner` matching `Muster`, each spelled without umlauts on disk (see
// below), into DateiListe 1 … m (element 1 exists even when nothing was found). `Ohne`
// names are left out (compared with case).
void DateienSammeln(const std::string& Ordner, const std::string& Muster, double WarteMs,
                    const std::vector<std::string>& Ohne = {}) {
    std::vector<std::string> namen;
    for (std::string n = vb::Dir(Ordner + Muster); !n.empty(); n = vb::Dir()) {
        bool weglassen = false;
        for (const std::string& o : Ohne) weglassen = weglassen || n == o;
        if (!weglassen) namen.push_back(n);
    }
    DateiListe.ReDim(1, std::max<long>(1, static_cast<long>(namen.size())));
    long i = 1;
    for (std::string& name : namen) {
        const std::string neu = Modul_Global::PfadPruefen(name);
        if (neu != name) {
            // The spelled-out name must not overwrite another file: then the file keeps its
            // name (and stays listed under it).
            if (!vb::Dir(Ordner + neu).empty() || Modul_Global::DateiExistiert(Ordner + neu)) {
                if (LogDateiNr != 0)
                    WriteTimedLogLine("Datei nicht umbenannt, " + neu + " existiert bereits: " + Ordner + name, 19);
            } else {
                vb::FileCopy(Ordner + name, Ordner + neu);
                Modul_Global::Warte(WarteMs);
                vb::Kill(Ordner + name);
                name = neu;
            }
        }
        DateiListe(i++) = name;
    }
}

// One mapping file read into its table, only at its exact size; another size leaves the
// table as it was.
void MappingLesen(const std::string& Pfad, vb::VBArray2<uint8_t>& Tabelle, long Werte) {
    const std::string bytes = vb::ReadWholeFile(Pfad);
    if (static_cast<long>(bytes.size()) != Werte * (kLetzteBank + 1)) {
        if (LogDateiNr != 0) WriteTimedLogLine("Zuordnungsdatei hat die falsche Groesse, nicht gelesen: " + Pfad, 19);
        return;
    }
    for (long v = 0; v < Werte; ++v)
        for (long b = 0; b <= kLetzteBank; ++b)
            Tabelle(b, v) = static_cast<uint8_t>(bytes[static_cast<std::size_t>(v * (kLetzteBank + 1) + b)]);
}

// DMX.ord into KeyMakro: one line per slot naming a macro list entry (the last equal entry
// wins); a line naming none is kept beside the table for the next save. True when a line
// was respelled and the list must be written again.
bool MakroListeLesen(const std::string& Datei) {
    const rt::ListBox& liste = frmDMX.lstDMXMakro;
    return Modul_Global::PfadListeLesen(Datei, KeyMakro.UBound(), kLeer, [&](long von, long bis, std::string_view zeile) {
        if (zeile == kLeer) return;
        bool gefunden = false;
        for (int u = 0; u < liste.ListCount(); ++u)
            if (liste.List(u) == zeile) {
                gefunden = true;
                for (long z = von; z <= bis; ++z) KeyMakro(z) = static_cast<int16_t>(u);
            }
        if (!gefunden)
            for (long z = von; z <= bis; ++z) KeyMakroGelesen.Unbekannt[z] = std::string(zeile);
    });
}

// A new show: live keys to their new-show values, the DMX key table and the frame clipboard
// emptied, the live window's space key pressed and released.
void NeueShowVorbereiten() {
    for (LiveKeySlot& slot : LiveKeys.Slots) NeueLiveTasteWerte(slot);
    LiveKeys.Name.clear();
    LiveKeys.Ordner.clear();
    Dmx2Tasten.Clear();
    FrameZwischenablage.ReDim(0, 0);
    FrameZwischenablage(0).Punkte.ReDim(0, MarkiertePunkte.Count() > 0 ? MarkiertePunkte(MarkiertePunkte.LBound()) : 0);
    frmHaupt.mnuFramesDazuAddieren.SetEnabled(false);
    frmHaupt.mnuFramesEinfuegen.SetEnabled(false);
    frmLive.PicTaste_MouseDown(32, 0, 0, 0, 0);
    frmLive.PicTaste_MouseUp(32, 0, 0, 0, 0);
}

// The tables emptied down to the working figure and the test pictures.
void TabellenLeeren() {
    KeyFigur.ReDim(0, kKeyFigurObergrenze);
    // Until the macro keys of this folder are read, the table is no folder's: a scan that
    // ends early must not let the old folder's keys be saved over this folder's list.
    KeyMakroGelesen = KeyMakroHerkunft{};
    Figures.ReDimPreserve(Figures.LBound(), 0);
    Figure& f0 = Figures(0);
    f0.Frames.ReDimPreserve(0, 0);
    f0.Frames(0).Punkte.ReDimPreserve(0, 0);
    Showparts.ReDim(-1, 0);
    Showparts(-1) = LeererShowpart();
    Showparts(0) = LeererShowpart();
    EintragsArt.ReDim(FigurenUntergrenze, 0);
    formOptionen.cmdNewAudio.SetEnabled(false);
    for (long t = 0; t <= kLetzteSpur; ++t) {
        Tracks(t).Figur = -1;
        TrackShowparts(t) = TrackShowpart{-1, 0.0};
        ShowpartPosition(t) = 0;
    }
}

// The drive list follows the folder: the first drive whose name holds the folder's drive
// (or whose folder holds the folder) is selected, without starting a scan of its own.
void LaufwerkWaehlen(FrmHaupt& h) {
    const std::string pfad = h.lstDir.Path();
    h.Verzeichnis = vb::Left(pfad, 2);
    const std::vector<rt::DriveEntry>& tabelle = rt::DriveTable();
    for (int i = 0; i < h.lstDrive.ListCount(); ++i) {
        const bool name = vb::InStr(1, vb::LCase(h.lstDrive.List(i)), vb::LCase(h.Verzeichnis)) > 0;
        bool ordner = false;
        if (i < static_cast<int>(tabelle.size())) {
            const std::string& wurzel = tabelle[static_cast<std::size_t>(i)].root;
            ordner = !wurzel.empty() && pfad.compare(0, wurzel.size(), wurzel) == 0;
        }
        if (!name && !ordner) continue;
        h.lstDriveChange = true;
        h.lstDrive.SetListIndex(i);
        rt::DoEvents();
        h.lstDriveChange = false;
        break;
    }
}

} // namespace

void Bibliothek::MakroListeAnfangen() {
    rt::ListBox& liste = frmDMX.lstDMXMakro;
    liste.Clear();
    liste.AddItem("*******Makro 0*********");
    liste.AddItem("*** Laser On  Makro ***", 1);
    liste.AddItem("*** Laser Off Makro ***", 2);
    liste.AddItem(MessageTable(Sprache, 1248));
    frmDMX.DMXMakroAus_Erstellen();
}

namespace {

// True while the folder question is open or its answer is carried out: the folder list's own
// change events then neither ask nor read.
bool OrdnerFrageLaeuft = false;

// The folder a scan of lstDir's folder reads, with its closing separator.
std::string ScanOrdner(const FrmHaupt& h) {
    std::string v = h.lstDir.Path();
    if (!EndetMitTrenner(v)) v += "\\";
    return v;
}

// Whether a scan of lstDir's folder starts a new show, dropping the timeline's events.
bool ScanStartetNeueShow(const FrmHaupt& h) { return ScanOrdner(h) != h.AltesVerzeichnis && !ShowLadenAktiv; }

// The user opened another folder (the folder or drive list, a live show elsewhere): the
// library's unsaved figures, and the show's unsaved events when the folder starts a new show,
// are asked about first, with the old folder shown again meanwhile, so that a save writes
// where the work belongs; a running live set ends only after the user agreed. True: the new
// folder is shown and is to be read. Loads and creations of a show (their commands asked
// before) and the start-up ask nothing.
bool OrdnerwechselFragen(FrmHaupt& h) {
    if (h.lstDriveChange || ShowLadenAktiv || ProgrammStartLaeuft || ProgrammWirdBeendet ||
        frmSequenzer.UngesichertGeklaert)
        return true;
    if (h.AltesVerzeichnis.empty() || h.lstDir.Path() == h.AlterLstDirPfad) return true;
    const bool events = ScanStartetNeueShow(h);
    // Another folder's figures and keys take the set's place: a running live set ends, asked
    // first as another show asks.
    const bool liveSet = ScanOrdner(h) != h.AltesVerzeichnis && h.LiveSetLaeuft();
    if (FigurStand::GeaenderteFiguren().empty() && !(events && SequenceGeaendert()) && !liveSet) return true;

    const std::string neu = h.lstDir.Path();
    std::string alt = h.AltesVerzeichnis;
    if (alt.size() > 1 && alt.back() == '\\') alt.pop_back();
    OrdnerFrageLaeuft = true;
    Freigabe ende(OrdnerFrageLaeuft);
    if (rt::ResumeNext([&] { h.lstDir.SetPath(alt); })) {
        const std::string verzeichnis = h.Verzeichnis;
        LaufwerkWaehlen(h);
        h.Verzeichnis = verzeichnis;
    }
    if (liveSet && !h.LiveSetFragen(FrmHaupt::Anlass::Ordnerwechsel)) return false;
    if (!h.UngesichertesSichern(FrmHaupt::Anlass::Ordnerwechsel, true, events)) return false;
    if (liveSet) h.LiveSetBeenden();
    return rt::ResumeNext([&] { h.lstDir.SetPath(neu); }) && h.lstDir.Path() == neu;
}

} // namespace

namespace {

// What one track plays, with the names of the library entries among it.
struct SpurStand {
    int16_t figur = -1;
    std::string figurName;  // figur a library entry (from 1 on)
    TrackShowpart showpart{-1, 0.0};
    int32_t position = 0;
    std::string showpartName;
};

std::string EintragsName(long n) {
    const rt::ListBox& liste = frmHaupt.lstFiguren;
    return n >= 1 && n < liste.ListCount() ? liste.List(static_cast<int>(n)) : std::string();
}

// The listed entry of that name and kind, -1 when there is none (a figure entry also needs
// its figure: a refused file stays listed without one).
int16_t EintragNamens(const std::string& name, int16_t art) {
    if (name.empty()) return -1;
    const rt::ListBox& liste = frmHaupt.lstFiguren;
    for (int i = 1; i < liste.ListCount(); ++i)
        if (liste.List(i) == name && Bibliothek::Art(i) == art && (art != 0 || i <= Figures.UBound()))
            return static_cast<int16_t>(i);
    return -1;
}

// While output runs: the library list and the icon window show the entry the edited track
// plays, without the list's click taking it onto the track anew.
void EditorspurEintragZeigen() {
    int16_t n = -1;
    if (ausgabe::InGrenzen(Tracks, EditorSpur)) n = Tracks(EditorSpur).Figur;
    if (n < 0 && ausgabe::InGrenzen(TrackShowparts, EditorSpur)) n = TrackShowparts(EditorSpur).Nr;
    if (n < 0) return;
    const bool vorher = ListenKlickSperre;
    ListenKlickSperre = true;
    rt::ResumeNext([&] { frmIcons.picIcon_Pseudo_Click(n); });
    ListenKlickSperre = vorher;
}

// The tracks' figures and show parts, taken before a rebuild of the same folder and put back
// by name once it is read: the set goes on with the same pictures. The flag that keeps passes
// away from the tables is set for the rebuild and restored with them.
class WasSpieltBleibt {
public:
    WasSpieltBleibt(int16_t Gespeichert, const std::string& GespeichertAls)
        : spielt_(ausgabe::LaeuftEindeutig()), editierenVorher_(EditierenAktiv) {
        EditierenAktiv = true;
        if (!spielt_) return;
        for (long t = 0; t <= kLetzteSpur; ++t) {
            SpurStand s;
            if (ausgabe::InGrenzen(Tracks, t)) {
                s.figur = Tracks(t).Figur;
                if (s.figur >= 0 && s.figur == Gespeichert && !GespeichertAls.empty()) s.figurName = GespeichertAls;
                else s.figurName = EintragsName(s.figur);
            }
            if (ausgabe::InGrenzen(TrackShowparts, t)) {
                s.showpart = TrackShowparts(t);
                s.showpartName = EintragsName(s.showpart.Nr);
            }
            if (ausgabe::InGrenzen(ShowpartPosition, t)) s.position = ShowpartPosition(t);
            spuren_.push_back(std::move(s));
        }
    }
    ~WasSpieltBleibt() {
        for (long t = 0; t < static_cast<long>(spuren_.size()); ++t) {
            const SpurStand& s = spuren_[static_cast<std::size_t>(t)];
            if (ausgabe::InGrenzen(Tracks, t)) {
                int16_t f = s.figur;
                // The working figure and the test pictures are no entries; an entry is found
                // again by its name (the saved figure under the name it was saved as).
                if (!s.figurName.empty()) {
                    f = EintragNamens(s.figurName, 0);
                    if (f < 0 && s.figur == 0) f = 0;
                } else if (s.figur >= 1) {
                    f = -1;
                }
                Tracks(t).Figur = f;
            }
            const int16_t teil = EintragNamens(s.showpartName, 1);
            if (ausgabe::InGrenzen(TrackShowparts, t))
                TrackShowparts(t) = teil >= 0 ? TrackShowpart{teil, s.showpart.Start} : TrackShowpart{-1, 0.0};
            if (ausgabe::InGrenzen(ShowpartPosition, t)) ShowpartPosition(t) = teil >= 0 ? s.position : 0;
        }
        EditierenAktiv = editierenVorher_;
        if (!spielt_) return;
        if (LogDateiNr != 0) WriteTimedLogLine("Bibliothek neu gelesen, die Spuren spielen weiter", 19);
        // The canvas and its information show the edited track's figure again, not the
        // empty tables of the scan.
        if (ausgabe::InGrenzen(Tracks, EditorSpur))
            rt::ResumeNext([] { frmHaupt.BildMalen(static_cast<uint8_t>(EditorSpur), false); });
        EditorspurEintragZeigen();
    }
    WasSpieltBleibt(const WasSpieltBleibt&) = delete;
    WasSpieltBleibt& operator=(const WasSpieltBleibt&) = delete;

private:
    bool spielt_;
    bool editierenVorher_;
    std::vector<SpurStand> spuren_;
};

} // namespace

void Bibliothek::NeuLesen(int16_t Gespeichert, const std::string& GespeichertAls) {
    FrmHaupt& h = frmHaupt;
    WasSpieltBleibt bleibt(Gespeichert, GespeichertAls);
    h.lstFiguren.Clear();
    frmIcons.PicIcons_Unload();
    h.lstFiguren.AddItem(kFigur0);
    MakroListeAnfangen();
    h.AlterLstDirPfad.clear();
    bool beibehalten = true;
    h.lstDir_Gewechselt(beibehalten);
}

bool Bibliothek::SpieltGerade(long n) {
    if (n < 1 || !ausgabe::LaeuftEindeutig()) return false;
    for (long t = 0; t <= kLetzteSpur; ++t)
        if ((ausgabe::InGrenzen(Tracks, t) && Tracks(t).Figur == n) || (ausgabe::InGrenzen(TrackShowparts, t) && TrackShowparts(t).Nr == n))
            return true;
    return false;
}

void Bibliothek::VorDemLesenWarten(double) {
    // No pause: a save here puts its file in place by a rename before the folder is read, so
    // the listing holds it at once. A pause would keep the windows greyed after the dialog has
    // closed and swallow the user's next click (or stand a running show still).
}

void Bibliothek::NachDemSpeichernWaehlen(int16_t Eintrag) {
    if (!ausgabe::LaeuftEindeutig()) {
        frmIcons.picIcon_Pseudo_Click(Eintrag);
        return;
    }
    EditorspurEintragZeigen();
}

bool Bibliothek::LiveShowBehalten = false;

void FrmHaupt::lstDir_Change() {
    if (OrdnerFrageLaeuft) return;
    if (!OrdnerwechselFragen(*this)) return;
    bool beibehalten = Bibliothek::LiveShowBehalten;
    lstDir_Gewechselt(beibehalten);
}

bool FrmHaupt::VorDemNeuLesen(int16_t OhneFigur) {
    if (ProgrammStartLaeuft || ProgrammWirdBeendet || frmSequenzer.UngesichertGeklaert) return true;
    return UngesichertesSichern(Anlass::NeuLesen, true, ScanStartetNeueShow(*this), OhneFigur);
}

void FrmHaupt::lstDrive_Change() {
    if (lstDriveChange) return;
    try {
        lstDir.SetPath(lstDrive.DriveRoot());
    } catch (const vb::VbError& e) {
        // A drive that is not ready (here: whose folder cannot be reached) keeps the folder;
        // other errors change nothing either.
        if (e.Number() != vb::ErrDeviceUnavailable && e.Number() != vb::ErrPathNotFound) return;
        frmStartFenster.HideForMessage();
        rt::MsgBox(MessageTable(Sprache, 85));
    }
}

void FrmHaupt::Sortieren() {
    const long letzter = DateiListe.UBound();
    for (long z = DateiListe.LBound(); z <= letzter; ++z)
        for (long v = z + 1; v <= letzter; ++v)
            // Windows-1252 bytes compare as the code units do: capitals before small letters.
            if (DateiListe(v) < DateiListe(z)) std::swap(DateiListe(v), DateiListe(z));
}

void FrmHaupt::dmxSortieren() { Sortieren(); }

void FrmHaupt::lstDir_Gewechselt(bool& ShowBeibehalten) {
    if (lstDriveChange) return;
    if (lstDir.Path() == AlterLstDirPfad) return;

    rt::ErrorTrap trap("lstDir_Gewechselt", "frmHaupt");
    trap.QuietOn({vb::ErrFileNotFound}).Before([] { frmStartFenster.HideForMessage(); });
    // Every way out leaves the windows usable.
    auto beenden = [&] {
        rt::Screen.SetMousePointer(rt::vbDefault);
        Modul_Global::EnableForms();
        ShowBeibehalten = false;
    };
#define SCHRITT(...)                                                                               \
    if (!trap.Step([&] { __VA_ARGS__; })) return beenden()

    Modul_Global::DissableForms();
    SCHRITT(LaufwerkWaehlen(*this));
    const bool liveShowBehalten = ShowBeibehalten;
    if (!ShowBeibehalten) SCHRITT(NeueShowVorbereiten());
    ShowBeibehalten = false;
    SCHRITT(TabellenLeeren());
    // The library is read anew, and the working figure was cut to its one point.
    FigurStand::AllesVergessen();
    FigurStand::Merken(0);

    SCHRITT(rt::Screen.SetMousePointer(rt::vbHourglass); lstFiguren.Clear(); frmIcons.PicIcons_Unload();
            lstFiguren.AddItem(kFigur0); EintragsArt(0) = 0);
    SCHRITT(Bibliothek::MakroListeAnfangen());

    SCHRITT(Verzeichnis = ScanOrdner(*this));
    if (ScanStartetNeueShow(*this)) {
        SCHRITT(SequenceLeeren());
        SCHRITT(ShowMedienPlayer.DS_Stop());
        SCHRITT(ShowDateiName.clear(); frmSequenzer.mnuShowname.SetCaption(""));
        SCHRITT(frmSequenzer.cmdNeuZeichnen_MouseUp(2, 0, 0, 0));
    }
    AltesVerzeichnis = Verzeichnis;
    if (LogDateiNr != 0) {
        WriteLogLine("");
        WriteLogLine(" #####                   Verzeichniss gewechselt nach:  " + Verzeichnis);
        WriteLogLine("");
    }
    if (!Saven && !Init) {
        // The sizing re-creates the live key slots all zero, so no key would play on any
        // track: a kept live show keeps its slots, any other gets the new-show values again.
        vb::VBArray<LiveKeySlot> liveSlots;
        if (liveShowBehalten) liveSlots = LiveKeys.Slots;
        SCHRITT(Dimensionieren());
        SCHRITT(if (liveShowBehalten && liveSlots.IsDimensioned() && liveSlots.LBound() == LiveKeys.Slots.LBound() &&
                    liveSlots.UBound() == LiveKeys.Slots.UBound()) LiveKeys.Slots = std::move(liveSlots);
                else for (LiveKeySlot& slot : LiveKeys.Slots) NeueLiveTasteWerte(slot));
    }

    // Figure files; one the reader refuses ends the scan there, listed.
    SCHRITT(DateienSammeln(Verzeichnis, "*.qdb", 100); Sortieren());
    if (!DateiListe(1).empty()) {
        const long letzter = DateiListe.UBound();
        for (long i = 1; i <= letzter; ++i) {
            bool abgelehnt = false;
            SCHRITT(
                u = static_cast<double>(i); Modul_Global::FortschrittAnzeigen(u, static_cast<double>(letzter), "");
                const std::string name = DateiListe(i); if (name.empty()) return; lstFiguren.AddItem(name);
                const long n = lstFiguren.ListCount() - 1;
                Qdb_Laden(vb::CStr(static_cast<int32_t>(n)), Verzeichnis + name);
                // A refused file keeps its entry, so the user still sees it is there; it has
                // no figure slot, so selecting it changes no track and no save writes over it.
                EintragsArt.ReDimPreserve(FigurenUntergrenze, n); EintragsArt(n) = 0;
                if (FigurLadenFehlgeschlagen) {
                    FigurLadenFehlgeschlagen = false;
                    abgelehnt = true;
                    return;
                } FigurStand::Merken(n));
            if (abgelehnt) {
                Modul_Global::FortschrittAnzeigen(1, 1, "");
                return beenden();
            }
        }
    }

    // Show parts; one that cannot be read keeps its entry and the scan goes on.
    SCHRITT(DateienSammeln(Verzeichnis, "*.prt", 200); Sortieren());
    if (!DateiListe(1).empty()) {
        const long letzter = DateiListe.UBound();
        for (long i = 1; i <= letzter; ++i) {
            SCHRITT(u = static_cast<double>(i);
                    Modul_Global::FortschrittAnzeigen(u, static_cast<double>(letzter), "");
                    const std::string name = DateiListe(i); if (name.empty()) return; lstFiguren.AddItem(name);
                    const long n = lstFiguren.ListCount() - 1; frmSequenzer.LoadShowpart(n, Verzeichnis + name);
                    EintragsArt.ReDimPreserve(FigurenUntergrenze, n); EintragsArt(n) = 1);
        }
    }

    // Icons.
    rt::DoEvents();
    SCHRITT(frmIcons.PicIcons_Unload());
    SCHRITT(frmIcons.picIcon_Erstellen(lstFiguren.ListCount() - 1));
    for (int i = 0; i < lstFiguren.ListCount(); ++i) SCHRITT(frmIcons.Refresch_Icon(i, 0));

    // Key assignments, and beside them the DMX and MIDI key mappings.
    bool keyListeNeu = false;
    SCHRITT(if (!ExakterName(Verzeichnis, "Key.ord")) return;
            MitZugriffsfehlerBox("Key.ord", [&] { keyListeNeu = KeyListeLesen(Verzeichnis + "Key.ord"); });
            if (ExakterName(Verzeichnis, "DMX2Tasten.Mapping"))
                MitZugriffsfehlerBox("DMX2Tasten.Mapping", [&] {
                    MappingLesen(Verzeichnis + "DMX2Tasten.Mapping", Dmx2Tasten, 256);
                });
            if (ExakterName(Verzeichnis, "Midi2Tasten.Mapping"))
                MitZugriffsfehlerBox("Midi2Tasten.Mapping", [&] {
                    MappingLesen(Verzeichnis + "Midi2Tasten.Mapping", Midi2Tasten, 128);
                });
            for (long b = 0; b <= kLetzteBank; ++b) KeyFigur(b * kTastenProBank + 32) = -1);
    if (keyListeNeu) SCHRITT(cmdSaveKeyList_Click());

    // DMX macros: the fixed ones of the user data folder, then the folder's own.
    SCHRITT(KeyMakro.ReDim(0, 3000); KeyMakroGelesen = KeyMakroHerkunft{});
    const std::string fix = UserDataPfad + "FixFiguren\\";
    SCHRITT(if (Modul_Global::DateiExistiert(fix + "LaserAn.dmx")) DMXLaden(fix, "LaserAn.dmx", 1));
    SCHRITT(if (Modul_Global::DateiExistiert(fix + "LaserAus.dmx")) DMXLaden(fix, "LaserAus.dmx", 2));
    SCHRITT(if (Modul_Global::OrdnerExistiert(fix)) {
        DateienSammeln(fix, "*.dmx", 200, {"LaserAn.dmx", "LaserAus.dmx"});
        dmxSortieren();
    } else DateiListe.ReDim(1, 1));
    for (long i = 1, letzter = DateiListe.UBound(); i <= letzter; ++i)
        // Listed from FixFiguren\ and read from there too.
        SCHRITT(Modul_Global::FortschrittAnzeigen(static_cast<double>(i), static_cast<double>(letzter), "");
                const std::string name = DateiListe(i); if (name.empty()) return;
                frmDMX.lstDMXMakro.AddItem(name); DMXLaden(fix, name, 0));

    bool ordnerMakros = false;
    SCHRITT(ordnerMakros = !vb::Dir(Verzeichnis + "*.dmx").empty());
    if (ordnerMakros) {
        SCHRITT(DateienSammeln(Verzeichnis, "*.dmx", 200); dmxSortieren());
        for (long i = 1, letzter = DateiListe.UBound(); i <= letzter; ++i)
            SCHRITT(Modul_Global::FortschrittAnzeigen(static_cast<double>(i), static_cast<double>(letzter), "");
                    const std::string name = DateiListe(i); if (name.empty()) return;
                    frmDMX.lstDMXMakro.AddItem(name); DMXLaden(Verzeichnis, name, 0));
    }
    // The macro keys, whether or not the folder has macros of its own: keys may start the
    // fixed macros (laser on and off, the user data folder's) alone.
    bool makroListeNeu = false;
    SCHRITT(if (!ExakterName(Verzeichnis, "DMX.ord")) {
                KeyMakroGelesen.Ordner = KeyListenOrdner(Verzeichnis);
                return;
            }
            MitZugriffsfehlerBox("DMX.ord", [&] {
                makroListeNeu = MakroListeLesen(Verzeichnis + "DMX.ord");
                // Only a list read whole makes the table this folder's (see the key list save).
                KeyMakroGelesen.Ordner = KeyListenOrdner(Verzeichnis);
            }));
    if (makroListeNeu) SCHRITT(frmDMX.cmdSaveKeyList_Click());

    // The list's font shrinks with many entries.
    SCHRITT(double groesse = 1100.0 / (2.0 * lstFiguren.ListCount()); if (groesse > 10) groesse = 10;
            lstFiguren.SetFontSize(groesse));

    rt::DoEvents();
    rt::Screen.SetMousePointer(rt::vbDefault);
    SCHRITT(frmLive.Form_Resize());
    AlterLstDirPfad = lstDir.Path();
    Modul_Global::EnableForms();

    if (FigurenNeuSpeichern) {
        FigurenNeuSpeichern = false;
        SCHRITT(cmdOpt_Click(4));
    }
#undef SCHRITT
}
