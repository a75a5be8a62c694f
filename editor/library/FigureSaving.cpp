// Saving the edited figure as a figure file, the save button and the reload button.
#include "editor/core/Globals.h"
#include "editor/core/FlagHalten.h"
#include "editor/core/Freigabe.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ProgressWindow.h"
#include "editor/core/ShowData.h"
#include "editor/editing/Undo.h"
#include "editor/library/FigureFile.h"
#include "editor/library/FigureSavedState.h"
#include "editor/library/LibraryScan.h"
#include "editor/library/WriteErrors.h"
#include "editor/library/frmIcons.h"
#include "editor/playback/EffectState.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/FileSystem.h"
#include "platform/vb/Files.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/Strings.h"

#include <optional>
#include <string>

namespace {

bool cmdSaveGesperrt = false;
bool cmdReloadGesperrt = false;

std::string T(int n) { return MessageTable(Sprache, n); }

bool IstUndo(const std::string& Pfad) { return vb::InStr(Pfad, "Undo") > 0; }

// The box of a save that wrote nothing: what, where, why, and that the figure is still there.
std::string NichtGespeichertText(const vb::VbError& e, const std::string& Datei) {
    return T(1300) + "\r\n" + Datei + "\r\n" + Bibliothek::SchreibFehlerGrund(e) + "\r\n\r\n" + T(1301);
}

// A figure whose frames hold no point (element 0 of a frame is no point).
bool OhnePunkte(const Figure& f) {
    if (!f.Frames.IsDimensioned()) return true;
    for (const FigureFrame& frame : f.Frames)
        if (frame.Punkte.IsDimensioned() && frame.Punkte.UBound() >= 1) return false;
    return true;
}

// The ordinary files of a folder.
long DateienZaehlen(const std::string& Ordner) {
    long n = 0;
    for (std::string name = vb::Dir(Ordner); !name.empty(); name = vb::Dir()) ++n;
    return n;
}


// The name a file saved as `Datei` is listed under when it lies in the shown folder `Ordner`
// (empty elsewhere).
std::string ImOrdner(const std::string& Datei, const std::string& Ordner) {
    auto einheitlich = [](std::string p) {
        for (char& c : p)
            if (c == '\\') c = '/';
        while (p.size() > 1 && p.back() == '/') p.pop_back();
        return p;
    };
    const std::string datei = einheitlich(Datei);
    const std::size_t trenner = datei.find_last_of('/');
    if (trenner == std::string::npos || einheitlich(datei.substr(0, trenner + 1)) != einheitlich(Ordner)) return {};
    return datei.substr(trenner + 1);
}

} // namespace

std::string Bibliothek::SchreibFehlerGrund(const vb::VbError& e) {
    switch (e.Number()) {
    case vb::ErrDiskFull: return T(1302);
    case vb::ErrPathFileAccess:
    case vb::ErrPermissionDenied: return T(1303);
    case vb::ErrPathNotFound: return T(1304);
    case vb::ErrDeviceIO: return T(1305);
    default: return T(1306) + " " + std::to_string(e.Number()) + ": " + e.Description();
    }
}

