#pragma once
// The event-curve editor: a modal window in which the values of one effect lane over a time
// span are drawn as a curve of points (x the time in ms, y the value 127 … 0), thinned to
// their turning points, resampled in time or in value, and smoothed. The timeline's curve
// command fills KurvenPunkte, shows the window and turns the points into curve values when
// it closes; its fade tools use the value raster without showing the window.
#include "platform/forms/Controls.h"

#include <cstdint>

class FrmKurve : public rt::Form {
public:
    FrmKurve();

    rt::PictureBox picKurve{*this, "picKurve"};
    rt::CommandButton cmdFertig{*this, "cmdFertig"};
    rt::CommandButton cmdRundung{*this, "cmdRundung"};
    rt::CommandButton cmdLoeschen{*this, "cmdLoeschen"};
    rt::Frame Frame1{*this, "Frame1"};
    rt::CommandButton cmdWerteRasterLinear{*this, "cmdWerteRasterLinear"};
    rt::CommandButton cmdLinearRaster{*this, "cmdLinearRaster"};
    rt::Frame Frame2{*this, "Frame2"};
    rt::CommandButton cmeWerteRaster{*this, "cmeWerteRaster"};
    rt::CommandButton cmdTimeLinearisierung{*this, "cmdTimeLinearisierung"};
    rt::Label lblIntervall{*this, "lblIntervall"};
    rt::CommandButton cmdUndo{*this, "cmdUndo"};
    rt::CommandButton cmdRedo{*this, "cmdRedo"};

    // The time span the curve picture shows (ms).
    double KurveXmin = 0, KurveXmax = 0;
    // The time raster's step (ms): at least 10 once set, 100 by default.
    long Intervall = 100;

    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    // Captions of the window from the message table.
    void Beschrifte();

    // ---- the curve -----------------------------------------------------------------------
    // Sorts KurvenPunkte(lb … ub) by Zeit in place: a quicksort whose pivot is the mean of the
    // two outer times (its steps fix the order of equal times).
    void KurfeSort(int32_t lb, int32_t ub);
    // New points every Intervall ms on the straight line between neighbours (values rounded
    // down), the last at least Intervall before the right neighbour; then refreshed.
    void ZeitRaster();
    // One point per whole value step between neighbouring points, on the straight line
    // between them; then refreshed. Both rasters first reduce equal times to the earlier point.
    void WerteRaster();
    // Keeps the first, the last and the turning points.
    void Wendepunkte();
    // Sorts the points and redraws the curve picture.
    void RefreshPicKurve();
    // Draws the value scale of the curve picture.
    void KurveScala();
    // Clears the curve picture and sets its scale to KurveXmin … KurveXmax + 1 by 127 … 0.
    void KurveVorbereiten();
    // Shows the editor modally on KurvenPunkte; returns when it is closed.
    void ModalZeigen();
    // Asks for Intervall (text 586); stores and saves it unless the answer reads as 0.
    void SetfrmKurveIntervall();
    // The three raster buttons off while an operation runs, and on again.
    void buttons_Aus();
    void Buttons_An();

    // ---- handlers ----------------------------------------------------------------------------
    void picKurve_MouseDown(int Button, int Shift, float X, float Y);
    void picKurve_MouseMove(int Button, int Shift, float X, float Y);
    void picKurve_MouseUp(int Button, int Shift, float X, float Y);
    void cmdLinearRaster_Click();
    void cmdWerteRasterLinear_Click();
    void cmdTimeLinearisierung_Click();
    void cmeWerteRaster_Click();
    void cmdRundung_Click();
    void cmdLoeschen_Click();
    void cmdUndo_Click();
    void cmdRedo_Click();
    void cmdFertig_Click();
    void lblIntervall_Click();
    // A right-button press on the smoothing or a time-raster button asks for the interval.
    void IntervallTaste_MouseDown(int Button);

protected:
    void Design() override;

private:
    // A point from the mouse (the right button snaps to a multiple of 16).
    void PunktSetzen(int Button, float X, float Y);
};

extern FrmKurve frmKurve;
