#pragma once
// The game-controller window: polls joystick 1 every 10 ms, shows the six axis positions and
// one lamp per recognised button, steps the figures of tracks 0 and 3 with the cross, empties
// them with B and, once calibrated, drives three effect lanes of each track from the axes.
// Every action goes through the track-event dispatcher. Its state (calibration, limits,
// positions, figure steps) lives as long as the program, not the window.
#include "platform/forms/Controls.h"
#include "platform/joystick/Joystick.h"

#include <array>
#include <cstdint>

class FrmWiiMote : public rt::Form {
public:
    FrmWiiMote();

    rt::Label Label1{*this, "Label1"};  // "TEST YOUR JOYSTICK :-)"
    rt::Label Label2{*this, "Label2"};  // "Joystick - Test:"
    rt::Frame Frame1{*this, "Frame1"};
    // The lamps: 0 up, 1 down, 2 left, 3 right, 4 A, 5 -, 6 +, 7 home, 8 "1", 9 "2", 10 B,
    // 11 C, 12 Z.
    rt::ControlArray<rt::ImageControl> Image1{*this, "Image1"};
    rt::ControlArray<rt::Label> lblTaste{*this, "lblTaste"};  // the buttons' names beside the lamps
    rt::ControlArray<rt::Label> lblX{*this, "lblX"};
    rt::ControlArray<rt::Label> lblY{*this, "lblY"};
    rt::ControlArray<rt::Label> lblSteigung{*this, "lblSteigung"};
    rt::TextBox Text1{*this, "Text1"};  // smoothing factor
    rt::Label lblOffsetWarning{*this, "lblOffsetWarning"};
    rt::CommandButton cmdOffsetErledigt{*this, "cmdOffsetErledigt"};
    rt::ImageControl imgOn{*this, "imgOn"};
    rt::ImageControl imgOff{*this, "imgOff"};
    rt::Timer Timer1{*this, "Timer1"};

    // ---- the state the window keeps while the program runs --------------------------------
    joystick::Record Joy;
    // X, Y, Z, R, U, V after smoothing and quantising.
    std::array<double, joystick::kAxes> Position{};
    std::array<double, joystick::kAxes> Maximum{}, Minimum{};
    std::array<double, joystick::kAxes> Steigung{}, Offset{};  // gain and offset per axis
    bool Kalibriert = false;
    bool Bereit = false;
    // Tracks 0 and 3: the figure when a button acted, and the figure it is to get.
    int16_t AktuelleFigur0 = 0, ZielFigur0 = 0, AktuelleFigur3 = 0, ZielFigur3 = 0;

    void Timer1_Timer();
    void cmdOffsetErledigt_Click();
    // Widens each axis's limits by its current position.
    void GrenzwerteErmitteln();

protected:
    void Design() override;
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:
    void Schrittweite(int Spur, int Schritte);
    void SpurLeeren(int Spur);
    void FigurWechseln(int16_t& Aktuell, int16_t& Ziel, int16_t Bahn);
    void Lampen(std::initializer_list<int> an);
};

extern FrmWiiMote frmWiiMote;

// Back to the program's start (tests): uncalibrated, positions and figures cleared.
void ResetWiiMote();