bool FrmHaupt::FigurSpeichern(int16_t& DateinameBekannt, std::string Pfad_und_Dateiname, std::optional<int16_t> Figur) {
    EditierenAktiv = true;
    Modul_Global::DissableForms();
    // Every way out ends here.
    struct Verlassen {
        FrmHaupt& h;
        ~Verlassen() {
            EditierenAktiv = false;
            Modul_Global::EnableForms();
            h.PicFigur_Sperren = false;
            // A save that does not reach the rebuild must not keep the scan from sizing the
            // device buffers later.
            h.Saven = false;
        }
    } verlassen{*this};

    rt::ErrorTrap trap("Speichern", "frmHaupt");
    trap.Middle(" wurde ausgeloest in Sub Speichern frmHaupt von ")
        .QuietOn({vb::ErrFileNotFound})
        .Before([] { frmStartFenster.HideForMessage(); });

    const bool undo = IstUndo(Pfad_und_Dateiname);
    int16_t n = 0;
    if (!trap.Step([&] { n = Figur ? *Figur : Tracks(EditorSpur).Figur; })) return true;

    // The file name; a name the path check changes asks again through the dialog.
    for (;;) {
        std::string name;
        bool abbrechen = false;
        if (!trap.Step([&] {
                if (DateinameBekannt == -1 && !Pfad_und_Dateiname.empty()) {
                    name = Pfad_und_Dateiname;
                } else if (DateinameBekannt == -1 && n > 0) {
                    name = lstDir.Path() + "\\" + lstFiguren.List(n);
                } else {
                    dlgDatei.SetInitDir(lstDir.Path());
                    dlgDatei.SetFileName("");
                    dlgDatei.SetFilter(T(1652));
                    dlgDatei.SetDialogTitle(T(42));
                    PicFigur_Sperren = true;
                    // Nothing is written while the user picks the name: laser output plays on
                    // behind the dialog.
                    FlagAussetzen nochNichtsGeaendert(EditierenAktiv);
                    dlgDatei.ShowSave();
                    name = dlgDatei.FileName();
                }
                if (name.empty()) abbrechen = true;
            }))
            return true;
        if (abbrechen) return false;
        if (DateinameBekannt == -1 && n > 0) {
            Dateiname = name;
            break;
        }
        Dateiname = Modul_Global::PfadPruefen(name);
        if (Dateiname == name) break;
        frmStartFenster.HideForMessage();
        rt::MsgBox(T(813));
        DateinameBekannt = 0;
    }

    if (n < 0) {
        if (!undo) {
            frmStartFenster.HideForMessage();
            rt::MsgBox(T(79));
        }
        return true;
    }
    // An empty figure replaces another file only when the user says so: after Save As the
    // editor shows the empty working figure, and a second Save As would store it. A figure's
    // save over its own file goes on as it is.
    const bool eigeneDatei = DateinameBekannt == -1 && Pfad_und_Dateiname.empty() && n > 0;
    if (!undo && !eigeneDatei && OhnePunkte(Figures(n)) && Modul_Global::DateiExistiert(Dateiname)) {
        frmStartFenster.HideForMessage();
        if (rt::MsgBox(T(1469) + "\r\n" + Dateiname, rt::vbYesNo | rt::vbQuestion | rt::vbDefaultButton2) != rt::vbYes)
            return false;
    }

    std::string ordner;
    long dateienVorher = 0;
    if (!undo && !trap.Step([&] {
            ordner = Modul_Global::OrdnerVonPfad(Dateiname);
            if (!ordner.empty()) PicFigur_Sperren = false;
            dateienVorher = DateienZaehlen(ordner);
        }))
        return true;

    Saven = true;
    DateiNr = vb::FreeFile();
    if (!trap.Step([&] { FigurDatei::ZumSpeichernVorbereiten(Figures(n)); })) return true;

    // Written beside the old file and renamed over it: a failed save keeps the old file.
    bool weiter = true;
    bool geschrieben = false;
    std::optional<vb::VbError> schreibFehler;
    weiter = trap.Step([&] {
        rt::DoEvents();
        if (undo) {
            // The undo store reports a failed snapshot: one box for a run of them, since a full
            // disk fails the snapshot of every edit.
            if (auto e = rt::Guard([&] { FigurDatei::Schreiben(Dateiname, Figures(n), vb::FileKind::Scratch); }))
                UndoSchnappschussFehlgeschlagen(*e);
        } else {
            schreibFehler = rt::Guard([&] { FigurDatei::Schreiben(Dateiname, Figures(n)); });
            geschrieben = !schreibFehler;
        }
        rt::DoEvents();
    });
    if (!weiter) return true;
    if (undo) return true;
    // A figure that did not reach its file stays in the editor as it is: the save ends here,
    // before the library is read anew (which would put the files in place of unsaved figures).
    if (schreibFehler) {
        frmStartFenster.HideForMessage();
        rt::MsgBox(NichtGespeichertText(*schreibFehler, Dateiname), rt::vbExclamation);
        return true;
    }
    // The file now holds the figure: nothing of it is unsaved.
    if (geschrieben) FigurStand::Merken(n);

    if (DateinameBekannt == 0) Bibliothek::VorDemLesenWarten(400);
    long dateienNachher = 0;
    if (!trap.Step([&] { dateienNachher = DateienZaehlen(ordner); })) return true;
    if ((dateienNachher > dateienVorher || n == 0) && !Optimierung) {
        // The rebuild would replace other figures' unsaved changes by their files: asked first.
        // A save there runs inside this one, and its end cleared what this save still holds.
        // Kept (Cancel), nothing is read now: the new file is listed at the next reload.
        const std::string datei = Dateiname;
        const std::string eintrag = n > 0 && n < lstFiguren.ListCount() ? lstFiguren.List(n) : std::string();
        const bool neuLesen = VorDemNeuLesen();
        Saven = true;
        EditierenAktiv = true;
        // The save inside wrote its own file name, and may have read the library anew: this
        // save's file and figure are taken up again (the figure by its entry's name).
        Dateiname = datei;
        if (!eintrag.empty() && (n >= lstFiguren.ListCount() || lstFiguren.List(n) != eintrag)) {
            n = -1;
            for (int i = 1; i < lstFiguren.ListCount(); ++i)
                if (lstFiguren.List(i) == eintrag && Bibliothek::Art(i) == 0) n = static_cast<int16_t>(i);
        }
        if (neuLesen && !trap.Step([&] {
                Bibliothek::VorDemLesenWarten(500);
                Bibliothek::NeuLesen(n, ImOrdner(Dateiname, lstDir.Path()));
            }))
            return true;
    }
    Optimierung = false;
    Saven = false;
    rt::DoEvents();
    trap.Step([&] { Bibliothek::NachDemSpeichernWaehlen(Tracks(EditorSpur).Figur); });
    return true;
}

