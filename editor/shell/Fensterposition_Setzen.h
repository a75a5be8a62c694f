#pragma once
// Window placements in the settings file (section "Fensterposition").
#include "platform/forms/Form.h"

#include <string>

namespace Fensterposition_Setzen {

// Writes the window's show command and normal rectangle under its name.
void FensterpositionSpeichern(rt::Form& Fenster, const std::string& Name);
// Restores the placement FensterpositionSpeichern wrote under the name.
void FensterpositionLaden(rt::Form& Fenster, const std::string& Name);

} // namespace Fensterposition_Setzen
