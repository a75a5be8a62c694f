#pragma once
// Window placements in the settings file (section "Fensterposition").
#include "platform/forms/Form.h"

#include <optional>
#include <string>

namespace Fensterposition_Setzen {

// Writes the window's show command and normal rectangle under its name.
void FensterpositionSpeichern(rt::Form& Fenster, const std::string& Name);
// Restores the placement FensterpositionSpeichern wrote under the name.
void FensterpositionLaden(rt::Form& Fenster, const std::string& Name);
// The normal rectangle saved under the name, in twips, whatever show state was saved with it;
// nullopt when none is saved (all four edges 0, as the restore reads it).
std::optional<rt::Form::Rect> NormalpositionLesen(const std::string& Name);

} // namespace Fensterposition_Setzen
