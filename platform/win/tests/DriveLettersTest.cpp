#include "platform/testing/TempFolder.h"
#include "platform/win/DriveLetters.h"
#include "platform/win/Folders.h"
#include "platform/win/ProfileFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<std::string, std::string>> Liste(const std::vector<win::DriveLetter>& l) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const win::DriveLetter& d : l) out.emplace_back(d.name, d.folder);
    return out;
}

// One key per letter, any case, in letter order; a key that is no single letter, a value that
// is no absolute folder, and a letter named twice (the first counts) are left out; trailing
// separators go, the root stays "/". Other sections do not count.
TEST(DriveLetters, ReadsTheLettersOfTheDriveFile) {
    testing_support::TempFolder ordner("drivelettertest");
    const std::string datei = ordner.String() + "/drives.ini";
    std::ofstream(datei, std::ios::binary) << "[Andere]\r\nf=/falsch\r\n"
                                              "[Drives]\r\nS=/srv/shows/\r\nd=/media/d\r\nD=/doppelt\r\nc=/\r\n"
                                              "dd=/zwei\r\n1=/ziffer\r\ne=relativ\r\ng=\r\n\xE4=/umlaut\r\n";
    win::ClearProfileCache();
    EXPECT_EQ(Liste(win::ConfiguredDriveLetters(datei)),
              (std::vector<std::pair<std::string, std::string>>{{"c:", "/"}, {"d:", "/media/d"}, {"s:", "/srv/shows"}}));
    EXPECT_TRUE(win::ConfiguredDriveLetters(ordner.String() + "/fehlt.ini").empty());
}

// The file: the one $KORVANDALE_DRIVES names, else drives.ini in the settings folder.
TEST(DriveLetters, TheFileFollowsTheEnvironment) {
    const char* vorher = std::getenv("KORVANDALE_DRIVES");
    const std::string alt = vorher ? vorher : "";
    ::unsetenv("KORVANDALE_DRIVES");
    EXPECT_EQ(win::DriveLettersPath(), win::ConfigFolder() + "/drives.ini");
    ::setenv("KORVANDALE_DRIVES", "/etc/laufwerke.ini", 1);
    EXPECT_EQ(win::DriveLettersPath(), "/etc/laufwerke.ini");
    if (vorher) ::setenv("KORVANDALE_DRIVES", alt.c_str(), 1);
    else ::unsetenv("KORVANDALE_DRIVES");
}

} // namespace
