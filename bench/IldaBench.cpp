#include "BenchFolder.h"

#include "editor/core/ShowData.h"
#include "editor/library/IldaGlobals.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/testing/WholeFiles.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>

// Writing and reading an ILDA file of 100 000 points (1000 frames of 100 points, format 5)
// through the figure export and the ILDA reader, in points per second; and reading a file of
// 264 000 points (528 frames of 500, about the size of a large real show file) in each frame
// format: 5, 1 and 0 as the figure export writes them, 4 made from the format-5 file by giving
// every record a Z of 0.
namespace {

using bench::Folder;

struct Groesse {
    long frames, punkte;
};
constexpr Groesse kKlein{1000, 100};
constexpr Groesse kGross{528, 500};

void GrosseFigur(Groesse g) {
    Figure f = LeereFigur();
    f.Frames.ReDim(0, g.frames - 1);
    for (long fr = 0; fr < g.frames; ++fr) {
        auto& points = f.Frames(fr).Punkte;
        points.ReDim(0, g.punkte);
        for (long i = 1; i <= g.punkte; ++i)
            points(i) = LaserPoint{static_cast<int16_t>(i * 60 - 15000), static_cast<int16_t>(fr * 30 - 15000),
                                   static_cast<int32_t>((fr * 7 + i * 13) % 4096), 0};
    }
    Figures(0) = f;
    Tracks(EditorSpur).Figur = 0;
}

// Answers the export's question with the choice set beforehand; every other dialog takes its
// default.
class Antworten : public rt::DialogProvider {
public:
    std::string wahl = "5";
    int MsgBox(const rt::MsgBoxRequest&) override { return 1; }
    std::optional<std::string> InputBox(const rt::InputBoxRequest&) override { return wahl; }
    std::optional<rt::FileDialogResult> FileDialog(const rt::FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::int32_t> ColorDialog(const rt::ColorRequest&) override { return std::nullopt; }
    std::optional<rt::FontChoice> FontDialog(const rt::FontRequest&) override { return std::nullopt; }
    std::optional<rt::PrinterChoice> PrinterDialog(const rt::PrinterRequest&) override { return std::nullopt; }
    rt::Menu* PopupMenu(const rt::PopupRequest&) override { return nullptr; }
};

// What the benchmarks start from: the answers, the standard palette, the figure as the edited
// one and a path for the file; undone at the end.
class Aufbau {
public:
    explicit Aufbau(Groesse g) {
        rt::Dialogs::SetProvider(&antworten_);
        frmHaupt.Standard_QDL_Palette_erstellen();
        GrosseFigur(g);
    }
    ~Aufbau() {
        rt::Dialogs::SetProvider(nullptr);
        ResetShowData();
    }
    Aufbau(const Aufbau&) = delete;
    Aufbau& operator=(const Aufbau&) = delete;
    const std::string& Pfad() const { return pfad_; }

    // Exports the edited figure with the export choice ("5" true colour, "3" format 1, "6"
    // format 0).
    void Schreiben(const std::string& wahl) {
        antworten_.wahl = wahl;
        frmHaupt.DateiNameIlda = pfad_;
        frmHaupt.IldaSpeichern();
    }

private:
    Antworten antworten_;
    Folder folder_;
    std::string pfad_ = folder_.File("big.ild");
};

// The format-5 file's sections as format 4: a Z of 0 after X and Y in every record.
std::string Format4AusFormat5(const std::string& d) {
    std::string out;
    std::size_t pos = 0;
    while (pos + 32 <= d.size()) {
        std::string kopf = d.substr(pos, 32);
        kopf[7] = 4;
        const std::size_t n = static_cast<uint8_t>(kopf[24]) * 256u + static_cast<uint8_t>(kopf[25]);
        out += kopf;
        pos += 32;
        for (std::size_t k = 0; k < n && pos + 8 <= d.size(); ++k, pos += 8) {
            out.append(d, pos, 4);
            out.append(2, '\0');
            out.append(d, pos + 4, 4);
        }
    }
    return out;
}

void Lesen(benchmark::State& state, const Aufbau& aufbau, Groesse g) {
    for (auto _ : state) {
        frmHaupt.DateiNameIlda = aufbau.Pfad();
        frmHaupt.IldaLaden();
        if (Figures(0).Frames.UBound() != g.frames - 1 || Figures(0).Frames(g.frames - 1).Punkte.UBound() != g.punkte) {
            state.SkipWithError("the file did not read back");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * g.frames * g.punkte);
}

void BM_IldaWrite(benchmark::State& state) {
    Aufbau aufbau(kKlein);
    for (auto _ : state) aufbau.Schreiben("5");
    if (std::filesystem::file_size(aufbau.Pfad()) !=
        static_cast<std::uintmax_t>(32 * (kKlein.frames + 1) + 8 * kKlein.frames * kKlein.punkte))
        state.SkipWithError("the file has the wrong size");
    state.SetItemsProcessed(state.iterations() * kKlein.frames * kKlein.punkte);
}
BENCHMARK(BM_IldaWrite)->Unit(benchmark::kMillisecond);

void BM_IldaRead(benchmark::State& state) {
    Aufbau aufbau(kKlein);
    aufbau.Schreiben("5");
    Lesen(state, aufbau, kKlein);
}
BENCHMARK(BM_IldaRead)->Unit(benchmark::kMillisecond);

// The argument is the frame format of the file read.
void BM_IldaReadFormat(benchmark::State& state) {
    const int format = static_cast<int>(state.range(0));
    Aufbau aufbau(kGross);
    aufbau.Schreiben(format == 0 ? "6" : format == 1 ? "3" : "5");
    if (format == 4)
        testing_support::WriteFile(aufbau.Pfad(), Format4AusFormat5(testing_support::ReadFile(aufbau.Pfad())));
    Lesen(state, aufbau, kGross);
}
BENCHMARK(BM_IldaReadFormat)->Arg(0)->Arg(1)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond);

// A file of one point placed in frame 65,534: every frame before it is a placeholder that
// holds only its point 0, and reading the file builds all 65,535 of them.
void BM_IldaReadPlaceholderFrames(benchmark::State& state) {
    Aufbau aufbau(kKlein);
    auto kopf = [](long n, long frame, long frames) {
        std::string k = std::string("ILDA") + std::string(3, '\0') + '\5' + std::string(16, ' ');
        for (long v : {n, frame, frames}) k += {static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)};
        return k + std::string(2, '\0');
    };
    const std::string punkt{'\x10', '\0', '\x20', '\0', '\x80', '\x7F', '\x7F', '\x7F'};
    testing_support::WriteFile(aufbau.Pfad(), kopf(1, 65534, 65535) + punkt + kopf(0, 0, 65535));
    for (auto _ : state) {
        frmHaupt.DateiNameIlda = aufbau.Pfad();
        frmHaupt.IldaLaden();
        const Figure& f = Figures(0);
        if (f.Frames.UBound() != 65534 || f.Frames(65534).Punkte.UBound() != 1 || f.Frames(100).Punkte.UBound() != 0) {
            state.SkipWithError("the file did not read as 65,535 frames");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * 65535);
}
BENCHMARK(BM_IldaReadPlaceholderFrames)->Unit(benchmark::kMillisecond);

} // namespace
