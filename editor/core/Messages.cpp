#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/App.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/Runtime.h"
#include "platform/vb/Files.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/Strings.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace Modul_Global {
namespace {

constexpr int kLanguages = 10;
constexpr int kLastText = 2000;

std::string Key(int number) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04d", number);
    return buf;
}

// The whole file as one text; a missing file is a language without texts. Opened for
// reading only, so nothing is ever created in the program folder.
std::string ReadLanguageFile(const std::string& path) {
    if (!DateiExistiert(path)) return {};
    vb::File file;
    file.Open(path, vb::OpenMode::Binary, vb::OpenAccess::Read);
    std::string all = file.InputAll();
    file.Close();
    return all;
}

// A text of the file cannot be found: four boxes, then the program ends without saving.
[[noreturn]] void MissingKey(const std::string& key, const std::string& path, const std::string& rest) {
    frmStartFenster.HideForMessage();
    rt::MsgBox("Error in Sub LoadMessages, position of instr was = 0, please ask " + SupportAdresse +
               " how to fix this. ");
    rt::MsgBox("MessageNumber was: " + key);
    rt::MsgBox("Filename was: " + path);
    rt::MsgBox("AlleMessages_EinerSprache_String was: " + rest);
    rt::End();
}

} // namespace

void LoadMessages() {
    std::string folder = rt::App.Path();
    if (folder.empty() || (folder.back() != '\\' && folder.back() != '/')) folder += '/';

    rt::ErrorTrap trap("LoadMessages", "frmHaupt");
    trap.Before([] { frmStartFenster.HideForMessage(); });
    trap.OnAccessError([] {
        return std::string(" 75. Modul Global     Sub LoadMessages         Fehler bei Zugriff auf eine der Language.bin Dateien");
    });

    for (int n = 0; n < kLanguages; ++n) {
        const std::string path = folder + std::to_string(n) + "_Language.bin";
        std::string file;
        if (!trap.Step([&] { file = ReadLanguageFile(path); })) return;
        if (file.empty()) continue;

        // The part not yet taken apart is a view into the file: copying it for each of the
        // texts made a load quadratic in the file's length.
        std::string_view rest = file;
        for (int k = 0; k < kLastText; ++k) {
            const std::string key = Key(k + 1);
            const long pos = vb::InStr(rest, key);
            if (pos == 0) MissingKey(key, path, std::string(rest));
            // The text ends before the line break in front of the next key.
            if (!trap.Step([&] { MessageTable.Set(n, k, vb::Left(rest, pos - 3)); })) return;
            rest.remove_prefix(static_cast<std::size_t>(pos - 1));
        }
        MessageTable.Set(n, kLastText, std::string(rest));
    }

    for (int k = 0; k <= kLastText; ++k) {
        for (int n = 0; n < kLanguages; ++n) {
            std::string& text = MessageTable.Entry(n, k);
            if (!text.empty()) text = vb::Mid(text, 7);  // number and the two separators
            text = vb::LTrim(text);
        }
    }
    for (int k = 0; k <= kLastText; ++k) {
        for (int n = 2; n < kLanguages; ++n)
            if (MessageTable.Peek(n, k).empty()) MessageTable.Set(n, k, MessageTable.Peek(1, k));
        MessageTable.Entry(9, k).clear();
    }
    MessageTable.MarkLoaded();
}

} // namespace Modul_Global
