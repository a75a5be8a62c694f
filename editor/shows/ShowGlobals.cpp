/*
 * Defines the show-wide state and puts it back to its start values, the information sheet in
 * ShowInfo.cpp included.
 */
#include "editor/shows/ShowGlobals.h"

#include "editor/shows/ShowInfo.h"

std::string ShowOrdner;
std::string SoundName;
std::string SoundTyp;
double ShowLaenge = 0;
bool ShowLadenMenueAktiv = false;

void ResetShowGlobals() {
    ShowOrdner.clear();
    SoundName.clear();
    SoundTyp.clear();
    ShowLaenge = 0;
    ShowLadenMenueAktiv = false;
    ResetShowInfos();
}
