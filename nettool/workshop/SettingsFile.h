#pragma once
// Zellforn.ini in the current folder: [Global] program keys and one [Projector_NN] section
// per device of the device list, holding its projector corrections. Read at start-up, written
// only on request; sections and keys are never deleted.
#include <string>

namespace zellforn {

// The settings file's path: the current folder followed by Zellforn.ini.
std::string Settings_File_Path();

// Reads [Global] Master_Level and Number_Of_Projectors and gives every usable device of the
// list the first [Projector_NN] section (NN = 1 .. Number_Of_Projectors) whose Device_ID
// equals its ID text or, failing that, whose Device_Friendly_Name equals its name; then
// rebuilds its tables (also when no section matched). Node counts are taken into 2 .. 8
// (curve) and 2 .. 50 (hue).
void Load_Projector_Ini_File();

// Writes [Global] and the section of every usable device at its 1-based list position, in
// one replacement of the file; false (the old file kept whole) when it could not be written.
bool Write_Projector_Ini_File();

} // namespace zellforn
