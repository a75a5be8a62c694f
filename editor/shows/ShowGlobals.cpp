#include "editor/shows/ShowGlobals.h"

std::string ShowOrdner;
std::string SoundName;
std::string SoundTyp;
double ShowLaenge = 0;

void ResetShowGlobals() {
    ShowOrdner.clear();
    SoundName.clear();
    SoundTyp.clear();
    ShowLaenge = 0;
}
