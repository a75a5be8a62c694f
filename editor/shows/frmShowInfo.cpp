#include "editor/shows/frmShowInfo.h"

#include "editor/core/Modul_Global.h"
#include "editor/shows/ShowInfo.h"
#include "platform/diag/Pending.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/FileSystem.h"
#include "platform/vb/Files.h"
#include "platform/vb/VbError.h"

FrmShowInfo frmShowInfo;

namespace {
// The error number a damaged sheet is reported with (the language's "invalid file format").
constexpr int kShowInfoUngueltig = 321;
} // namespace

FrmShowInfo::FrmShowInfo() : Form("frmShowInfo") {
    optInfo.Click = [this](int i) { optInfo_Click(i); };
}

void FrmShowInfo::Design() {
    for (int i = 0; i <= 6; ++i) optInfo.Add(i).SetStyle(rt::vbButtonGraphical);
    optInfo(0).SetValue(true);
}

void FrmShowInfo::Beschrifte() { PENDING(); }

void FrmShowInfo::ShowInfos_Clear() {
    // The apply button's state comes with the window's pages.
    PENDING();
    ShowInfoLeeren(ShowInfos);
}

void FrmShowInfo::AktualisiereFrmShowInfo() { PENDING(); }

void FrmShowInfo::optInfo_Click(int) { PENDING(); }

void FrmShowInfo::LadeShowInfo(const std::string& Pfad, const std::string& Datei) {
    // Filling, showing and focusing the window after a read come with its pages.
    PENDING();
    rt::ErrorTrap trap("LadeShowInfo", "frmShowInfo");
    trap.QuietOn({vb::ErrFileNotFound});
    if (!trap.Step([&] { SetCaption("ShowInfo: Datei " + Datei); })) return;
    if (!trap.Step([&] { ShowInfos_Clear(); })) return;
    if (!trap.Step([&] { rt::DoEvents(); })) return;
    if (!trap.Step([&] {
            const std::string notiz = Pfad + "[INFO].txt";
            if (Modul_Global::DateiExistiert(notiz)) ShowInfos.Weitere.SonstigeInfos = vb::ReadWholeFile(notiz);
        }))
        return;
    const std::string Datei_ = Pfad + Datei;
    if (!Modul_Global::DateiExistiert(Datei_)) return;
    trap.Step([&] {
        // Read whole and checked before anything changes: a damaged sheet costs nothing.
        const std::string grund = ShowInfoAusBytes(vb::ReadWholeFile(Datei_), ShowInfos);
        if (!grund.empty())
            vb::Raise(kShowInfoUngueltig, "LadeShowInfo", "Damaged show information file: " + Datei_ + " (" + grund + ")");
    });
}
