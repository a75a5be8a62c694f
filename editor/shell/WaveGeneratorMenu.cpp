// The main window's menu entry of the wave generator.
#include "editor/core/Globals.h"
#include "editor/core/ShowData.h"
#include "editor/generators/frmSinus.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/gfx/Color.h"
#include "platform/vb/Numbers.h"

namespace {

constexpr int kTextArbeitsfigurErsetzen = 1654;

// Whether some frame of the working figure holds a point (element 0 of a frame is none).
bool ArbeitsfigurHatPunkte() {
    if (!Figures.IsDimensioned() || Figures.LBound() > 0 || Figures.UBound() < 0) return false;
    const auto& frames = Figures(0).Frames;
    if (!frames.IsDimensioned()) return false;
    for (long f = frames.LBound(); f <= frames.UBound(); ++f)
        if (frames(f).Punkte.IsDimensioned() && frames(f).Punkte.UBound() >= 1) return true;
    return false;
}

} // namespace

void FrmHaupt::mnuWellengenerator_Click() {
    frmSinus.Show();
    // The new figure would take what the working figure holds (a figure the generator made
    // before, a text): only on the user's word. Declined, the window shows on what is there.
    const bool neu = !ArbeitsfigurHatPunkte() ||
                     rt::MsgBox(MessageTable(Sprache, kTextArbeitsfigurErsetzen), rt::vbYesNo | rt::vbDefaultButton2) == rt::vbYes;
    if (neu) cmdNeu_Click();
    // The swatch shows the colour the generator starts from.
    rt::ResumeNext([this] {
        const long c = vb::CLng(Farbe);
        frmSinus.picfarbe.SetBackColor(gfx::RGB(vb::CInt(Farbtabelle(c, 0)), vb::CInt(Farbtabelle(c, 1)),
                                                vb::CInt(Farbtabelle(c, 2))));
    });
}
