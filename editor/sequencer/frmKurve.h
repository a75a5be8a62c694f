#pragma once
// The event-curve editor. So far the members other subsystems use and the curve arithmetic
// the timeline's curve and fade commands need.
#include "platform/forms/Controls.h"

#include <cstdint>

class FrmKurve : public rt::Form {
public:
    FrmKurve();

    // Captions of the window.
    void Beschrifte();
    // The time span the curve picture shows (ms).
    double KurveXmin = 0, KurveXmax = 0;
    // Sorts KurvenPunkte(lb … ub) by Zeit in place: a quicksort whose pivot is the mean of the
    // two outer times (its steps fix the order of equal times).
    void KurfeSort(int32_t lb, int32_t ub);
    // One point per whole value step between neighbouring points, on the straight line
    // between them (equal times first reduced to the earlier point); then refreshed.
    void WerteRaster();
    // Sorts the points and redraws the curve picture.
    void RefreshPicKurve();
    // Draws the value scale of the curve picture.
    void KurveScala();
    // Clears the curve picture and sets its scale to KurveXmin … KurveXmax + 1 by 127 … 0.
    void KurveVorbereiten();
    // Shows the editor modally on KurvenPunkte.
    void ModalZeigen();
    // The time grid's interval in ms (at least 10 when the user sets it; the settings keep it).
    long Intervall = 100;
};

extern FrmKurve frmKurve;
