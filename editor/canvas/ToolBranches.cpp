// The tool branches of the canvas's mouse handlers (CanvasMouse.cpp chooses them) whose tools
// are not built yet: until then they do nothing.
#include "editor/shell/frmHaupt.h"
#include "platform/diag/Pending.h"

// The paint-colour, pipette and text tools.
void FrmHaupt::picFigur_Down_opt_Farbe(int&, int&, float&, float&, bool) { PENDING(); }
void FrmHaupt::picFigur_Move_opt_Farbe(int&, int&, float&, float&, bool) { PENDING(); }
void FrmHaupt::picFigur_Up_opt_Farbe(int&, int&, float&, float&, bool) { PENDING(); }
void FrmHaupt::picFigur_Down_optPipette(int&, int&, float&, float&, bool) { PENDING(); }
void FrmHaupt::picFigur_Down_optText(int&, int&, float&, float&, bool) { PENDING(); }
void FrmHaupt::picFigur_Move_optText(int&, int&, float&, float&, bool) { PENDING(); }
void FrmHaupt::picFigur_Up_optText(int&, int&, float&, float&, bool) { PENDING(); }
