#pragma once
// The path tool: a wizard of three pages in one window. Page 1 (Frame1) takes a path drawn with
// the mouse or read from the edited frame, page 2 (Frame2) shows it as X and Y curves and
// smooths or resamples it, page 3 (Frame3) sets the options of the path animation, which
// "Erstellen" writes into the working figure before the window unloads.
//
// The window owns the path and the marker; every load starts with an empty path and the marker
// at (0, 0). While a run goes on the window's own controls do nothing (the run processes window
// messages after every point, and a second run would empty the figure under the first).
#include "platform/forms/Controls.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// One point of the path: canvas units with fractions (drawn points and smoothing keep them;
// drawn points may lie outside the canvas until page 1 is finished), and a colour number.
struct PfadPunkt {
    double X = 0;
    double Y = 0;
    int32_t Farbe = 0;
};

class FrmPfad : public rt::Form {
public:
    FrmPfad();

    // Most points a path holds: the sliders of page 3 take its count as their maximum.
    static constexpr std::size_t kMaxPfadPunkte = 32767;

    // ---- page 1: the path ---------------------------------------------------------------
    rt::Frame Frame1{*this, "Frame1"};
    rt::PictureBox picPfad{*this, "picPfad"};  // canvas scale; drawn with the left button
    rt::CheckBox Blank{*this, "Blank"};        // "Ignore Blanking": take blanked points too
    rt::CommandButton cmdGet{*this, "cmdGet"};
    rt::CommandButton cmdReset{*this, "cmdReset"};
    rt::CommandButton Command1{*this, "Command1"};  // on to page 2

    // ---- page 2: smoothing and resampling -------------------------------------------------
    rt::Frame Frame2{*this, "Frame2"};
    rt::Label Label1{*this, "Label1"};
    rt::PictureBox picX{*this, "picX"};  // X over the point number, larger values lower
    rt::Label Label2{*this, "Label2"};
    rt::PictureBox picY{*this, "picY"};
    rt::PictureBox picXY{*this, "picXY"};  // overview in the canvas scale
    rt::CommandButton Command2{*this, "Command2"};  // smoothing
    rt::CommandButton cmdWenigerWerte{*this, "cmdWenigerWerte"};
    rt::CommandButton cmdfertig{*this, "cmdfertig"};  // on to page 3

    // ---- page 3: the options ----------------------------------------------------------------
    rt::Frame Frame3{*this, "Frame3"};
    rt::Frame FrameA{*this, "FrameA"};  // source: 0 the edited figure's frame, 1 the snake
    rt::ControlArray<rt::OptionButton> Opt_Figur{*this, "Opt_Figur"};
    rt::Frame FrameD{*this, "FrameD"};  // the frame chooser, shown for the figure source
    rt::PictureBox picFigur{*this, "picFigur"};
    rt::HScrollBar scrFrame{*this, "scrFrame"};
    rt::Frame FrameE{*this, "FrameE"};  // spacing a
    rt::HScrollBar scrAbstand{*this, "scrAbstand"};
    rt::TextBox txtAbstand{*this, "txtAbstand"};
    rt::Frame FrameB{*this, "FrameB"};  // repetitions r
    rt::HScrollBar scrRepeats{*this, "scrRepeats"};
    rt::TextBox txtRepeats{*this, "txtRepeats"};
    rt::Frame FrameC{*this, "FrameC"};  // fade-out: 0 yes, 1 no
    rt::ControlArray<rt::OptionButton> optAusblenden{*this, "optAusblenden"};
    rt::Frame Frame5{*this, "Frame5"};  // colour of the snake: 0 the path, 1 the main window
    rt::ControlArray<rt::OptionButton> optFarbe{*this, "optFarbe"};
    rt::Frame Frame4{*this, "Frame4"};  // blanked ends: 0 yes, 1 no
    rt::ControlArray<rt::OptionButton> optAnfangBlank{*this, "optAnfangBlank"};
    rt::CommandButton cmdErstellen{*this, "cmdErstellen"};
    rt::CommandButton Command3{*this, "Command3"};  // cancel

    // ---- state --------------------------------------------------------------------------------
    std::vector<PfadPunkt> PfadPunkte;  // point i of the path is PfadPunkte[i - 1]
    float MarkerX = 0, MarkerY = 0;     // the source frame's point that lies on the path
    bool ErstellenLaeuft = false;       // a path animation run is going on

    // ---- handlers -----------------------------------------------------------------------------
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void BeschrifteButtons();
    void picPfad_MouseDown(int Button, int Shift, float X, float Y);
    void picPfad_MouseMove(int Button, int Shift, float X, float Y);
    void cmdGet_Click();
    void cmdreset_Click();
    void Command1_Click();
    void Command2_Click();
    void Glaetten();
    void cmdWenigerWerte_Click();
    void PfadDarstellen();
    void cmdfertig_Click();
    void Opt_Figur_Click(int Index);
    void picFigur_MouseDown(int Button, int Shift, float X, float Y);
    void scrFrame_Change();
    void scrAbstand_Change();
    void scrRepeats_Change();
    void txtAbstand_Change();
    void txtRepeats_Change();
    void cmdErstellen_Click();
    void Command3_Click();

    // The smoothing of one axis (values of points 1 … n in order): three-point floor average,
    // scaled back so the value at the first largest magnitude returns; a factor that cannot be
    // formed (the smoothed peak is 0) is taken as 1. `schritt` runs after every value.
    static void AchseGlaetten(std::vector<double>& v, const std::function<void()>& schritt = {});
    // The old point number (1 … n) of every new point 1 … N of a path resampled from n to N.
    static std::vector<long> NeuePunktNummern(long n, long N);
    // Why a path animation cannot run with spacing a and repetitions r on a path of n points and
    // a source of m points per copy (0 for the snake): nothing, or the text number to show.
    static std::optional<int> ErstellenVerweigert(long n, long a, long r, long m);

protected:
    void Design() override;

private:
    // Appends a path point while the path has room; false when it is full.
    bool PunktHinzufuegen(double X, double Y, int32_t Farbe);
    void PfadZeichnen(int Button, float X, float Y);
};

extern FrmPfad frmPfad;
