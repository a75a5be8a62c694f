#pragma once
// The progress window of long jobs and the locking of the main windows around them.
#include <string>

namespace Modul_Global {

// Shows or advances the progress bar (a red box over Aktuell / Gesamt of the window, or
// Aktuell + 1 of it when Gesamt is 0; it never shrinks while shown) with the title;
// Aktuell = Gesamt hides the window and clears the cancel flags. Failing steps are skipped.
void FortschrittAnzeigen(double Aktuell, double Gesamt, const std::string& Titel = "");

// Disables the main windows with the hourglass pointer, stops the live window's no-show
// warning (remembering whether it ran) and locks the canvas; EnableForms undoes it. No
// counter: the first EnableForms enables everything.
void DissableForms();
void EnableForms();

} // namespace Modul_Global
