// The main of every test program: the tests run with HOME, the XDG folders and TMPDIR pointed
// into one private folder, so nothing lands in the user's home and two runs side by side
// share no folder; the folder is removed at the end.
#include "platform/testing/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <stdlib.h>
#include <sys/stat.h>

int main(int argc, char** argv) {
    testing_support::TempFolder home("korvandale-testhome");
    const auto folder = [&](const char* variable, const char* name) {
        const std::string path = home.MakeDir(name);
        ::chmod(path.c_str(), 0700);
        ::setenv(variable, path.c_str(), 1);
    };
    folder("HOME", "home");
    folder("XDG_CONFIG_HOME", "home/.config");
    folder("XDG_DATA_HOME", "home/.local/share");
    folder("XDG_CACHE_HOME", "home/.cache");
    folder("XDG_STATE_HOME", "home/.local/state");
    folder("XDG_RUNTIME_DIR", "run");
    folder("TMPDIR", "tmp");
    // Media plays into a silent sink: tests never need a sound card.
    ::setenv("KORVANDALE_MEDIA", "silent", 0);
    // Nor do they listen to what the desktop plays.
    ::setenv("KORVANDALE_SPECTRUM", "none", 0);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
