#pragma once
// The DMX monitor: a wide, low strip that shows the last DMX frame drawn on it as one bar per
// channel (output green, input red). It has no controls; the output and input routines draw
// on it while it is visible. Created hidden on first use; the user closes it.
#include "platform/forms/Form.h"

#include <cstdint>

class FrmDMXcontrol : public rt::Form {
public:
    FrmDMXcontrol();

    // Clears the strip, prints the two caption lines ("DMX Out" green, "DMX In" red) and draws
    // channels 1 … Anzahl of Werte (Werte[0] is channel 1) as bars in Farbe: channel i takes
    // the band i/512 … (i+1)/512 of the width and rises value/256 of the height.
    void RahmenZeichnen(const uint8_t* Werte, long Anzahl, int32_t Farbe);

protected:
    void Design() override;
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
};

extern FrmDMXcontrol frmDMXcontrol;
