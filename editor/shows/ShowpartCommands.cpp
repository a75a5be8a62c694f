// The timeline window's show-part commands: reading and writing ".prt" files, saving the
// edited track's show part, a new show part, one made from the timeline, and taking an
// opened show part back.
#include "editor/core/FlagHalten.h"
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ShowData.h"
#include "editor/library/LibraryScan.h"
#include "editor/library/frmIcons.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shows/ShowParts.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/FileSystem.h"
#include "platform/vb/Files.h"
#include "platform/vb/VbError.h"

namespace {

constexpr int kTitelSpeichernUnter = 42;
constexpr int kShowpartFilter = 1743;
constexpr int kMeldungUmlaut = 1002;
constexpr int kFrageZeitversatz = 1096;

// Slots up to Nr exist; new ones hold an empty show part.
void PrtTabelleWachsen(long Nr) {
    if (Nr <= Showparts.UBound()) return;
    const long alt = Showparts.UBound();
    Showparts.ReDimPreserve(Showparts.LBound(), Nr);
    for (long i = alt + 1; i <= Nr; ++i) Showparts(i) = LeererShowpart();
}

} // namespace

void FrmSequenzer::LoadShowpart(long Nr, const std::string& Pfad) {
    if (Pfad.empty()) return;
    rt::ErrorTrap trap("LoadShowpart", "frmSequenzer");
    trap.QuietOn({vb::ErrFileNotFound}).OnAnswer([this](int a) { Antwort = a; });
    trap.OnAccessError([Pfad] { return " 75. frmSequenzer    sub Loadshowpart    Fehler bei Zugriff auf Datei: " + Pfad; });
    trap.Run([&] {
        if (!Modul_Global::DateiExistiert(Pfad)) return;
        // The whole file is read and checked before the table changes.
        const std::string bytes = vb::ReadWholeFile(Pfad);
        Showpart gelesen;
        std::string grund;
        switch (ShowpartAusDateiBytes(bytes, gelesen, grund)) {
        case ShowpartLesen::AndereVersion: return;
        case ShowpartLesen::Beschaedigt:
            // The entry keeps an empty show part; the scan goes on with the next file.
            if (Nr >= Showparts.LBound()) {
                PrtTabelleWachsen(Nr);
                Showparts(Nr) = LeererShowpart();
            }
            vb::Raise(vb::ErrInputPastEnd, "LoadShowpart", "Damaged show part file: " + Pfad + " (" + grund + ")");
        case ShowpartLesen::Gelesen: break;
        }
        if (Nr < Showparts.LBound()) return;
        PrtTabelleWachsen(Nr);
        Showparts(Nr) = std::move(gelesen);
    });
}

void FrmSequenzer::SaveShowpart(long Nr, const std::string& Pfad) {
    if (Pfad.empty()) return;
    rt::ErrorTrap trap("SaveShoepart", "frmSequenzer");
    trap.QuietOn({vb::ErrFileNotFound}).OnAnswer([this](int a) { Antwort = a; });
    trap.OnAccessError([Pfad] { return " 75. frmSequenzer    sub SaveShowpart        Fehler bei Zugriff auf Datei: " + Pfad; });
    trap.Run([&] {
        const std::string bytes = ShowpartDateiBytes(Showparts(Nr));
        // A new file renamed over the old one: a failed save keeps the old show part.
        vb::File f;
        f.OpenReplacing(Pfad, vb::OpenMode::Binary);
        f.WriteText(bytes);
        f.Close();
    });
}

