// The piecewise atomic writer: the target keeps its old bytes until Commit, whatever step
// fails or however the writer ends, and no temporary file is left behind.
#include "platform/testing/FileSizeLimit.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/WholeFiles.h"
#include "platform/win/AtomicFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// directory_iterator yields entries in no defined order, so the names are sorted before a caller
// compares them with a fixed list. Dot files are listed too, which lets a leftover temporary file
// show whatever its name is.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Each case writes "new " and "bytes" over "old bytes" in a folder of its own, so a file left by
// one case cannot show up in the next.
TEST(AtomicFileWriter, TheTargetChangesOnlyWhenAWholeCopyIsCommitted) {
    struct Case {
        const char* what;
        std::optional<win::AtomicWriteStep> failing; // nullopt: nothing fails
        bool commit;                                 // false: the writer is abandoned
        bool replaced;
    };
    const Case cases[] = {
        {"committed", std::nullopt, true, true},
        {"abandoned half way", std::nullopt, false, false},
        {"create fails", win::AtomicWriteStep::Create, true, false},
        {"a write fails", win::AtomicWriteStep::Write, true, false},
        {"sync fails", win::AtomicWriteStep::Sync, true, false},
        {"rename fails", win::AtomicWriteStep::Rename, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempFolder folder("atomic-writer");
        const std::string target = folder.WriteFile("001.ild", "old bytes");
        {
            // The optional arms a failure just for the cases that name a step. It is declared
            // before the writer and so destroyed after it: the failure is still in force while the
            // writer cleans up.
            std::optional<win::ScopedAtomicWriteFailure> failure;
            if (c.failing) failure.emplace(*c.failing);
            win::AtomicFileWriter writer;
            bool ok = writer.Open(target) && writer.Write("new ", 4);
            EXPECT_EQ(testing_support::ReadFile(target), "old bytes") << "nothing shows before the commit";
            ok = ok && writer.Write("bytes", 5);
            if (c.commit) {
                ok = ok && writer.Commit();
                EXPECT_EQ(ok, c.replaced);
                if (!ok) {
                    EXPECT_FALSE(writer.Error().empty());
                }
            }
        }
        // The block above has ended, so the writer's destructor has run; an abandoned writer has
        // had its chance to remove its temporary file before the folder is listed.
        EXPECT_EQ(testing_support::ReadFile(target), c.replaced ? "new bytes" : "old bytes");
        EXPECT_EQ(Names(folder.Dir()), std::vector<std::string>{"001.ild"}) << "no temporary file is left";
    }
}

TEST(AtomicFileWriter, AFullDiskKeepsTheOldFileAndNamesTheReason) {
    testing_support::TempFolder folder("atomic-writer");
    const std::string target = folder.WriteFile("002.ild", "kept");
    // Pieces of 4096 bytes against a limit of 10000: two make 8192 and fit, the third would end at
    // 12288, so one of the four writes has to fail.
    const std::string piece(4096, 'x');
    win::AtomicFileWriter writer;
    ASSERT_TRUE(writer.Open(target));
    {
        testing_support::FileSizeLimit limit(10000);
        if (!limit.Ok()) GTEST_SKIP() << "no file size limit here";
        bool ok = true;
        for (int i = 0; i < 4 && ok; ++i) ok = writer.Write(piece.data(), piece.size());
        EXPECT_FALSE(ok);
    }
    EXPECT_NE(writer.Error(), "");
    // The limit object is gone with its block, so this refusal has to come from the failure the
    // writer remembers and not from a new failed write.
    EXPECT_FALSE(writer.Commit()) << "a failed writer commits nothing";
    EXPECT_EQ(testing_support::ReadFile(target), "kept");
    EXPECT_EQ(Names(folder.Dir()), std::vector<std::string>{"002.ild"});

    // A folder in the way is refused at the start.
    fs::create_directory(folder.Dir() / "003.ild");
    win::AtomicFileWriter over_folder;
    EXPECT_FALSE(over_folder.Open((folder.Dir() / "003.ild").string()));
    EXPECT_NE(over_folder.Error(), "");
}

} // namespace
