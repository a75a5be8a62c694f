// The favourite colour swatches: a click selects a swatch's colour, a drop from either colour
// picker stores the selected colour in the swatch and writes all 24 to the settings file.
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/core/ShowData.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/gfx/Color.h"
#include "platform/vb/Numbers.h"

#include <string>

void FrmHaupt::Pic_Lieblingsfarbe_Click(int Index) {
    // A swatch with an unreadable tag leaves the selection alone.
    rt::ResumeNext([&] { FarbNummerMarkieren(Pic_Lieblingsfarbe(Index).Tag()); });
    rt::ResumeNext([&] { Farbe = vb::CDbl(Pic_Lieblingsfarbe(Index).Tag()); });
}

void FrmHaupt::Pic_Lieblingsfarbe_DragDrop(int Index, rt::Control&, float, float) {
    rt::ErrorTrap trap("Pic_Lieblingsfarbe_DragDrop", "frmHaupt");
    trap.Short();
    if (!trap.Step([&] { Pic_Lieblingsfarbe(Index).SetTag(vb::CStr(Farbe)); })) return;
    if (!trap.Step([&] {
            const long nr = vb::CLng(Farbe);
            Pic_Lieblingsfarbe(Index).SetBackColor(gfx::RGB(vb::CInt(Farbtabelle(nr, 0)), vb::CInt(Farbtabelle(nr, 1)),
                                                            vb::CInt(Farbtabelle(nr, 2))));
        }))
        return;
    for (int i = 0; i <= 23; ++i)
        if (!trap.Step([&] {
                INI_Schreiben_Lesen::IniWriteSingle("Allgemein", "frmhaupt.Pic_Lieblingsfarbe(" + std::to_string(i) + ").tag",
                                                    vb::CSng(Pic_Lieblingsfarbe(i).Tag()));
            }))
            return;
}
