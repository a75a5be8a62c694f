#pragma once
#include "platform/win/Shell.h"
// GoogleTest fixture for editor tests (header only: include it from test programs).
//
// Each test gets a fresh window runtime on the virtual clock (rt::FormsTest), the core
// globals reset, and a private temporary tree that the data folders point into through the
// KORVANDALE_* overrides:
//
//   <root>/prog      the program folder (rt::App.Path())
//   <root>/data      KORVANDALE_DATA_DIR      (program data)
//   <root>/docs      KORVANDALE_DOCUMENTS_DIR (user data)
//   <root>/temp      KORVANDALE_TEMP_DIR
//   <root>/config    KORVANDALE_CONFIG_DIR
//   <root>/runtime   KORVANDALE_RUNTIME_DIR
//
// Loading the main window does not run the start-up here (StartAblaufBeimLaden is cleared);
// tests of the start-up set it again. StartCoreServices() then sets the identity texts and data folders as the start-up does,
// names the main settings file and opens the debug log. Every environment variable a test
// changes through `env` is restored afterwards, and the tree is removed. Number conversions
// use the decimal point unless a test sets another separator (restored afterwards). Every
// clock reading advances the virtual clock by 10 µs, so spin waits of hundreds of
// milliseconds (Modul_Global::Warte) stay quick.
#include "editor/core/DebugLog.h"
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/shell/Startup.h"
#include "platform/diag/Pending.h"
#include "platform/forms/App.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/TestFixture.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/WholeFiles.h"
#include "platform/vb/FileSystem.h"
#include "platform/vb/Files.h"
#include "platform/vb/Numbers.h"
#include "platform/win/ProfileFile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace editortest {

// The answer to a save dialog that chooses `path` (native, with its ending); where a file of
// that name is there, also Yes to the dialog's question before it replaces it, which names
// the file.
inline void SaveDialogAnswer(const std::string& path, std::string expect = {}) {
    rt::Dialogs::respond(rt::Answer::File(path), std::move(expect));
    if (std::filesystem::is_regular_file(vb::ExistingPath(path)))
        rt::Dialogs::respond(rt::vbYes, std::filesystem::path(path).filename().string());
}

// Sets and unsets environment variables; restores each one it touched to its first value.
class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment() { Restore(); }

    void Set(const std::string& name, const std::string& value) {
        Remember(name);
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    void Unset(const std::string& name) {
        Remember(name);
        ::unsetenv(name.c_str());
    }
    void Restore() {
        for (const auto& [name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        saved_.clear();
    }

private:
    void Remember(const std::string& name) {
        if (saved_.count(name)) return;
        const char* v = std::getenv(name.c_str());
        saved_[name] = v ? std::optional<std::string>(v) : std::nullopt;
    }
    std::map<std::string, std::optional<std::string>> saved_;
};

// Whole files in and out (bytes as they are).
using testing_support::ReadFile;
using testing_support::WriteFile;
// The lines of a CR LF text file.
inline std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::istringstream in(ReadFile(path));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The folder the build writes the programs, language files and sample folders into.
inline std::string BuiltProgramFolder() {
    // Under ctest the build folder is named; run by hand, the programs sit beside tests/.
    const char* dir = std::getenv("SUITE_BINARY_DIR");
    if (dir) return std::string(dir) + "/bin";
    return win::ExecutableFolder() + "/../bin";
}

class EditorTest : public rt::FormsTest {
protected:
    void SetUp() override {
        // The start-up enters the program folder, which the tree below holds only for this test.
        std::error_code ec;
        cwd_ = std::filesystem::current_path(ec);
        folder_ = std::make_unique<testing_support::TempFolder>("korvandale-editor");
        root_ = folder_->String();
        std::filesystem::create_directories(ProgramFolder());
        SetDataFolderOverrides();
        rt::App.SetPath(ProgramFolder());
        harness.Clock().SetStep(10'000);
        // Number conversions as on a system with the decimal point.
        separator_ = vb::DecimalSeparator();
        vb::SetDecimalSeparator('.');
        ResetCoreGlobals();
        win::ClearProfileCache();
        // The main window loads as a plain window; start-up tests switch the start-up on.
        StartAblaufBeimLaden = false;
    }

    void TearDown() override {
        rt::FormsTest::TearDown();
        StartAblaufBeimLaden = true;
        ResetCoreGlobals();
        vb::CloseAbandonAll();
        diag::ResetPending();
        win::ClearProfileCache();
        vb::SetDecimalSeparator(separator_);
        env.Restore();
        if (!cwd_.empty()) {
            std::error_code ec;
            std::filesystem::current_path(cwd_, ec);
        }
        folder_.reset();
    }

    const std::string& Root() const { return root_; }
    std::string ProgramFolder() const { return root_ + "/prog"; }
    std::string DataDir() const { return root_ + "/data"; }
    std::string DocumentsDir() const { return root_ + "/docs"; }
    std::string TempDir() const { return root_ + "/temp"; }
    std::string ConfigDir() const { return root_ + "/config"; }

    // Points every data folder into the tree (SetUp does it; again after env.Restore()).
    void SetDataFolderOverrides() {
        env.Set("KORVANDALE_DATA_DIR", root_ + "/data");
        env.Set("KORVANDALE_DOCUMENTS_DIR", root_ + "/docs");
        env.Set("KORVANDALE_TEMP_DIR", root_ + "/temp");
        env.Set("KORVANDALE_CONFIG_DIR", root_ + "/config");
        env.Set("KORVANDALE_RUNTIME_DIR", root_ + "/runtime");
    }

    // The message texts as shipped (the language files the build writes beside the programs);
    // the program folder stays the test's own. Without the files every text would stay empty,
    // and a test of the run states would see output on and off at once (the Play caption and
    // both its texts alike empty): that fails here, naming the folder.
    void LoadShippedTexts() {
        const std::string ordner = editortest::BuiltProgramFolder();
        rt::App.SetPath(ordner);
        Modul_Global::LoadMessages();
        rt::App.SetPath(ProgramFolder());
        ASSERT_FALSE(MessageTable(Sprache, 61).empty()) << "no language files in " << ordner;
        ASSERT_NE(MessageTable(Sprache, 61), MessageTable(Sprache, 62)) << "the run states' captions";
    }
    // Identity, data folders, main settings file and debug log, as the start-up sets them.
    void StartCoreServices() {
        Modul_Global::ProgrammNamenSetzen();
        Modul_Global::PfadeSetzen();
        IniDatei = IniStandardPfad + "KorvandaleV7.ini";
        OpenDebugLog();
    }
    // The debug log's lines so far (closes the log).
    std::vector<std::string> DebugLogLines() {
        CloseDebugLog();
        return ReadLines(TempPfad + kDebugLogName);
    }

    ScopedEnvironment env;

private:
    std::unique_ptr<testing_support::TempFolder> folder_;
    std::string root_;
    char separator_ = '.';
    std::filesystem::path cwd_;
};

} // namespace editortest
