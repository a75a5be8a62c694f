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

#include <string>
#include <unordered_map>

namespace {

const char* const kLeer = "####";

// The name a key-slot value is written as. A value without a list entry or label (the list
// changed since) is written as no assignment rather than as an empty line.
std::string KeyName(int Wert) {
    if (Wert >= 1) {
        if (Wert < frmHaupt.lstFiguren.ListCount()) return frmHaupt.lstFiguren.List(Wert);
    } else if (Wert <= -2) {
        if (frmTestbild.lblTestbild.Exists(-Wert)) return frmTestbild.lblTestbild(-Wert).Caption();
    }
    return kLeer;
}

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
            std::string text;
            for (long z = 0; z <= KeyFigur.UBound(); ++z) {
                text += KeyName(KeyFigur(z));
                text += "\r\n";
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
    std::unordered_map<std::string, int> Eintraege;
    for (int i = lstFiguren.ListCount() - 1; i >= 1; --i) Eintraege[lstFiguren.List(i)] = i;
    std::unordered_map<std::string, int> Testbilder;
    for (const rt::Label& label : frmTestbild.lblTestbild) Testbilder[label.Caption()] = label.Index();

    return Modul_Global::PfadListeLesen(Datei, KeyFigur.UBound(), kLeer, [&](long z, const std::string& zeile) {
        int16_t wert = 0;
        if (zeile != kLeer) {
            if (auto e = Eintraege.find(zeile); e != Eintraege.end()) {
                wert = static_cast<int16_t>(e->second);
            } else if (auto t = Testbilder.find(zeile); t != Testbilder.end()) {
                wert = static_cast<int16_t>(-t->second);
            }
        }
        KeyFigur(z) = wert;
    });
}