bool FrmSequenzer::Showpart_Speichern(int16_t& DateinameBekannt, std::string Pfad_und_Dateiname) {
    EditierenAktiv = true;
    // The busy flag is cleared on every way out: the play loop waits while it is set.
    struct Ende {
        ~Ende() { EditierenAktiv = false; }
    } ende;
    rt::ErrorTrap trap("Showpart_Speichern", "frmSequenzer");
    std::string Datei;
    bool zugriffsfehler = false;
    trap.QuietOn({vb::ErrFileNotFound}).OnAnswer([this](int a) { Antwort = a; });
    trap.OnAccessError([&] {
        zugriffsfehler = true;
        return " Showpart_Speichern frmSequenzer " + Datei;
    });
    const long s = TrackShowparts(EditorSpur).Nr;

    for (;;) {
        if (!trap.Step([&] {
                if (DateinameBekannt && !Pfad_und_Dateiname.empty()) {
                    Datei = Pfad_und_Dateiname;
                } else if (DateinameBekannt && s > 0) {
                    Datei = frmHaupt.lstDir.Path() + "\\" + frmHaupt.lstFiguren.List(static_cast<int>(s));
                } else {
                    dlgDatei.SetInitDir(frmHaupt.lstDir.Path());
                    dlgDatei.SetFileName("");
                    dlgDatei.SetFilter(MessageTable(Sprache, kShowpartFilter));
                    dlgDatei.SetDialogTitle(MessageTable(Sprache, kTitelSpeichernUnter));
                    // Nothing is written while the user picks the name: laser output plays on
                    // behind the dialog.
                    FlagAussetzen nochNichtsGeaendert(EditierenAktiv);
                    dlgDatei.ShowSave();
                    Datei = dlgDatei.FileName();
                }
            }))
            return true;
        if (Datei.empty()) return false;
        if (Modul_Global::PfadPruefen(Datei) == Datei) break;
        rt::MsgBox(MessageTable(Sprache, kMeldungUmlaut), rt::vbOKOnly);
        DateinameBekannt = 0;
        // A known path would be offered again unchanged: from now on the dialog asks.
        Pfad_und_Dateiname.clear();
    }

    const bool geschrieben = trap.Step([&] {
        if (s < Showparts.LBound() || s > Showparts.UBound()) vb::Raise(vb::ErrSubscriptOutOfRange, "Showpart_Speichern");
        SaveShowpart(s, Datei);
    });
    if (!geschrieben && !zugriffsfehler) return true;

    // The rebuild would replace the figures' unsaved changes by their files: asked first;
    // kept, nothing is read now and the new file is listed at the next reload.
    if (!frmHaupt.Optimierung && frmHaupt.VorDemNeuLesen()) {
        EditierenAktiv = true;
        if (!trap.Step([] { Bibliothek::VorDemLesenWarten(1000); })) return true;
        if (!trap.Step([] { Bibliothek::NeuLesen(); })) return true;
    }
    frmHaupt.Optimierung = false;
    frmHaupt.Saven = false;
    rt::DoEvents();
    for (int mal = 0; mal < 2; ++mal) {
        if (!trap.Step([] {
                Bibliothek::NachDemSpeichernWaehlen(Tracks(EditorSpur).Figur);
                rt::DoEvents();
            }))
            return true;
    }
    return true;
}

void FrmSequenzer::mnuNeuerShowpart_Click() {
    // The new show it runs may open another folder: the figures' unsaved changes are asked
    // about first. The show's events wait beside the show part and come back.
    if (!VorDemShowWechsel("", false)) return;
    UngesichertGeklaertKlammer geklaert(*this);
    Showparts(0) = LeererShowpart();
    TrackShowpart neu;
    neu.Nr = 0;
    Modul_Global::ShowpartBearbeiten(neu);
    rt::DoEvents();
    mnuShowpartErzeugen.SetEnabled(true);
    mnuNeueShow_Click();
}

void FrmSequenzer::mnuShowpartErzeugen_Click() {
    TrackShowparts(EditorSpur).Nr = 0;
    TrackShowparts(EditorSpur).Start = 0;
    ShowpartPosition(EditorSpur) = 0;
    Antwort = rt::MsgBox(MessageTable(Sprache, kFrageZeitversatz), rt::vbYesNo);
    Showpart& teil = Showparts(0);
    double x = 0;
    if (Antwort == rt::vbYes) {
        for (long i = Sequence.LBound(); i <= Sequence.UBound(); ++i)
            if (Sequence(i).StartZeit > 0) {
                x = Sequence(i).StartZeit;
                break;
            }
        if (x > 0) teil.Zeitversatz = x;
    } else {
        teil.Zeitversatz = 0;
    }
    teil.Events = Sequence;
    for (long i = teil.Events.LBound(); i <= teil.Events.UBound(); ++i) {
        teil.Events(i).StartZeit -= x;
        teil.Events(i).EndZeit -= x;
    }
    teil.Reserviert.fill(0);
    teil.Icon.clear();
    int16_t bekannt = 0;
    Showpart_Speichern(bekannt, "");
    rt::DoEvents();
    if (SequenzSicherung.IsDimensioned()) Sequence = SequenzSicherung;
    cmdNeuZeichnen_MouseUp(rt::vbRightButton, 0, 0, 0);
    mnuShowpartErzeugen.SetEnabled(false);
}

void FrmSequenzer::mnuShowpartUebernehmen_Click() {
    mnuShowpartUebernehmen.SetEnabled(false);
    Modul_Global::ShowpartUebernehmen(BearbeiteterShowpart);
    BearbeiteterShowpart = 0;
    frmIcons.mnueditShowpart.SetEnabled(true);
    frmIcons.mnuEditShowpartIcon.SetEnabled(true);
}
