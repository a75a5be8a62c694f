#pragma once
// The line-stretch tool: turns the figure on the edited track into an animation in the working
// figure (entry 0 of Figures) whose lines are drawn up (line-in) and taken down again
// (line-out). The upper frame runs the segment method (every coloured segment grows on its own,
// division txtTeilung(0)), the lower one the whole-frame method (the drawing grows along its
// path, division txtTeilung(1)); both buttons run cmdAusfuehren_Click.
//
// A run that could not be addressed (no figure, a division that divides by zero or leaves the
// 16-bit frame range) is refused with a message before anything changes; a run that fails on
// the way puts the working and the source figure back as they were. A click while a
// whole-frame run lets events through is ignored.
#include "platform/forms/Controls.h"

#include <cstdint>

class FrmLineStrech : public rt::Form {
public:
    FrmLineStrech();

    rt::Label lblAktiveFigur{*this, "lblAktiveFigur"};
    rt::Frame Frame1{*this, "Frame1"};  // segment method
    rt::Frame Frame2{*this, "Frame2"};  // whole-frame method
    rt::ControlArray<rt::CommandButton> cmdAusfuehren{*this, "cmdAusfuehren"};
    rt::ControlArray<rt::TextBox> txtTeilung{*this, "txtTeilung"};
    rt::Label lblHinweis{*this, "lblHinweis"};
    rt::CheckBox checkZurueck{*this, "checkZurueck"};
    rt::CheckBox optFramelauf{*this, "optFramelauf"};  // a check box despite its name
    rt::ControlArray<rt::CheckBox> CheckLineIn{*this, "CheckLineIn"};
    rt::ControlArray<rt::CheckBox> checkLineOut{*this, "checkLineOut"};
    // The pictograms: six separate strokes (0 … 5) in Frame1, a stroke path (6 … 8, Line2,
    // Line3) in Frame2.
    rt::ControlArray<rt::LineControl> Line1{*this, "Line1"};
    rt::LineControl Line2{*this, "Line2"};
    rt::LineControl Line3{*this, "Line3"};

    // First frame the line-out routines write; the run sets it between its two passes.
    int32_t LineOutStartFrame = 0;
    // True while a run is going on (the whole-frame routines let events through).
    bool LaeuftGerade = false;

    // The run command: Index 0 segment method, 1 whole-frame method.
    void cmdAusfuehren_Click(int Index);
    // Segment method: every coloured segment from its start (line-in) or to its end
    // (line-out), in N + 1 steps, N the division rounded. Indices 0 … m, the placeholder too.
    void StreckeIn(const bool& Ansteigend);
    void StreckeOut(const bool& Ansteigend);
    // Whole-frame method: the path of points 1 … N drawn up to (line-in) or from (line-out)
    // the running length k × step, for the frames k = 0 … V - 1 rounded.
    void LineIn(const bool& Ansteigend);
    void LineOut(const bool& Ansteigend);
    // Brings every frame of the figure to the point count of its fullest frame by halving its
    // longest segment again and again.
    static void PunktzahlAngleichen(int16_t Figur);

    // Captions of the window.
    void BeschrifteButtons();
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

protected:
    void Design() override;

private:
    void StreckeLaufen(bool Ansteigend, bool Out);
    void LinieLaufen(bool Ansteigend, bool Out);
};

extern FrmLineStrech frmLineStrech;
