#pragma once
// The progress window of long jobs.
#include <string>

namespace Modul_Global {

// Shows or advances the progress bar; Aktuell = Gesamt hides the window.
void FortschrittAnzeigen(double Aktuell, double Gesamt, const std::string& Titel = "");

} // namespace Modul_Global
