#pragma once
// The count-down figures window: per side A-D, the figures the side's second and third track
// play while a count-down runs. A figure icon dropped on a row's picture stores the first key
// slot that plays the figure in CountDownKeySlot.
#include "platform/forms/Controls.h"

class FrmCountDownFiguren : public rt::Form {
public:
    FrmCountDownFiguren();

    // Per side A-D: its frame, its first row's label (the count-down text) and the pictures
    // of rows 2 and 3 (indexes 1 and 2).
    rt::ControlArray<rt::Frame> Frame1{*this, "Frame1"};
    rt::ControlArray<rt::Label> Label2{*this, "Label2"};
    rt::ControlArray<rt::PictureBox> PicHardware0{*this, "PicHardware0"};
    rt::ControlArray<rt::PictureBox> picHardware1{*this, "picHardware1"};
    rt::ControlArray<rt::PictureBox> picHardware2{*this, "picHardware2"};
    rt::ControlArray<rt::PictureBox> picHardware3{*this, "picHardware3"};
    // The row labels left of the frames, top to bottom.
    rt::ControlArray<rt::Label> lblZeile{*this, "lblZeile"};

    void Design() override;
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    // Captions of the row labels, the frames and the first rows.
    void Beschriftung();
    // A figure icon dropped on side s (0-3), row index 1 or 2.
    void FigurAbgelegt(int Seite, int Index, rt::Control& Source);
    rt::PictureBox& Bild(int Seite, int Index);
};

extern FrmCountDownFiguren frmCountDownFiguren;