void FrmHaupt::cmdSave_Click() {
    if (cmdSaveGesperrt) return;
    cmdSaveGesperrt = true;
    Freigabe freigabe(cmdSaveGesperrt);

    Bibliothek::EintragSpeichern(-1);
    cmdSave.SetValue(rt::vbUnchecked);
}

void FrmHaupt::cmdReload_Click() {
    if (cmdReloadGesperrt) return;
    cmdReloadGesperrt = true;
    Freigabe freigabe(cmdReloadGesperrt);
    // Unsaved figures would be replaced by their files; kept, the button does nothing.
    if (!VorDemNeuLesen()) {
        cmdReload.SetValue(rt::vbUnchecked);
        return;
    }
    EditierenAktiv = true;

    rt::ErrorTrap trap("cmdReload_Click", "frmHaupt");
    trap.Short().Before([] { frmStartFenster.HideForMessage(); });
    auto ende = [this] {
        EditierenAktiv = false;
        cmdReload.SetValue(rt::vbUnchecked);
    };

    if (!trap.Step([] { Bibliothek::VorDemLesenWarten(100); })) return ende();
    // The effect animation of the first four outputs' tracks back to its start steps.
    if (!trap.Step([] {
            for (long t = 0; t <= 11; ++t) EffektStartwerteSetzen(t);
        }))
        return ende();
    rt::DoEvents();
    if (!trap.Step([] { Bibliothek::NeuLesen(); })) return ende();
    if (!trap.Step([] { Bibliothek::NachDemSpeichernWaehlen(0); })) return ende();
    rt::DoEvents();
    ende();
}

int16_t Bibliothek::Art(long n) { return n >= EintragsArt.LBound() && n <= EintragsArt.UBound() ? EintragsArt(n) : 0; }

void Bibliothek::EintragSpeichern(int16_t DateinameBekannt) {
    bool gewaehlt = true;
    if (Art(frmHaupt.lstFiguren.ListIndex()) == 1) {
        gewaehlt = frmSequenzer.Showpart_Speichern(DateinameBekannt, "");
    } else {
        gewaehlt = frmHaupt.FigurSpeichern(DateinameBekannt, "");
        rt::DoEvents();
    }
    // A cancelled save dialog changes nothing: the edited track keeps what it shows (a live
    // set's figure among them) instead of taking the working figure.
    if (!gewaehlt) return;
    NachDemSpeichernWaehlen(0);
}
