#pragma once
// The library a text build in a test writes to: the working figure and the special figures
// empty, the figure list and the icon window holding only the working figure.
#include "editor/core/ShowData.h"
#include "editor/library/frmIcons.h"
#include "editor/shell/frmHaupt.h"

namespace editortest {

inline void LeereBibliothekFuerText() {
    Figures.ReDim(-3, 0);
    for (long f = -3; f <= 0; ++f) Figures(f) = LeereFigur();
    frmHaupt.lstFiguren.Clear();
    frmHaupt.lstFiguren.AddItem("***Figur 0***");
    frmIcons.PicIcons_Unload();
    frmIcons.picIcon_Erstellen(0);
}

} // namespace editortest
