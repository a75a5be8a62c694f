#pragma once
// Drive letters for paths written on Windows (playlists, settings files): which folder a
// letter stands for. Read from the file $KORVANDALE_DRIVES, else "drives.ini" in the settings
// folder (ConfigFolder()), section [Drives], one key per letter:
//
//   [Drives]
//   D=/media/shows
//
// A key that is not a single letter, or a value that is not an absolute folder path, is left
// out. Letters come in alphabetical order, named in lower case ("d:"); a missing file gives
// none.
#include <string>
#include <vector>

namespace win {

struct DriveLetter {
    std::string name;    // "d:"
    std::string folder;  // "/media/shows" (Windows-1252, no trailing separator but for "/")
};

// The file the letters are read from.
std::string DriveLettersPath();
std::vector<DriveLetter> ConfiguredDriveLetters();
std::vector<DriveLetter> ConfiguredDriveLetters(const std::string& file);

} // namespace win
