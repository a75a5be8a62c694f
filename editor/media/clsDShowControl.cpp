#include "editor/media/clsDShowControl.h"

#include "platform/diag/Pending.h"

clsDShowControl ShowMedienPlayer;

// Playing media comes with the media player.
void clsDShowControl::DS_Stop() {
    PENDING();
    position_ = 0;
}

double clsDShowControl::DS_GetPosition() {
    PENDING();
    return position_;
}

double clsDShowControl::DS_GetDuration() {
    PENDING();
    return dauer_;
}
