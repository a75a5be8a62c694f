#include "editor/library/frmTestbild.h"

FrmTestbild frmTestbild;

FrmTestbild::FrmTestbild() : Form("frmTestbild") {}

void FrmTestbild::Design() {
    SetCaption("Testbilder");
    Move(540, 825, 2865, 9930);
    struct Beschriftung {
        int index;
        const char* caption;
        double top;
        bool visible;
    };
    const Beschriftung labels[] = {
        {0, "", 0, false}, {1, "", 0, false}, {2, "Time", 120, true}, {3, "CountDown", 1320, false},
        {4, "Mouse Pointer", 720, true},
    };
    mnuMenue.SetVisible(false);
    mnuFigurZuordnen.SetParentMenu(mnuMenue);
    for (const Beschriftung& b : labels) {
        rt::Label& label = lblTestbild.Add(b.index);
        label.Move(720, b.top, 1815, 255);
        label.SetCaption(b.caption);
        label.SetVisible(b.visible);
    }
}
