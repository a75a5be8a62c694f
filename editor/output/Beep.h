#pragma once
// The language's Beep statement. The window runtime has no sound output yet, so a beep is
// only counted (tests read the count).
void Beep();
int BeepCount();
void ResetBeepCount();
