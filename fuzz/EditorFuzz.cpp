#include "EditorFuzz.h"

#include "FuzzSupport.h"

#include "editor/canvas/ColourTable.h"
#include "editor/core/DebugLog.h"
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ShowData.h"
#include "editor/library/IldaGlobals.h"
#include "editor/output/ColourCurves.h"
#include "editor/shell/Startup.h"
#include "editor/shell/frmHaupt.h"
#include "platform/diag/Pending.h"
#include "platform/forms/App.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Harness.h"
#include "platform/vb/Files.h"
#include "platform/vb/Numbers.h"
#include "platform/win/ProfileFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace fuzz {

namespace {

class Answers : public rt::DialogProvider {
public:
    EditorDialogs state;
    int MsgBox(const rt::MsgBoxRequest& r) override {
        state.messages.push_back(r.prompt);
        const int set = r.buttons & 7;
        if (set == rt::vbYesNo || set == rt::vbYesNoCancel) return state.button == rt::vbOK ? rt::vbYes : rt::vbNo;
        if (set == rt::vbRetryCancel) return state.button == rt::vbOK ? rt::vbRetry : rt::vbCancel;
        if (set == rt::vbOKOnly) return rt::vbOK;
        return state.button;
    }
    std::optional<std::string> InputBox(const rt::InputBoxRequest&) override {
        if (state.inputText.empty()) return std::nullopt;
        return state.inputText;
    }
    std::optional<rt::FileDialogResult> FileDialog(const rt::FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::int32_t> ColorDialog(const rt::ColorRequest&) override { return std::nullopt; }
    std::optional<rt::FontChoice> FontDialog(const rt::FontRequest&) override { return std::nullopt; }
    std::optional<rt::PrinterChoice> PrinterDialog(const rt::PrinterRequest&) override { return std::nullopt; }
    rt::Menu* PopupMenu(const rt::PopupRequest&) override { return nullptr; }
};

// Puts `live` back to `saved`, writing only the elements that differ: a reader that left
// an array alone costs one comparison of it, and nothing is allocated.
template <class A>
FUZZ_HARNESS_CODE void Restore(A& live, const A& saved) {
    bool same = live.IsDimensioned() == saved.IsDimensioned() && live.Count() == saved.Count();
    if (same && saved.IsDimensioned()) {
        if constexpr (requires { saved.Count(2); })
            same = live.LBound(1) == saved.LBound(1) && live.Count(1) == saved.Count(1) && live.LBound(2) == saved.LBound(2);
        else
            same = live.LBound() == saved.LBound();
    }
    if (!same) {
        live = saved;
        return;
    }
    using T = std::remove_cvref_t<decltype(*saved.begin())>;
    if constexpr (std::is_trivially_copyable_v<T>) {
        // Compared and copied as bytes: the library's memcmp is far quicker than an
        // instrumented loop, and a value written back with the same bytes changes nothing.
        const std::size_t bytes = saved.Count() * sizeof(T);
        if (bytes && std::memcmp(live.begin(), saved.begin(), bytes) != 0) std::memcpy(live.begin(), saved.begin(), bytes);
    } else if constexpr (std::is_same_v<T, std::string>) {
        // Copied without comparing: a text of the same length or shorter is copied into the
        // room it has (nothing allocated), which costs less than comparing it. Most texts of
        // the start-up are empty: those are cleared in place (their room stays for the next
        // load to write into) instead of going through a copy each.
        const auto* from = saved.begin();
        for (auto& x : live) {
            const std::string& s = *from++;
            if (!s.empty()) x = s;
            else if (!x.empty()) x.clear();
        }
    } else {
        const auto* from = saved.begin();
        for (auto& x : live) {
            if (!(x == *from)) x = *from;
            ++from;
        }
    }
}

// What the standard palette, its output copies and curves and the texts look like after the
// start-up; the readers change these (a palette or an ILDA colour table corrects every output).
struct Baseline {
    vb::VBArray2<std::string> texts;
    unsigned long long textsSeen = ~0ull;
    unsigned long long ausgabenSeen = ~0ull;
    vb::VBArray2<double> farben;
    std::vector<double> ausgaben;
    vb::VBArray2<uint8_t> kennlinie[3];
    vb::VBArray<float> stuetzX, stuetzY, kurvenX, kurvenWerte;

    static constexpr std::size_t kAusgabeWerte = AusgabeFarbtabelleTabelle::kFarben * 3;

    void Take() {
        texts = MessageTable.Table();
        farben = Farbtabelle;
        ausgaben.clear();
        for (int16_t o = 0; o <= LetzteAusgabe; ++o) {
            const double* z = AusgabeFarbtabelle.Zeile(o, AusgabeFarbtabelleTabelle::kFarbUntergrenze);
            ausgaben.insert(ausgaben.end(), z, z + kAusgabeWerte);
        }
        kennlinie[0] = KennlinieR;
        kennlinie[1] = KennlinieG;
        kennlinie[2] = KennlinieB;
        stuetzX = StuetzstellenX;
        stuetzY = StuetzstellenY;
        kurvenX = KurvenX;
        kurvenWerte = KurvenWerte;
    }

    FUZZ_HARNESS_CODE void Put() {
        // Only readers of texts change them (most inputs do not): compared only then.
        if (MessageTable.Changes() != textsSeen) {
            Restore(MessageTable.Table(), texts);
            textsSeen = MessageTable.Changes();
        }
        PutPalette();
    }

