// A playlist from a folder: the folder frame, its drive and folder lists, and the scan that
// appends every show of every subfolder.
#include "editor/playlist/frmPlayList.h"

#include "editor/core/Globals.h"
#include "editor/core/MessageTexts.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ProgressWindow.h"
#include "editor/editing/KnopfFreigabe.h"
#include "editor/playlist/PlaylistData.h"
#include "platform/vb/FileSystem.h"
#include "platform/vb/Strings.h"

#include <string>
#include <vector>

namespace {

// The folder list of a scan is indexed by a 16-bit integer.
constexpr std::size_t kPlHoechstOrdner = 32767;

// The names of one folder's entries matching the pattern, with vbDirectory also folders;
// a folder that cannot be listed gives none.
std::vector<std::string> PlOrdnerEintraege(const std::string& ordner, const std::string& muster, int attribute) {
    std::vector<std::string> namen;
    rt::ResumeNext([&] {
        for (std::string n = vb::Dir(ordner + muster, attribute); !n.empty(); n = vb::Dir()) namen.push_back(n);
    });
    return namen;
}

bool PlIstOrdner(const std::string& pfad) {
    int attr = 0;
    if (!rt::ResumeNext([&] { attr = vb::GetAttr(pfad); })) return false;
    return (attr & vb::vbDirectory) != 0;
}

} // namespace

void FrmPlayList::cmdPlaylisteFromFolder_Click() {
    if (cmdFromFolderBesetzt_) return;
    cmdFromFolderBesetzt_ = true;
    KnopfFreigabe freigabe(cmdPlaylisteFromFolder, cmdFromFolderBesetzt_);
    frameShowRouting.SetVisible(false);
    frameAutoPlaylist.SetVisible(true);
    const std::string laufwerk = vb::LCase(vb::Left(PlayListPfadPrefix, 2));
    if (!laufwerk.empty()) {
        for (int i = 0; i < lstDrive.ListCount(); ++i) {
            if (vb::InStr(vb::LCase(lstDrive.List(i)), laufwerk) > 0) {
                rt::ResumeNext([&] { lstDrive.SetListIndex(i); });
                break;
            }
        }
    }
    rt::DoEvents();
    // A missing or empty prefix leaves the folder list where it is.
    if (!PlayListPfadPrefix.empty()) rt::ResumeNext([&] { lstDir.SetPath(PlayListPfadPrefix); });
}

void FrmPlayList::lstDrive_Change() {
    auto fehler = rt::Guard([&] { lstDir.SetPath(lstDrive.DriveRoot()); });
    if (fehler && (fehler->Number() == 68 || fehler->Number() == 71)) rt::MsgBox(MessageTable(Sprache, 85), rt::vbOKOnly);
}

void FrmPlayList::cmdAlleShowsInPlayliste_Click() {
    if (cmdAlleShowsBesetzt_) return;
    cmdAlleShowsBesetzt_ = true;
    KnopfFreigabe freigabe(cmdAlleShowsInPlayliste, cmdAlleShowsBesetzt_);
    ScanAbbrechen_ = false;
    std::string basis = lstDir.Path();
    if (basis.empty() || (basis.back() != '\\' && basis.back() != '/')) basis += "/";
    Modul_Global::FortschrittAnzeigen(1, 100);

    // Folders breadth first, as paths relative to the base; ".zip" folders are not entered.
    std::vector<std::string> ordner;
    bool abbruch = false;
    const auto unterordner = [&](const std::string& relativ) {
        const std::string voll = relativ.empty() ? basis : basis + relativ + "/";
        for (const std::string& name : PlOrdnerEintraege(voll, "", vb::vbDirectory | vb::vbHidden)) {
            if (ScanAbbrechen_) {
                abbruch = true;
                return;
            }
            if (name == "." || name == ".." || name.find(".zip") != std::string::npos) continue;
            if (!PlIstOrdner(voll + name)) continue;
            if (ordner.size() >= kPlHoechstOrdner) return;
            ordner.push_back(relativ.empty() ? name : relativ + "/" + name);
        }
    };
    unterordner("");
    if (!abbruch && !ordner.empty()) {
        Modul_Global::FortschrittAnzeigen(10, 100);
        std::size_t von = 0;
        while (!abbruch && von < ordner.size()) {
            const std::size_t bis = ordner.size();
            for (std::size_t k = von; k < bis && !abbruch; ++k) unterordner(ordner[k]);
            von = bis;
        }
    }

    // The shows of every folder found, in list order.
    if (!abbruch) {
        rt::ErrorTrap trap("cmdAlleShowsInPlayliste_Click", "frmPlayList");
        for (std::size_t k = 0; k < ordner.size() && !abbruch; ++k) {
            Modul_Global::FortschrittAnzeigen(static_cast<double>(k), static_cast<double>(ordner.size()) - 1);
            const std::string voll = basis + ordner[k] + "/";
            for (const std::string& name : PlOrdnerEintraege(voll, "*.shw", vb::vbNormal)) {
                if (ScanAbbrechen_) {
                    abbruch = true;
                    break;
                }
                std::string pfad = voll + name;
                if (!trap.Step([&] { AddShow2Playlist(pfad); })) {
                    abbruch = true;
                    break;
                }
                rt::DoEvents();
            }
        }
    }

    rt::ResumeNext([&] { ZeileAuswaehlen(lstPlayList.ListCount() - 1); });
    rt::MsgBox(MessageTable(Sprache, 613), rt::vbOKOnly);
    Modul_Global::FortschrittAnzeigen(1, 1);
    frameAutoPlaylist.SetVisible(false);
    frameShowRouting.SetVisible(true);
}

void FrmPlayList::cmdAbbrechen_Click() {
    if (cmdAbbrechenBesetzt_) return;
    cmdAbbrechenBesetzt_ = true;
    rt::ResumeNext([&] { cmdAbbrechen.SetValue(rt::vbUnchecked); });
    cmdAbbrechenBesetzt_ = false;
    ScanAbbrechen_ = true;
    // The scan sees the flag at its next step before the frames are swapped back.
    Modul_Global::Warte(1000);
    frameAutoPlaylist.SetVisible(false);
    frameShowRouting.SetVisible(true);
}
