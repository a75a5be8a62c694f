// "Import ILDA file" as the user runs it: the main window's button clicked, the file dialog
// answered with the file, and all the command does then: the previous figure (the same file,
// imported by the iteration before) cleared with its undo snapshot written, the file read, the
// canvas drawn with its point circles, the working figure's icon drawn and the frame bar set.
//
// BM_ImportIlda/0: a test pattern of one format-0 frame of 1,191 points (467 blanked); goal a
// median of at most 250 µs. BM_ImportIlda/1: a show animation of 300 frames of 845 points in
// formats 0, 4 and 5 (2.1 MB); goal at least 40 M points a second, the whole command.
//
// The program's folders lie in a private temporary folder (the undo folder on the file system
// of TMPDIR); a small library of three figure files is listed, as after a start-up. The undo
// folder holds 50 snapshots of earlier edits; each iteration's new one is removed again outside
// the timing, so every iteration writes a snapshot under a new name into the same folder.
//
// With ILDA_BENCH_FILES=<folder> set, the two files are also written there (to import them by
// hand).
#include "bench/BenchFolder.h"
#include "bench/IldaImportFiles.h"
#include "editor/canvas/CanvasView.h"
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ShowData.h"
#include "editor/editing/Undo.h"
#include "editor/library/FigureFile.h"
#include "editor/library/FigureSavedState.h"
#include "editor/library/IldaGlobals.h"
#include "editor/library/tests/LibraryScanReset.h"
#include "editor/options/formOptionen.h"
#include "editor/shell/Startup.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Harness.h"
#include "platform/testing/WholeFiles.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

constexpr int kFruehereSchnappschuesse = 50;

// Answers the open dialog with the file; a message box is counted (none is expected) and
// answered with its first button.
class Antworten : public rt::DialogProvider {
public:
    std::string datei;
    int boxen = 0;
    int MsgBox(const rt::MsgBoxRequest&) override {
        ++boxen;
        return rt::vbOK;
    }
    std::optional<std::string> InputBox(const rt::InputBoxRequest&) override { return std::nullopt; }
    std::optional<rt::FileDialogResult> FileDialog(const rt::FileDialogRequest&) override {
        return rt::FileDialogResult{datei, 1};
    }
    std::optional<std::int32_t> ColorDialog(const rt::ColorRequest&) override { return std::nullopt; }
    std::optional<rt::FontChoice> FontDialog(const rt::FontRequest&) override { return std::nullopt; }
    std::optional<rt::PrinterChoice> PrinterDialog(const rt::PrinterRequest&) override { return std::nullopt; }
    rt::Menu* PopupMenu(const rt::PopupRequest&) override { return nullptr; }
};

void Umgebung(const std::string& wurzel) {
    for (const char* name : {"DATA", "DOCUMENTS", "TEMP", "CONFIG", "RUNTIME"})
        ::setenv((std::string("KORVANDALE_") + name + "_DIR").c_str(), (wurzel + "/" + name).c_str(), 1);
}

// A library figure of one frame: a small square.
Figure Bibliotheksfigur(int nr) {
    Figure f = LeereFigur();
    auto& p = f.Frames(0).Punkte;
    p.ReDim(0, 4);
    for (int i = 1; i <= 4; ++i)
        p(i) = LaserPoint{static_cast<int16_t>((i == 2 || i == 3 ? 8000 : -8000) + nr * 100),
                          static_cast<int16_t>(i >= 3 ? 8000 : -8000), 1 + i, 0};
    return f;
}

