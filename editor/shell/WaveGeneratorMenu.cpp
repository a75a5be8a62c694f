// The main window's menu entry of the wave generator.
#include "editor/core/Globals.h"
#include "editor/core/ShowData.h"
#include "editor/generators/frmSinus.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/gfx/Color.h"
#include "platform/vb/Numbers.h"

void FrmHaupt::mnuWellengenerator_Click() {
    frmSinus.Show();
    // The generator starts on a new figure; New asks about the working figure's unsaved
    // changes (a figure the generator made before, a text). Cancelled, the window shows on
    // what is there.
    cmdNeu_Click();
    // The swatch shows the colour the generator starts from.
    rt::ResumeNext([this] {
        const long c = vb::CLng(Farbe);
        frmSinus.picfarbe.SetBackColor(gfx::RGB(vb::CInt(Farbtabelle(c, 0)), vb::CInt(Farbtabelle(c, 1)),
                                                vb::CInt(Farbtabelle(c, 2))));
    });
}
