// The key list Key.ord: one CR LF line per key slot of KeyFigur, naming the library entry
// (its file name) or test picture (its caption) the slot plays, "####" for none.
#include "editor/core/Modul_Global.h"
#include "editor/core/ShowData.h"
#include "editor/library/frmTestbild.h"
#include "editor/live/KeyMappingFiles.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Files.h"
#include "platform/vb/Numbers.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

const char* const kLeer = "####";

// The names key-slot values are written as, looked up once for a whole list: list entry
// 1 … n by its value, test picture i by -i. A value without a list entry or label (the list
// changed since) is written as no assignment rather than as an empty line.
class KeyNamen {
public:
    KeyNamen() {
        const int anzahl = frmHaupt.lstFiguren.ListCount();
        for (int i = 1; i < anzahl; ++i) eintraege_.push_back(frmHaupt.lstFiguren.List(i));
        for (const rt::Label& label : frmTestbild.lblTestbild)
            if (label.Index() >= 2) testbilder_.emplace(label.Index(), label.Caption());
    }
    const std::string& operator()(int Wert) const {
        if (Wert >= 1) {
            if (static_cast<std::size_t>(Wert) <= eintraege_.size()) return eintraege_[static_cast<std::size_t>(Wert) - 1];
        } else if (Wert <= -2) {
            if (auto t = testbilder_.find(-Wert); t != testbilder_.end()) return t->second;
        }
        return leer_;
    }

private:
    std::vector<std::string> eintraege_;
    std::unordered_map<int, std::string> testbilder_;
    std::string leer_ = kLeer;
};

// Hashes a key list's line as read and the names it is looked up among alike.
struct KeyZeilenHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

} // namespace

void FrmHaupt::cmdSaveKeyList_Click() {
    std::string Verzeichnis;
    rt::ErrorTrap trap("cmdSaveKeyList_Click", "frmHaupt");
    trap.QuietOn({vb::ErrFileNotFound}).OnAccessError([&] {
        return " 75. frmHaupt, Sub cmdSaveKeylist_Click was unable to safe file: " + Verzeichnis + "\\" + "Key.ord";
    });

    const bool geschrieben = trap.Step([&] {
        Verzeichnis = lstDir.Path();
        // No separator at the end, except for a root.
        while (Verzeichnis.size() > 1 && (Verzeichnis.back() == '\\' || Verzeichnis.back() == '/') &&
               !(Verzeichnis.size() == 3 && Verzeichnis[1] == ':'))
            Verzeichnis.pop_back();
        const int nr = vb::FreeFile();
        // Written beside the old list and renamed over it: a failed write keeps the old one.
        vb::OpenReplacing(nr, Verzeichnis + "\\" + "Key.ord", vb::OpenMode::Output);
        try {
            // One line a slot, as Print writes it, and the whole list written at once.
            const KeyNamen name;
            std::string text;
            text.reserve(static_cast<std::size_t>(KeyFigur.UBound() + 1) * 8);
            // Slots mostly come in runs of one value (most are empty): a run's line is looked
            // up once and the run's further lines copied from the text, doubling each time.
            const long letzte = KeyFigur.UBound();
            if (letzte >= 0) {
                const int16_t* werte = &KeyFigur(0);
                (void)KeyFigur(letzte);  // both ends in bounds
                for (long z = 0; z <= letzte;) {
                    long bis = z;
                    while (bis < letzte && werte[bis + 1] == werte[z]) ++bis;
                    const std::size_t anfang = text.size();
                    text += name(werte[z]);
                    text.append("\r\n", 2);
                    std::size_t fehlen = static_cast<std::size_t>(bis - z) * (text.size() - anfang);
                    while (fehlen > 0) {
                        const std::size_t n = std::min(fehlen, text.size() - anfang);
                        text.append(text, anfang, n);
                        fehlen -= n;
                    }
                    z = bis + 1;
                }
            }
            vb::FileOf(nr).WriteText(text);
            vb::Close(nr);
        } catch (...) {
            vb::CloseAbandon(nr);
            throw;
        }
    });
    if (!geschrieben) return;
    if (!trap.Step([] { Modul_Global::DMX2Taste_speichern(); })) return;
    if (!trap.Step([] { Modul_Global::midi2Taste_speichern(); })) return;
    rt::DoEvents();
}

bool FrmHaupt::KeyListeLesen(const std::string& Datei) {
    // First list entry of a name wins; among the test-picture captions the highest label.
    // Looked up by the line as read, without a copy of it.
    std::unordered_map<std::string, int, KeyZeilenHash, std::equal_to<>> Eintraege;
    for (int i = lstFiguren.ListCount() - 1; i >= 1; --i) Eintraege[lstFiguren.List(i)] = i;
    std::unordered_map<std::string, int, KeyZeilenHash, std::equal_to<>> Testbilder;
    for (const rt::Label& label : frmTestbild.lblTestbild) Testbilder[label.Caption()] = label.Index();

    const std::string_view leer = kLeer;
    return Modul_Global::PfadListeLesen(Datei, KeyFigur.UBound(), kLeer, [&](long von, long bis, std::string_view zeile) {
        int16_t wert = 0;
        if (zeile != leer) {
            if (auto e = Eintraege.find(zeile); e != Eintraege.end()) {
                wert = static_cast<int16_t>(e->second);
            } else if (auto t = Testbilder.find(zeile); t != Testbilder.end()) {
                wert = static_cast<int16_t>(-t->second);
            }
        }
        // A run (the lines past the file's end) is one fill; both ends are checked.
        if (von == bis) KeyFigur(von) = wert;
        else std::fill(&KeyFigur(von), &KeyFigur(bis) + 1, wert);
    });
}
