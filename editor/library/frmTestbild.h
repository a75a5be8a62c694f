#pragma once
// The test picture window: the clock text, the count-down, the mouse cross and the
// test-picture files as small pictures with a caption beside each. Picture i stands for
// figure -i; a click puts it on the edited track, a drag carries -i in the picture's Tag,
// and resting the mouse on it shows the key it is assigned to.
#include "platform/forms/Controls.h"

#include <cstdint>

// This window's handle (0 until loaded).
extern int64_t TestbildFensterHandle;

class FrmTestbild : public rt::Form {
public:
    FrmTestbild();

    rt::VScrollBar scrLage{*this, "scrLage"};
    // Holds pictures, captions and the note; scrolled by moving its Top.
    rt::Frame frame_Rahmen{*this, "frame_Rahmen"};
    // One picture per test picture: 2 clock, 3 count-down (hidden), 4 mouse cross; the
    // start-up appends one per test-picture file and fixed figure.
    rt::ControlArray<rt::PictureBox> picTestbild{*this, "picTestbild"};
    // The small labels inside pictures 2, 3 and 4.
    rt::ControlArray<rt::Label> Label1{*this, "Label1"};
    // Captions beside the pictures: 2 "Time", 3 "CountDown" (hidden), 4 "Mouse Pointer";
    // 0 and 1 are hidden and have no role. The key list names test pictures by them.
    rt::ControlArray<rt::Label> lblTestbild{*this, "lblTestbild"};
    // The hover note and its two timers.
    rt::PictureBox Popup{*this, "Popup"};
    rt::Timer tmrPopupAn{*this, "tmrPopupAn"};
    rt::Timer tmrPopup{*this, "tmrPopup"};
    // The pop-up menu (invisible top item) with its key-assignment command.
    rt::Menu mnuMenue{*this, "mnuMenue"};
    rt::Menu mnuFigurZuordnen{*this, "mnuFigurZuordnen"};

    // The picture under the mouse, and the one of the previous move.
    int16_t PopupNummer = 0;
    int16_t AltePopupNummer = 0;
    // The picture pressed with the left button (-1 once its drag started), the picture whose
    // drag started last, and the press position.
    int16_t DragIndex = 0;
    int16_t altDragIndex = 0;
    int16_t DragX = 0, DragY = 0;
    // The colour being drawn, and the answer to the drawing error box.
    int32_t Temp = 0;
    int Antwort = 0;

    // Draws test picture Nummer (a negative figure number) into picture |Nummer|; a number
    // without a picture is ignored.
    void Refresch_IconTestbild(int32_t Nummer);
    // Puts test picture Index on the edited track (the count-down, 3, does nothing).
    void picTestbild_Click(int16_t Index);

    void picTestbild_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void picTestbild_MouseMove(int Index, int Button, int Shift, float X, float Y);
    void Label1_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void Label1_MouseMove(int Index, int Button, int Shift, float X, float Y);
    void Label1_Click(int Index);
    void tmrPopupAn_Timer();
    void tmrPopup_Timer();
    void mnuFigurZuordnen_Click();
    void scrLage_Change();

    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

    // The drawing scale of a picture: X -32768 … 32767, Y upwards.
    static constexpr double kLinks = -32768, kRechts = 32767, kOben = 32767, kUnten = -32768;

protected:
    void Design() override;

private:
    void MausBewegt(int Index, int Button, float X, float Y);
};

extern FrmTestbild frmTestbild;
