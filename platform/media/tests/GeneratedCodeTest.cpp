// Where GStreamer's filters keep the code they generate, and media on a full runtime folder:
// there the filters' code is made and mapped without room behind it, and the first write into
// it killed the program. A player now plays on the filters' built-in code.
#include "platform/forms/TestFixture.h"
#include "platform/media/GeneratedCode.h"
#include "platform/media/MediaPlayer.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/media/TestMedia.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool WriteProcFile(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

// Makes `folder` a small file system of its own with no room left in it, seen by this process
// alone (a mount namespace of its own, and without root a user namespace too). False where the
// system allows neither.
bool MountFullFolder(const std::string& folder) {
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (uid == 0) {
        if (::unshare(CLONE_NEWNS) != 0) return false;
    } else {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        // The same ids inside, so the files made there are this user's.
        if (!WriteProcFile("/proc/self/setgroups", "deny") ||
            !WriteProcFile("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
            !WriteProcFile("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1"))
            return false;
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    if (::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0700") != 0) return false;
    const int fd = ::open((folder + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const std::string block(4096, 'x');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    const bool full = errno == ENOSPC;
    ::close(fd);
    return full;
}

// Whether MountFullFolder works here: tried in a child that only makes the system calls.
bool FullFoldersCanBeMade(const std::string& folder) {
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) ::_exit(MountFullFolder(folder) ? 0 : 1);
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class GeneratedCode : public rt::FormsTest {
protected:
    testing_support::TempFolder folder_{"generated-code"};

    // In a process of its own: `run` made a full file system and the runtime folder, then
    // `wav` opened and played; says what came of it and ends the process.
    [[noreturn]] void PlayOnAFullRuntimeFolder(const std::string& run, const std::string& wav) {
        if (!MountFullFolder(run)) std::_Exit(2);
        ::setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
        media::MediaPlayer player{media::MediaOptions{true, false, nullptr}};
        int ends = 0;
        player.OnEndOfStream([&] { ++ends; });
        const bool opened = player.Open(wav);
        const bool played = opened && player.Play() && harness.RunUntil([&] { return ends == 1; }, 20000);
        const media::GeneratedCodeFolder& found = media::PrepareGeneratedCode();
        std::fprintf(stderr, "opened %d, played to its end %d; folder %s, holds %d\n", opened, played,
                     found.folder == run ? "the runtime folder" : found.folder.c_str(), found.holds);
        std::_Exit(0);
    }
};

// The folder is the first that takes a file, as the generated code's own search goes; one
// that holds a region of code says so.
TEST_F(GeneratedCode, TheFolderIsTheFirstCandidateThatTakesAFile) {
    const std::string a = folder_.MakeDir("a"), b = folder_.MakeDir("b"), missing = folder_.Path("missing");
    const struct {
        std::vector<std::string> candidates;
        std::string folder;
    } rows[] = {
        {{a, b}, a},
        {{missing, b}, b},
        {{missing, folder_.Path("gone"), a}, a},
        {{missing}, ""},
        {{}, ""},
    };
    for (const auto& row : rows) {
        const media::GeneratedCodeFolder found = media::FindGeneratedCodeFolder(row.candidates);
        EXPECT_EQ(found.folder, row.folder);
        EXPECT_TRUE(found.holds) << row.folder;
    }
    // The trial file is gone again.
    EXPECT_TRUE(std::filesystem::is_empty(a));
    EXPECT_EQ(media::FolderHoldsFile(missing, media::kGeneratedCodeBytes), std::nullopt);
}

TEST(GeneratedCodeSetting, GeneratedCodeIsSwitchedOffKeepingWhatWasSet) {
    const struct {
        const char* current;
        const char* value;
    } rows[] = {
        {nullptr, "backup,emulate"},     {"", "backup,emulate"},
        {"debug", "debug,backup,emulate"}, {"backup", "backup,emulate"},
        {"emulate,backup", "emulate,backup"}, {"backupx,debug", "backupx,debug,backup,emulate"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(media::OrcCodeWithoutGeneratedCode(row.current), row.value) << (row.current ? row.current : "(unset)");
}

// The runtime folder on a full file system (the process's own): the folder is found to hold
// nothing, and a file still opens and plays to its end instead of the process dying.
TEST_F(GeneratedCode, OnAFullRuntimeFolderMediaPlaysToItsEnd) {
    if (!FullFoldersCanBeMade(folder_.MakeDir("probe")))
        GTEST_SKIP() << "no file system of its own can be mounted here (mount namespaces are not allowed)";
    const std::string run = folder_.MakeDir("run");
    const std::string wav = folder_.WriteFile("a.wav", mediatest::SawWav(0.5));
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process: GStreamer not yet started
    EXPECT_EXIT(PlayOnAFullRuntimeFolder(run, wav),
                ::testing::ExitedWithCode(0), "opened 1, played to its end 1; folder the runtime folder, holds 0");
}

} // namespace
