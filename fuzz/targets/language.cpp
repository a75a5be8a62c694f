// Language files (<n>_Language.bin) through Modul_Global::LoadMessages. A file without one
// of the numbers ends the program as its reader does; any other file gives texts which,
// written back in the language files' layout, load to the same texts.
#include "EditorFuzz.h"
#include "FuzzSupport.h"

#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "platform/forms/App.h"
#include "platform/forms/Runtime.h"

#include <string>

namespace {

constexpr int kLast = 2000;

FUZZ_HARNESS_CODE void AppendKey(std::string& out, int n) {
    const char key[4] = {static_cast<char>('0' + n / 1000), static_cast<char>('0' + n / 100 % 10),
                         static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
    out.append(key, 4);
}

// The layout the language compiler writes, of the texts the table holds for language 0:
// number, two blanks, text, CR LF; the last text runs to the end of the file. Empty when a
// text holds the next number (the layout cannot carry it). The texts are read in place
// (Peek: reading them must not note empty ones as missing). The harness's writer, the same
// work whatever the texts: not instrumented for coverage.
FUZZ_HARNESS_CODE std::string Layout() {
    std::string out;
    std::string next;
    for (int k = 0; k <= kLast; ++k) {
        const std::string& text = MessageTable.Peek(0, k);
        if (k < kLast) {
            next.clear();
            AppendKey(next, k + 1);
            if (text.find(next) != std::string::npos) return {};
        }
        AppendKey(out, k);
        out += "  ";
        out += text;
        if (k < kLast) out += "\r\n";
    }
    return out;
}

bool Load(const std::string& bytes) {
    fuzz::WriteFile(rt::App.Path() + "/0_Language.bin", bytes);
    try {
        Modul_Global::LoadMessages();
        return true;
    } catch (const rt::ProgramEnded&) {
        return false;
    }
}

} // namespace

namespace {

int Run(const uint8_t* data, size_t size) {
    fuzz::EditorRuntime();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    bool loaded = false;
    {
        fuzz::AllocationScope scope;
        loaded = Load(bytes);
        fuzz::RequireProportional(scope, size, 4u << 20, 16, "a language file's memory stays proportional to its size");
    }
    if (!loaded) return 0;

    const std::string once = Layout();
    if (once.empty()) return 0;
    // The round trip, once for each layout: loading the same bytes gives the same texts.
    static fuzz::CheckedStates checked;
    if (checked.Contains(once)) return 0;
    fuzz::Require(Load(once), "texts written in the language files' layout load");
    fuzz::Require(Layout() == once, "a language file loaded and written writes the same bytes");
    checked.Add(once);
    return 0;
}

} // namespace

// Without EditorInputDone: the inputs here leave much the same behind (the table of texts),
// and putting the texts back at each input's end as well cost more CPU than it saved.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return Run(data, size); }
