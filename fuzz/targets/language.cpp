// Language files (<n>_Language.bin) through Modul_Global::LoadMessages. A file without one
// of the numbers ends the program as its reader does; any other file gives texts which,
// written back in the language files' layout, load to the same texts.
#include "EditorFuzz.h"
#include "FuzzSupport.h"

#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "platform/forms/App.h"
#include "platform/forms/Runtime.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kLast = 2000;

std::string Key(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04d", n);
    return buf;
}

std::vector<std::string> Texts() {
    std::vector<std::string> t;
    for (int k = 0; k <= kLast; ++k) t.push_back(MessageTable(0, k));
    return t;
}

// The layout the language compiler writes: number, two blanks, text, CR LF; the last text
// runs to the end of the file. Empty when a text holds the next number (the layout cannot
// carry it).
std::string Layout(const std::vector<std::string>& t) {
    std::string out;
    for (int k = 0; k <= kLast; ++k) {
        if (k < kLast && t[k].find(Key(k + 1)) != std::string::npos) return {};
        out += Key(k) + "  " + t[k];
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::EditorRuntime();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    bool loaded = false;
    {
        fuzz::AllocationScope scope;
        loaded = Load(bytes);
        fuzz::RequireProportional(scope, size, 4u << 20, 16, "a language file's memory stays proportional to its size");
    }
    if (!loaded) return 0;

    const std::string once = Layout(Texts());
    if (once.empty()) return 0;
    fuzz::Require(Load(once), "texts written in the language files' layout load");
    fuzz::Require(Layout(Texts()) == once, "a language file loaded and written writes the same bytes");
    return 0;
}
