#include "editor/media/clsDShowControl.h"

#include "platform/diag/Pending.h"

clsDShowControl ShowMedienPlayer;

double clsDShowControl::DS_GetPosition() {
    PENDING();
    return position_;
}

double clsDShowControl::DS_GetDuration() {
    PENDING();
    return dauer_;
}
