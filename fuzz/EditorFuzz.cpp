#include "EditorFuzz.h"

#include "FuzzSupport.h"

#include "editor/core/DebugLog.h"
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ShowData.h"
#include "editor/library/IldaGlobals.h"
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

#include <cstdlib>
#include <filesystem>
#include <memory>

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

struct Runtime {
    Runtime() {
        for (const char* dir : {"prog", "data", "docs", "temp", "config", "runtime"})
            std::filesystem::create_directories(ScratchPath(dir));
        ::setenv("KORVANDALE_DATA_DIR", ScratchPath("data").c_str(), 1);
        ::setenv("KORVANDALE_DOCUMENTS_DIR", ScratchPath("docs").c_str(), 1);
        ::setenv("KORVANDALE_TEMP_DIR", ScratchPath("temp").c_str(), 1);
        ::setenv("KORVANDALE_CONFIG_DIR", ScratchPath("config").c_str(), 1);
        ::setenv("KORVANDALE_RUNTIME_DIR", ScratchPath("runtime").c_str(), 1);
        // The readers live on the main window; loading it must not run the program's start-up.
        StartAblaufBeimLaden = false;
        harness = std::make_unique<rt::Harness>(10'000);
        rt::App.SetPath(ScratchPath("prog"));
        vb::SetDecimalSeparator('.');
        rt::Dialogs::SetProvider(&answers);
    }
    std::unique_ptr<rt::Harness> harness;
    Answers answers;
};

} // namespace

EditorDialogs& EditorRuntime() {
    static Runtime runtime;
    vb::CloseAbandonAll();
    rt::Dialogs::ResetResponder();
    ResetCoreGlobals();
    ResetShowData();
    ResetIldaGlobals();
    win::ClearProfileCache();
    diag::ResetPending();
    for (int n : {45, 62, 88, 89, 90, 91, 92, 195, 196, 197, 1172})
        MessageTable.Set(Sprache, n, "<text " + std::to_string(n) + ">");
    FortschrittAbbruchMoeglich = false;
    FortschrittAbgebrochen = false;
    frmHaupt.Standard_QDL_Palette_erstellen();
    frmHaupt.DateiNameIlda.clear();
    frmHaupt.DateinameFarbpalette.clear();
    frmHaupt.lstFiguren.Clear();
    runtime.answers.state = EditorDialogs{};
    return runtime.answers.state;
}

EditorFile EditorInputFile(const uint8_t* data, std::size_t size, const char* name) {
    EditorDialogs& dialogs = EditorRuntime();
    Input in(data, size);
    dialogs.button = (in.Byte() & 1) ? rt::vbOK : rt::vbCancel;
    EditorFile file{dialogs, std::string(in.Rest()), ScratchPath(name)};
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