// The program as after its start: folders, the palette, a library listed, the canvas showing
// the whole drawing area, undo snapshots switched on.
class Programm {
public:
    Programm() {
        StartAblaufBeimLaden = false;
        ResetCoreGlobals();
        ResetLibraryScanInputs();
        Umgebung(ordner_.File("home"));
        Modul_Global::ProgrammNamenSetzen();
        Modul_Global::PfadeSetzen();
        std::filesystem::create_directories(UndoOrdner());
        rt::Dialogs::SetProvider(&antworten_);
        // A user who imports again has read the note on indexed colours at the first import.
        IldaFarbtabellenHinweisGezeigt = true;
        frmHaupt.Standard_QDL_Palette_erstellen();

        const std::string bibliothek = ordner_.File("bibliothek");
        std::filesystem::create_directories(bibliothek);
        for (int i = 1; i <= 3; ++i)
            FigurDatei::Schreiben(bibliothek + "/Figur" + std::to_string(i) + ".qdb", Bibliotheksfigur(i));
        frmHaupt.lstDir.SetPath(bibliothek);

        frmHaupt.Init = false;
        frmHaupt.Bild = false;
        GanzeLeinwandZeigen();
        frmHaupt.picFigur.Scale(-32768, 32767, 32767, -32768);
        formOptionen.checkWriteUndos.SetValue(rt::vbChecked);

        // Snapshots of earlier edits.
        for (int k = 1; k <= kFruehereSchnappschuesse; ++k)
            testing_support::WriteFile(UndoFigurPfad(k), std::string(3000, 'x'));
        UndoFigurZaehler = kFruehereSchnappschuesse;
    }
    ~Programm() {
        rt::Dialogs::SetProvider(nullptr);
        rt::ResetRuntime();
        ResetShowData();
    }
    Programm(const Programm&) = delete;
    Programm& operator=(const Programm&) = delete;

    std::string Datei(const std::string& name, const std::string& inhalt) {
        const std::string pfad = ordner_.File(name);
        testing_support::WriteFile(pfad, inhalt);
        return pfad;
    }
    // The button clicked, the dialog answered with `pfad`.
    void Importieren(const std::string& pfad) {
        antworten_.datei = pfad;
        frmHaupt.cmdImportIlda.Click();
    }
    // The snapshots the imports wrote, removed: the folder as before them.
    void SchnappschuesseEntfernen() {
        for (int k = kFruehereSchnappschuesse + 1; k <= UndoFigurZaehler; ++k)
            std::filesystem::remove(UndoFigurPfad(k));
        UndoFigurZaehler = kFruehereSchnappschuesse;
    }
    int Boxen() const { return antworten_.boxen; }

private:
    bench::Folder ordner_;
    Antworten antworten_;
};

long Punkte(const Figure& f) {
    long n = 0;
    for (long fr = f.Frames.LBound(); fr <= f.Frames.UBound(); ++fr) n += f.Frames(fr).Punkte.UBound();
    return n;
}

// range(0): 0 the test pattern, 1 the show animation.
void BM_ImportIlda(benchmark::State& state) {
    rt::Harness harness;
    Programm programm;
    const bool show = state.range(0) != 0;
    const std::string pfad = show ? programm.Datei("show.ild", ildabench::Show())
                                  : programm.Datei("testbild.ild", ildabench::Testbild());
    const long frames = show ? ildabench::kShowFrames : 1;
    const long punkte = show ? ildabench::kShowFrames * ildabench::kShowPunkte : ildabench::kTestbildPunkte;
    // The first import puts the figure in place that the first timed one clears, kept as saved
    // (a new figure over unsaved work would ask first).
    programm.Importieren(pfad);
    programm.SchnappschuesseEntfernen();
    FigurStand::Merken(0);
    for (auto _ : state) {
        programm.Importieren(pfad);
        state.PauseTiming();
        programm.SchnappschuesseEntfernen();
        FigurStand::Merken(0);
        state.ResumeTiming();
    }
    const Figure& f = Figures(Tracks(EditorSpur).Figur);
    if (programm.Boxen() != 0 || f.Frames.UBound() != frames - 1 || Punkte(f) != punkte)
        state.SkipWithError("the file did not import whole");
    state.SetItemsProcessed(state.iterations() * punkte);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(pfad)));
}
// Real time: what the user waits for, writing to the disk included.
BENCHMARK(BM_ImportIlda)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMicrosecond);

const bool kDateienSchreiben = [] {
    if (const char* ziel = std::getenv("ILDA_BENCH_FILES"); ziel && *ziel) {
        std::filesystem::create_directories(ziel);
        testing_support::WriteFile(std::string(ziel) + "/testbild.ild", ildabench::Testbild());
        testing_support::WriteFile(std::string(ziel) + "/show.ild", ildabench::Show());
    }
    return true;
}();

} // namespace