    FUZZ_HARNESS_CODE void PutPalette() {
        Restore(Farbtabelle, farben);
        // The outputs' copies (1.7 MB) only after something wrote them.
        if (AusgabeFarbtabelle.Aenderungen() != ausgabenSeen) {
            for (int16_t o = 0; o <= LetzteAusgabe; ++o) {
                const double* ist = std::as_const(AusgabeFarbtabelle).Zeile(o, AusgabeFarbtabelleTabelle::kFarbUntergrenze);
                const double* soll = ausgaben.data() + static_cast<std::size_t>(o) * kAusgabeWerte;
                if (std::memcmp(soll, ist, kAusgabeWerte * sizeof(double)) != 0)
                    std::memcpy(AusgabeFarbtabelle.ZeileZumSchreiben(o, AusgabeFarbtabelleTabelle::kFarbUntergrenze), soll,
                                kAusgabeWerte * sizeof(double));
            }
            ausgabenSeen = AusgabeFarbtabelle.Aenderungen();
        }
        Restore(KennlinieR, kennlinie[0]);
        Restore(KennlinieG, kennlinie[1]);
        Restore(KennlinieB, kennlinie[2]);
        Restore(StuetzstellenX, stuetzX);
        Restore(StuetzstellenY, stuetzY);
        Restore(KurvenX, kurvenX);
        Restore(KurvenWerte, kurvenWerte);
    }
};

// The state every input starts from that is cheap to set outright.
void ResetSmallState() {
    vb::CloseAbandonAll();
    rt::Dialogs::ResetResponder();
    ResetWindowServices();
    ResetStartupGlobals();
    ResetShowData();
    ResetIldaGlobals();
    win::ClearProfileCache();
    diag::ResetPending();
    FortschrittAbbruchMoeglich = false;
    FortschrittAbgebrochen = false;
    frmHaupt.DateiNameIlda.clear();
    frmHaupt.DateinameFarbpalette.clear();
    frmHaupt.lstFiguren.Clear();
}

struct Runtime {
    Runtime() {
        for (const char* dir : {"prog", "data", "docs", "temp", "config", "runtime"})
            std::filesystem::create_directories(ScratchPath(dir));
        ::setenv("KORVANDALE_DATA_DIR", ScratchPath("data").c_str(), 1);
        ::setenv("KORVANDALE_DOCUMENTS_DIR", ScratchPath("docs").c_str(), 1);
        ::setenv("KORVANDALE_TEMP_DIR", ScratchPath("temp").c_str(), 1);
        ::setenv("KORVANDALE_CONFIG_DIR", ScratchPath("config").c_str(), 1);
        ::setenv("KORVANDALE_RUNTIME_DIR", ScratchPath("runtime").c_str(), 1);
        // No media backend: a reader that loads the timeline window opens the silent media
        // there, which must not start a media framework (its cache would go into HOME).
        ::setenv("KORVANDALE_MEDIA", "none", 1);
        // The readers live on the main window; loading it must not run the program's start-up.
        StartAblaufBeimLaden = false;
        harness = std::make_unique<rt::Harness>(10'000);
        rt::App.SetPath(ScratchPath("prog"));
        vb::SetDecimalSeparator('.');
        rt::Dialogs::SetProvider(&answers);
        // The answers keep what the targets check; a history of every box beside them would
        // only be copied and cleared (a damaged palette raises a box for each refused value).
        rt::Dialogs::KeepHistory(false);
        // The start-up's state once: texts, the standard palette with every output's copy
        // and curve built (the windows they draw on are made here too). Each input then puts
        // back only what the readers change.
        ResetCoreGlobals();
        ResetSmallState();
        for (int n : {45, 61, 62, 88, 89, 90, 91, 92, 93, 195, 196, 197, 1172, 1192})
            MessageTable.Set(Sprache, n, "<text " + std::to_string(n) + ">");
        frmHaupt.Standard_QDL_Palette_erstellen();
        baseline.Take();
    }
    std::unique_ptr<rt::Harness> harness;
    Answers answers;
    Baseline baseline;
};

Runtime& TheRuntime() {
    static Runtime runtime;
    return runtime;
}

} // namespace

// Set by EditorInputDone, taken by the next EditorRuntime: nothing of the program runs
// between the end of one input and the start of the next, so the state put back then is still
// the state to start from, and putting it back again would only repeat the same work.
namespace {
bool g_putBack = false;
}

EditorDialogs& EditorRuntime() {
    Runtime& runtime = TheRuntime();
    if (!std::exchange(g_putBack, false)) {
        ResetSmallState();
        runtime.baseline.Put();
    }
    Sprache = 1;
    runtime.answers.state = EditorDialogs{};
    return runtime.answers.state;
}

void EditorInputDone() {
    Runtime& runtime = TheRuntime();
    ResetSmallState();
    runtime.baseline.Put();
    runtime.answers.state = EditorDialogs{};
    g_putBack = true;
}

void StandardPalette() { TheRuntime().baseline.PutPalette(); }

EditorFile EditorInputFile(const uint8_t* data, std::size_t size, const char* name) {
    EditorDialogs& dialogs = EditorRuntime();
    Input in(data, size);
    dialogs.button = (in.Byte() & 1) ? rt::vbOK : rt::vbCancel;
    EditorFile file{dialogs, in.Rest(), ScratchPath(name)};
    WriteFile(file.path, file.bytes);
    return file;
}

std::string KeyListFolder() {
    const std::string folder = ScratchPath("keys");
    std::filesystem::create_directories(folder);
    frmHaupt.lstDir.SetPath(folder);
    for (const char* entry : {"***Figur 0***", "Alpha.qdb", "Beta.prt", "Same.qdb", "Same.qdb", "A\\B.qdb"})
        frmHaupt.lstFiguren.AddItem(entry);
    return folder;
}

} // namespace fuzz
