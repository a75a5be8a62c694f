#include "BenchFolder.h"

#include "editor/core/ShowData.h"
#include "editor/library/IldaGlobals.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>

// Writing and reading an ILDA file of 100 000 points (1000 frames of 100 points, format 5)
// through the figure export and the ILDA reader, in points per second.
namespace {

using bench::Folder;

constexpr long kFrames = 1000;
constexpr long kPunkte = 100;

void GrosseFigur() {
    Figure f = LeereFigur();
    f.Frames.ReDim(0, kFrames - 1);
    for (long fr = 0; fr < kFrames; ++fr) {
        auto& points = f.Frames(fr).Punkte;
        points.ReDim(0, kPunkte);
        for (long i = 1; i <= kPunkte; ++i)
            points(i) = LaserPoint{static_cast<int16_t>(i * 300 - 15000), static_cast<int16_t>(fr * 30 - 15000),
                                   static_cast<int32_t>((fr + i) % 4096), 0};
    }
    Figures(0) = f;
    Tracks(EditorSpur).Figur = 0;
}

// Answers the export's question with choice 5; every other dialog takes its default.
class Antworten : public rt::DialogProvider {
public:
    int MsgBox(const rt::MsgBoxRequest&) override { return 1; }
    std::optional<std::string> InputBox(const rt::InputBoxRequest&) override { return std::string("5"); }
    std::optional<rt::FileDialogResult> FileDialog(const rt::FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::int32_t> ColorDialog(const rt::ColorRequest&) override { return std::nullopt; }
    std::optional<rt::FontChoice> FontDialog(const rt::FontRequest&) override { return std::nullopt; }
    std::optional<rt::PrinterChoice> PrinterDialog(const rt::PrinterRequest&) override { return std::nullopt; }
    rt::Menu* PopupMenu(const rt::PopupRequest&) override { return nullptr; }
};

void Schreiben(const std::string& pfad) {
    frmHaupt.DateiNameIlda = pfad;
    frmHaupt.IldaSpeichern();
}

// What both benchmarks start from: the answers, the standard palette, the big figure as the
// edited one and a path for the file; undone at the end.
class Aufbau {
public:
    Aufbau() {
        rt::Dialogs::SetProvider(&antworten_);
        frmHaupt.Standard_QDL_Palette_erstellen();
        GrosseFigur();
    }
    ~Aufbau() {
        rt::Dialogs::SetProvider(nullptr);
        ResetShowData();
    }
    Aufbau(const Aufbau&) = delete;
    Aufbau& operator=(const Aufbau&) = delete;
    const std::string& Pfad() const { return pfad_; }

private:
    Antworten antworten_;
    Folder folder_;
    std::string pfad_ = folder_.File("big.ild");
};

void BM_IldaWrite(benchmark::State& state) {
    const Aufbau aufbau;
    const std::string& path = aufbau.Pfad();
    for (auto _ : state) Schreiben(path);
    if (std::filesystem::file_size(path) != 32 * (kFrames + 1) + 8 * kFrames * kPunkte)
        state.SkipWithError("the file has the wrong size");
    state.SetItemsProcessed(state.iterations() * kFrames * kPunkte);
}
BENCHMARK(BM_IldaWrite)->Unit(benchmark::kMillisecond);

void BM_IldaRead(benchmark::State& state) {
    const Aufbau aufbau;
    const std::string& path = aufbau.Pfad();
    Schreiben(path);
    for (auto _ : state) {
        frmHaupt.DateiNameIlda = path;
        frmHaupt.IldaLaden();
        if (Figures(0).Frames.UBound() != kFrames - 1) {
            state.SkipWithError("the file did not read back");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kFrames * kPunkte);
}
BENCHMARK(BM_IldaRead)->Unit(benchmark::kMillisecond);

} // namespace
