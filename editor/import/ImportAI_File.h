#pragma once
// Import of vector drawings saved in the *.ai format into the working figure.
#include <string>

namespace ImportAI_File {

// Reads the drawing in `Dateiname` into the edited figure.
void AIDateiImportieren(const std::string& Dateiname);

} // namespace ImportAI_File
