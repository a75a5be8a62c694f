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

#include <algorithm>
#include <string>
#include <string_view>

namespace Modul_Global {
namespace {

constexpr int kLanguages = MessageTexts::kLastLanguage + 1;
constexpr int kLastText = MessageTexts::kLastNumber;

// The next text number in the files' four digits ("0001" after "0000").
void NextKey(char key[4]) {
    for (int i = 3; i >= 0; --i) {
        if (key[i] != '9') {
            ++key[i];
            return;
        }
        key[i] = '0';
    }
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

// The text number of each of the dialogs' own buttons and labels.
int DialogTextNummer(rt::DialogText t) {
    switch (t) {
    case rt::DialogText::OK: return 1680;
    case rt::DialogText::Cancel: return 1681;
    case rt::DialogText::Yes: return 1682;
    case rt::DialogText::No: return 1683;
    case rt::DialogText::Abort: return 1684;
    case rt::DialogText::Retry: return 1685;
    case rt::DialogText::Ignore: return 1686;
    case rt::DialogText::Open: return 1687;
    case rt::DialogText::Save: return 1688;
    case rt::DialogText::FileName: return 1689;
    case rt::DialogText::FileType: return 1690;
    case rt::DialogText::LookIn: return 1691;
    case rt::DialogText::ColumnName: return 1790;
    case rt::DialogText::Size: return 1791;
    case rt::DialogText::ColumnType: return 1792;
    case rt::DialogText::ColumnDateModified: return 1793;
    case rt::DialogText::FolderType: return 1794;
    case rt::DialogText::Back: return 1795;
    case rt::DialogText::Forward: return 1796;
    case rt::DialogText::ParentFolder: return 1797;
    case rt::DialogText::NewFolder: return 1798;
    case rt::DialogText::ListView: return 1799;
    case rt::DialogText::DetailView: return 1800;
    case rt::DialogText::Rename: return 1801;
    case rt::DialogText::Delete: return 1802;
    case rt::DialogText::ShowHidden: return 1803;
    case rt::DialogText::RemovePlace: return 1804;
    case rt::DialogText::ReplaceQuestion: return 1805;
    case rt::DialogText::DeleteQuestion: return 1806;
    case rt::DialogText::FolderLabel: return 1807;
    case rt::DialogText::ColorTitle: return 1808;
    case rt::DialogText::Hue: return 1809;
    case rt::DialogText::Saturation: return 1810;
    case rt::DialogText::Brightness: return 1811;
    case rt::DialogText::Red: return 1812;
    case rt::DialogText::Green: return 1813;
    case rt::DialogText::Blue: return 1814;
    case rt::DialogText::BasicColors: return 1815;
    case rt::DialogText::CustomColors: return 1816;
    case rt::DialogText::AddCustomColor: return 1817;
    case rt::DialogText::PickScreenColor: return 1818;
    case rt::DialogText::FontTitle: return 1819;
    case rt::DialogText::FontName: return 1820;
    case rt::DialogText::FontStyle: return 1821;
    case rt::DialogText::Effects: return 1822;
    case rt::DialogText::Strikeout: return 1823;
    case rt::DialogText::Underline: return 1824;
    case rt::DialogText::Sample: return 1825;
    case rt::DialogText::WritingSystem: return 1826;
    case rt::DialogText::PrintTitle: return 1827;
    case rt::DialogText::Copies: return 1828;
    case rt::DialogText::FromPage: return 1829;
    case rt::DialogText::ToPage: return 1696;
    case rt::DialogText::Orientation: return 1697;
    case rt::DialogText::Portrait: return 1698;
    case rt::DialogText::Landscape: return 1699;
    }
    return 0;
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
        // texts made a load quadratic in the file's length. Each text is written into the
        // table's own string, whose room a load before left there.
        std::string_view rest = file;
        char key[5] = "0000";
        for (int k = 0; k < kLastText; ++k) {
            NextKey(key);
            const long pos = vb::InStr(rest, std::string_view(key, 4));
            if (pos == 0) MissingKey(key, path, std::string(rest));
            // The text ends before the line break in front of the next key.
            if (pos < 3) {
                if (!trap.Step([&] { MessageTable.Set(n, k, vb::Left(rest, pos - 3)); })) return;
            } else {
                MessageTable.Entry(n, k).assign(rest.substr(0, static_cast<std::size_t>(pos - 3)));
            }
            rest.remove_prefix(static_cast<std::size_t>(pos - 1));
        }
        MessageTable.Entry(n, kLastText).assign(rest);
    }

    // Number and the two separators off, then the blanks in front; in place, for the texts of
    // every language (those of a language without a file as well, as before).
    for (int k = 0; k <= kLastText; ++k) {
        for (int n = 0; n < kLanguages; ++n) {
            std::string& text = MessageTable.Entry(n, k);
            if (text.empty()) continue;
            text.erase(0, std::min<std::size_t>(6, text.size()));
            const std::size_t b = text.find_first_not_of(' ');
            if (b == std::string::npos) text.clear();
            else text.erase(0, b);
        }
    }
    for (int k = 0; k <= kLastText; ++k) {
        for (int n = 2; n < kLanguages; ++n)
            if (MessageTable.Peek(n, k).empty()) MessageTable.Entry(n, k) = MessageTable.Peek(1, k);
        MessageTable.Entry(9, k).clear();
    }
    MessageTable.MarkLoaded();
    // The standard buttons and the file dialogs' labels speak the language chosen when they show.
    rt::Dialogs::SetTextSource([](rt::DialogText t) {
        const int n = DialogTextNummer(t);
        return n > 0 && Sprache <= MessageTexts::kLastLanguage ? MessageTable(Sprache, n) : std::string();
    });
}

} // namespace Modul_Global
