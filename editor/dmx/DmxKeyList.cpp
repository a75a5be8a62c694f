// The DMX macro keys: assigning and clearing them from the DMX window, the key list DMX.ord
// in the show folder (one CR LF line per key slot: the macro's list text or "####"), and the
// drawn key/macro list.
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/dmx/DmxDeskButton.h"
#include "editor/dmx/DmxMacros.h"
#include "editor/dmx/frmDMX.h"
#include "editor/live/KeyBanks.h"
#include "editor/live/TrackEvents.h"
#include "editor/live/frmZuordnen_TasteDruecken.h"
#include "editor/live/frmZuordnung.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Files.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr const char* kDmxKeyLeer = "####";
// "The key list of this folder was not read, so it is not overwritten".
constexpr int kTextNichtGelesen = 1520;

} // namespace

std::string KeyListenOrdner(std::string Pfad) {
    while (Pfad.size() > 1 && (Pfad.back() == '\\' || Pfad.back() == '/') && !(Pfad.size() == 3 && Pfad[1] == ':'))
        Pfad.pop_back();
    return Pfad;
}

// Written beside the old list and renamed over it: a failed write keeps the old file.
void FrmDMX::cmdSaveKeyList_Click() {
    dmxdesk::Befehl(cmdSaveKeyListGesperrt_, cmdSaveKeyList, [this] {
        rt::ErrorTrap trap("cmdSaveKeylist_Click", "frmDMX");
        trap.Short(" in form DMX, cmdSaveKeylist_Click").OnAccessError([] {
            return std::string(" 75. frmDMX, Sub cmdSaveKeylist_Click     Fehler bei Zugriff auf Datei: DMX.ord");
        });
        trap.Step([&] {
            const std::string ordner = KeyListenOrdner(frmHaupt.lstDir.Path());
            const std::string datei = ordner + "\\" + "DMX.ord";
            frmHaupt.Verzeichnis = ordner;
            if (!KeyMakro.IsDimensioned()) return;
            // The table holds the keys of the folder whose list the scan read. Another folder's
            // list (or one the scan could not read) would lose every key it holds: it stays.
            if (KeyMakroGelesen.Ordner != ordner && Modul_Global::DateiExistiert(datei)) {
                rt::MsgBox(MessageTable(Sprache, kTextNichtGelesen) + " " + datei);
                return;
            }
            std::map<long, std::string>& unbekannt = KeyMakroGelesen.Unbekannt;
            std::vector<long> ersetzt;  // slots whose old line the new file no longer holds
            std::string text;
            text.reserve(static_cast<std::size_t>(KeyMakro.UBound() + 1) * 8);
            for (long z = 0; z <= KeyMakro.UBound(); ++z) {
                const int16_t m = KeyMakro(z);
                const auto alt = unbekannt.find(z);
                if (m > 0 && m < lstDMXMakro.ListCount()) {
                    text += lstDMXMakro.List(m);
                    if (alt != unbekannt.end()) ersetzt.push_back(z);
                } else if (alt != unbekannt.end()) {
                    // A line that named no macro when it was read is written back as it stood.
                    text += alt->second;
                } else {
                    // A position the list no longer has is written as no assignment.
                    text += kDmxKeyLeer;
                }
                text += "\r\n";
            }
            const int nr = vb::FreeFile();
            vb::OpenReplacing(nr, datei, vb::OpenMode::Output);
            try {
                vb::FileOf(nr).WriteText(text);
                vb::Close(nr);
            } catch (...) {
                vb::CloseAbandon(nr);
                throw;
            }
            // The folder's list now holds the table.
            for (long z : ersetzt) unbekannt.erase(z);
            KeyMakroGelesen.Ordner = ordner;
        });
    });
}

// The key window passes its key to the global key handler, which stores the slot and writes
// the list; the list is written once more after the window closed.
void FrmDMX::mnuZuordnen_Click() {
    DmxTasteZuordnen = true;
    frmZuordnen_TasteDruecken.Show(rt::vbModal);
    DmxTasteZuordnen = false;
    cmdSaveKeyList_Click();
}

void FrmDMX::cmdKey_Click() {
    dmxdesk::Befehl(cmdKeyGesperrt_, cmdKey, [this] { mnuZuordnen_Click(); });
}

void FrmDMX::mnuZuordnungLoeschen_Click() {
    const int position = lstDMXMakro.ListIndex();
    if (KeyMakro.IsDimensioned() && position >= 0)
        for (long z = KeyMakro.LBound(); z <= KeyMakro.UBound(); ++z)
            if (KeyMakro(z) == position) KeyMakro(z) = 0;
    cmdSaveKeyList_Click();
}

void FrmDMX::mnuAlleLoeschen_Click() {
    if (KeyMakro.IsDimensioned())
        for (long z = KeyMakro.LBound(); z <= KeyMakro.UBound(); ++z) KeyMakro(z) = 0;
    KeyMakroGelesen.Unbekannt.clear();
    cmdSaveKeyList_Click();
}

void FrmDMX::lstDMXMakro_MouseDown(int Button) {
    if (Button == rt::vbRightButton) PopupMenu(mnuZuordnunPopup);
}

// An A4 page: the window's height is 1.414 times its width.
void FrmDMX::mnuZuordnungListeAnzeigen_Click() {
    frmZuordnung.SetTop(0);
    frmZuordnung.Show();
    frmZuordnung.Cls();
    frmZuordnung.SetAutoRedraw(true);
    frmZuordnung.SetHeight(frmZuordnung.Width() * 1.414);
    DMXListeDrucken(frmZuordnung);
}

void FrmDMX::DMXListeDrucken(gfx::Canvas& Ziel) {
    rt::ErrorTrap trap("DMXListeDrucken", "frmDMX");
    trap.Short(" in form DMX, DMXListeDrucken");
    if (!trap.Step([&] { Ziel.Scale(0, 0, 210, 297); })) return;
    if (!KeyMakro.IsDimensioned()) return;
    const long letzter = std::min<long>(KeyMakro.UBound(), 3000);
    for (long z = std::max<long>(KeyMakro.LBound(), 0); z <= letzter; ++z) {
        if (KeyMakro(z) == 0) continue;
        if (!trap.Step([&] {
                const int16_t m = KeyMakro(z);
                const std::string name = m > 0 && m < lstDMXMakro.ListCount() ? lstDMXMakro.List(m) : std::string();
                auto beschriftung = [](long code) {
                    return TastenNamen.IsDimensioned() && code >= TastenNamen.LBound() && code <= TastenNamen.UBound()
                               ? TastenNamen(code)
                               : std::string();
                };
                if (z > 250) {
                    const long bank = z / 250;
                    Ziel.SetFontSize(10);
                    Ziel.Print(name + " <==> Taste:   " + beschriftung(z - 250 * bank) +
                               Modul_Global::FTastenAnhang(static_cast<int16_t>(bank)));
                } else {
                    Ziel.Print(name + " <==> Taste:   " + beschriftung(z));
                }
            }))
            return;
    }
}
