// The tool branches of the canvas's mouse handlers (CanvasMouse.cpp chooses them). Each tool
// comes with its own work; until then its branches do nothing.
#include "editor/shell/frmHaupt.h"
#include "platform/diag/Pending.h"

// The marking, rotation, split, magnifier, point-zoom, eraser and point-type tools.
void FrmHaupt::picFigur_Down_optHand(int&, int&, float&, float&, bool) { PENDING(); }
void FrmHaupt::picFigur_Move_optHand(int&, int&, float&, float&, bool) { PENDING(); }
void FrmHaupt::picFigur_Up_optHand(int&, int&, float&, float&, bool) { PENDING(); }
void FrmHaupt::picFigur_Down_optDrehen(int&, int&, float&, float&, bool) { PENDING(); }
void FrmHaupt::picFigur_Move_optDrehen(int&, int&, float&, float&, bool) { PENDING(); }
void FrmHaupt::picFigur_Up_optDrehen(int&, int&, float&, float&, bool) { PENDING(); }
void FrmHaupt::picFigur_Down_optTeilen(int&, int&, float&, float&, bool) { PENDING(); }
void FrmHaupt::picFigur_Move_optTeilen(int&, int&, float&, float&, bool) { PENDING(); }
void FrmHaupt::picFigur_Up_optTeilen(int&, int&, float&, float&, bool) { PENDING(); }
void FrmHaupt::picFigur_Down_optLupe(int&, int&, float&, float&, bool) { PENDING(); }
void FrmHaupt::picFigur_Move_optLupe(int&, int&, float&, float&, bool) { PENDING(); }
void FrmHaupt::picFigur_Up_optLupe(int&, int&, float&, float&, bool) { PENDING(); }
void FrmHaupt::picFigur_Down_OptPunkteZoom(int&, int&, float&, float&, bool) { PENDING(); }
void FrmHaupt::picFigur_Move_OptPunkteZoom(int&, int&, float&, float&, bool) { PENDING(); }
void FrmHaupt::picFigur_Up_OptPunkteZoom(int&, int&, float&, float&, bool) { PENDING(); }
void FrmHaupt::picFigur_Down_optRadier(int&, int&, float&, float&, bool) { PENDING(); }
void FrmHaupt::picFigur_Move_optRadier(int&, int&, float&, float&, bool) { PENDING(); }
void FrmHaupt::picFigur_Up_optRadier(int&, int&, float&, float&, bool) { PENDING(); }
void FrmHaupt::picFigur_Down_optStatus(int&, int&, float&, float&, bool) { PENDING(); }
void FrmHaupt::picFigur_Move_optStatus(int&, int&, float&, float&, bool) { PENDING(); }

// The paint-colour, pipette and text tools.
void FrmHaupt::picFigur_Down_opt_Farbe(int&, int&, float&, float&, bool) { PENDING(); }
void FrmHaupt::picFigur_Move_opt_Farbe(int&, int&, float&, float&, bool) { PENDING(); }
void FrmHaupt::picFigur_Up_opt_Farbe(int&, int&, float&, float&, bool) { PENDING(); }
void FrmHaupt::picFigur_Down_optPipette(int&, int&, float&, float&, bool) { PENDING(); }
void FrmHaupt::picFigur_Down_optText(int&, int&, float&, float&, bool) { PENDING(); }
void FrmHaupt::picFigur_Move_optText(int&, int&, float&, float&, bool) { PENDING(); }
void FrmHaupt::picFigur_Up_optText(int&, int&, float&, float&, bool) { PENDING(); }
