#pragma once
// The test picture window. So far only what the key list needs: the captions beside the
// pictures, element i naming test picture i (figure -i).
#include "platform/forms/Controls.h"

class FrmTestbild : public rt::Form {
public:
    FrmTestbild();

    // Captions beside the pictures: 2 "Time", 3 "CountDown" (hidden), 4 "Mouse Pointer";
    // 0 and 1 are hidden and have no role. The start-up appends one per test-picture file.
    rt::ControlArray<rt::Label> lblTestbild{*this, "lblTestbild"};

    // The pop-up menu (invisible top item) with its key-assignment command.
    rt::Menu mnuMenue{*this, "mnuMenue"};
    rt::Menu mnuFigurZuordnen{*this, "mnuFigurZuordnen"};

protected:
    void Design() override;
};

extern FrmTestbild frmTestbild;
