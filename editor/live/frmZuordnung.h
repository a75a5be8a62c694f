#pragma once
// The assignment list window: a white page on which other commands show the free keys, the
// key and DMX-macro assignment lists and print previews. "Next" pages on, "ok" or a click on
// the page closes it (it stays loaded, only hidden).
#include "platform/forms/Controls.h"

class FrmZuordnung : public rt::Form {
public:
    FrmZuordnung();

    rt::ListBox List1{*this, "List1"};            // hidden until a caller shows it
    rt::CommandButton cmdNext{*this, "cmdNext"};  // hidden unless a caller pages
    rt::CommandButton Command1{*this, "Command1"};

    void cmdNext_Click();
    void Command1_Click();
    void Form_Click() override;

    // For a caller that pages: shows "Next" and waits (200 ms steps) while it and the window
    // are visible. True: draw the next page ("Next" was clicked); false: stop (the window was
    // closed by "ok" or a click on the page).
    bool NaechsteSeiteAbwarten();

protected:
    void Design() override;
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
};

extern FrmZuordnung frmZuordnung;
