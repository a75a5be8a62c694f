#pragma once
// The show information window: one page per group of the sheet ShowInfos. Only the members
// other subsystems use so far.
#include "platform/forms/Controls.h"

#include <string>

class FrmShowInfo : public rt::Form {
public:
    FrmShowInfo();

    // The page buttons 0 … 6; the selected one's page is shown.
    rt::ControlArray<rt::OptionButton> optInfo{*this, "optInfo"};

    // Captions of the window.
    void Beschrifte();
    // Reads the show information file Datei of folder Pfad (ending in a separator) into
    // ShowInfos: cleared first; an old "[INFO].txt" of the folder becomes the free notes; a
    // sheet of either form replaces everything. A damaged sheet is reported naming the file
    // and ShowInfos stays as cleared. A missing file reads nothing more.
    void LadeShowInfo(const std::string& Pfad, const std::string& Datei);
    // Clears ShowInfos (the cleared defaults).
    void ShowInfos_Clear();
    // Fills the pages from ShowInfos.
    void AktualisiereFrmShowInfo();
    // Shows page Index.
    void optInfo_Click(int Index);

protected:
    void Design() override;
};

extern FrmShowInfo frmShowInfo;
