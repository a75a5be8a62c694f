// One running instance per user and the hand-over of a path, both sides in one process: the
// sender's wait runs the listener's Poll, as the second start's wait runs the first start's
// event loop.
#include "platform/testing/TempFolder.h"
#include "platform/testing/UnixSocket.h"
#include "platform/win/SingleInstance.h"

#include "platform/win/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using win::HandOver;
using win::InstanceListener;

// The blank matters: the socket file is expected as Korvandale_7.sock, with an underscore in its
// place.
constexpr const char* kProgram = "Korvandale 7";

// One call of the listener's callback; the defaulted comparison lets whole lists be checked with
// EXPECT_EQ.
struct Record {
    std::uint32_t kind;
    std::string text;
    bool operator==(const Record&) const = default;
};

class SingleInstance : public ::testing::Test {
protected:
    std::optional<testing_support::TempFolder> folder_;

    // The caller's value is saved before it is overwritten. The "run" folder is not created here,
    // so a test either leaves that to Listen or makes it itself with the permissions it needs.
    void SetUp() override {
        if (const char* v = std::getenv("KORVANDALE_RUNTIME_DIR")) saved_ = v;
        folder_.emplace("singleinstance");
        root_ = folder_->String();
        setenv("KORVANDALE_RUNTIME_DIR", Folder().c_str(), 1);
    }
    // An empty saved_ means the variable was not set, so it is removed again rather than set to an
    // empty text. Tests may therefore change it freely.
    void TearDown() override {
        if (saved_)
            setenv("KORVANDALE_RUNTIME_DIR", saved_->c_str(), 1);
        else
            unsetenv("KORVANDALE_RUNTIME_DIR");
        folder_.reset();
    }

    std::string Folder() const { return root_ + "/run"; }
    std::string SocketPath() const { return Folder() + "/Korvandale_7.sock"; }

    // The callback notes the record even when it refuses it, and reads accept at the time of the
    // call, so a test can change the answer between two sends.
    InstanceListener::Result Listen() {
        return InstanceListener::Listen(kProgram, [this](std::uint32_t kind, const std::string& text) {
            received.push_back({kind, text});
            return accept;
        });
    }
    // Sender and listener share this thread, so the listener gets its turn only through the wait
    // callback; without it the record would stay unanswered until the 5000 ms limit.
    static HandOver Send(InstanceListener& listener, std::uint32_t kind, const std::string& text) {
        return win::SendToRunningInstance(kProgram, kind, text, 5000, [&] { listener.Poll(); });
    }
    // Uses lstat so that a link is reported as a link, not as its target. A missing path gives 0,
    // which fails every type and permission check made on it.
    static unsigned Mode(const std::string& path) {
        struct stat st{};
        return lstat(path.c_str(), &st) == 0 ? st.st_mode : 0u;
    }
    // A client that writes raw bytes to the socket; returns its descriptor.
    int RawClient(const std::string& bytes) const {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        EXPECT_EQ(testing_support::UnixSocketAt(fd, SocketPath(), false), 0);
        if (!bytes.empty()) {
            // MSG_NOSIGNAL turns a write to a closed connection into a failed expectation instead
            // of a SIGPIPE that ends the test program.
            EXPECT_EQ(send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
        }
        return fd;
    }
    // What the listener answered a raw client: the byte, or nothing when it closed silently.
    static std::string AnswerTo(int fd) {
        char c = 0;
        // Does not wait, so an empty answer means either closed or still open without a reply; the
        // tests check OpenConnections as well to tell these apart.
        const ssize_t n = recv(fd, &c, 1, MSG_DONTWAIT);
        return n == 1 ? std::string(1, c) : std::string();
    }
    // Twelve bytes: four of magic, then kind and length with the lowest byte first. A length of 10
    // becomes 0A 00 00 00, whatever the byte order of the machine.
    static std::string Header(const char* magic, std::uint32_t kind, std::uint32_t length) {
        std::string h(magic, 4);
        for (std::uint32_t v : {kind, length})
            for (int i = 0; i < 4; ++i) h += static_cast<char>((v >> (8 * i)) & 0xFF);
        return h;
    }

    // How many of the listener's descriptors are readable now.
    static int Readable(const InstanceListener& listener) {
        std::vector<int> fds;
        listener.Descriptors(fds);
        std::vector<pollfd> p;
        for (int fd : fds) p.push_back(pollfd{fd, POLLIN, 0});
        // A timeout of 0 makes this a snapshot: it reports what is ready at this moment and never
        // waits.
        return poll(p.data(), p.size(), 0);
    }

    // Connection deadlines are reached by advancing this clock, so the timeout tests need no real
    // waiting.
    win::ScopedVirtualClock clock;
    std::vector<Record> received;
    bool accept = true;

private:
    std::string root_;
    std::optional<std::string> saved_;
};

TEST_F(SingleInstance, FirstStartListensOnAPrivateSocketAndLaterStartsFindIt) {
    EXPECT_FALSE(win::InstanceRunning(kProgram));
    auto first = Listen();
    ASSERT_TRUE(first.listener);
    EXPECT_FALSE(first.otherInstance);
    EXPECT_EQ(first.listener->SocketPath(), SocketPath());
    EXPECT_TRUE(S_ISSOCK(Mode(SocketPath())));
    // The mask drops the file type bits and keeps the permissions, including the set-id and sticky
    // bits.
    EXPECT_EQ(Mode(SocketPath()) & 07777, 0600u);
    EXPECT_EQ(Mode(Folder()) & 07777, 0700u);
    EXPECT_TRUE(win::InstanceRunning(kProgram));

    auto second = Listen();
    EXPECT_FALSE(second.listener);
    EXPECT_TRUE(second.otherInstance);

    // Destroying the listener takes the socket file with it, so later starts and senders find no
    // instance at all.
    first.listener.reset();
    EXPECT_FALSE(fs::exists(SocketPath()));
    EXPECT_FALSE(win::InstanceRunning(kProgram));
    EXPECT_EQ(win::SendToRunningInstance(kProgram, 1, "/tmp/a.shw"), HandOver::NoInstance);
}

// A runtime folder deeper than a socket address holds (a long temporary folder) still serves.
TEST_F(SingleInstance, ASocketPathLongerThanAnAddressHoldsStillServes) {
    const std::string deep = Folder() + "/" + std::string(120, 'd');
    setenv("KORVANDALE_RUNTIME_DIR", deep.c_str(), 1);
    const std::string path = win::InstanceSocketPath(kProgram);
    // Guards the premise of the test: the 120 letters alone must already exceed the address field,
    // or the ordinary short path would be tested.
    ASSERT_GT(path.size(), sizeof(sockaddr_un{}.sun_path));
    auto first = Listen();
    ASSERT_TRUE(first.listener);
    EXPECT_TRUE(S_ISSOCK(Mode(path)));
    EXPECT_TRUE(Listen().otherInstance);
    EXPECT_EQ(Send(*first.listener, 1, "/tmp/a.shw"), HandOver::Accepted);
    EXPECT_EQ(received, (std::vector<Record>{{1, "/tmp/a.shw"}}));
    first.listener.reset();
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(SingleInstance, RecordsArriveWhole) {
    auto first = Listen();
    ASSERT_TRUE(first.listener);
    struct Case {
        std::uint32_t kind;
        std::string text;
        bool accept;
        HandOver answer;
        // Separate from the answer because Refused has two sources: the callback, which has then
        // seen the record, or an earlier check that keeps the text from it.
        bool delivered;
    };
    // The limit itself passes and one byte more is TooLong. The \xE4 byte is not valid UTF-8 and
    // must arrive unchanged. The last text needs its explicit length 8, as a plain literal would
    // end at the zero byte after six characters.
    const Case cases[] = {
        {1, "/home/lea/Shows/Party \xE4.shw", true, HandOver::Accepted, true},
        {1, "/home/lea/Shows/Other.shw", false, HandOver::Refused, true},
        {7, "", true, HandOver::Accepted, true},
        {1, std::string(win::kHandOverMaxBytes, 'a'), true, HandOver::Accepted, true},
        {1, std::string(win::kHandOverMaxBytes + 1, 'a'), true, HandOver::TooLong, false},
        {1, std::string("/tmp/a\0b", 8), true, HandOver::Refused, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        received.clear();
        accept = c.accept;
        EXPECT_EQ(Send(*first.listener, c.kind, c.text), c.answer);
        if (c.delivered)
            EXPECT_EQ(received, (std::vector<Record>{{c.kind, c.text}}));
        else
            EXPECT_TRUE(received.empty());
        EXPECT_EQ(first.listener->OpenConnections(), 0u);
    }
}

TEST_F(SingleInstance, RawRecordsBeyondTheLimitOrMalformedAreRefusedUnread) {
    auto first = Listen();
    ASSERT_TRUE(first.listener);
    struct Case {
        std::string bytes;
        std::string answer;
    };
    // The first two are answered from the header alone: 1,000,000 bytes are announced but 5000 or
    // none follow, so a listener waiting for the whole text would not reply. The third is complete
    // and fails on its magic.
    const Case cases[] = {
        {Header("KVH1", 1, 1'000'000) + std::string(5000, 'x'), "L"},
        {Header("KVH1", 1, win::kHandOverMaxBytes + 1), "L"},
        {Header("XXXX", 1, 3) + "abc", "M"},
        {Header("KVH1", 1, 3) + "ab", ""}, // closed before the record was complete
    };
    for (const Case& c : cases) {
        const int fd = RawClient(c.bytes);
        // Ends the sending direction only, so the listener sees the end of the data after two of
        // three bytes while this side could still receive an answer.
        if (c.answer.empty()) shutdown(fd, SHUT_WR);
        // A single Poll accepts, reads, answers and closes, as the bytes were sent beforehand. It
        // returns false because no record was delivered.
        EXPECT_FALSE(first.listener->Poll());
        EXPECT_EQ(AnswerTo(fd), c.answer);
        EXPECT_EQ(first.listener->OpenConnections(), 0u);
        close(fd);
    }
    EXPECT_TRUE(received.empty());
}

TEST_F(SingleInstance, ASilentClientNeitherBlocksNorStays) {
    auto first = Listen();
    ASSERT_TRUE(first.listener);
    // Announces ten bytes and sends four, so the record stays incomplete.
    const int fd = RawClient(Header("KVH1", 1, 10) + "/tmp");
    EXPECT_FALSE(first.listener->Poll()); // returns although the record is incomplete
    EXPECT_EQ(first.listener->OpenConnections(), 1u);
    // A well-behaved sender is served meanwhile.
    EXPECT_EQ(Send(*first.listener, 1, "/tmp/b.shw"), HandOver::Accepted);
    // One millisecond past the limit; the connection is dropped by the Poll that follows, not by
    // the passing of time itself.
    clock->AdvanceMs(InstanceListener::kConnectionTimeoutMs + 1);
    first.listener->Poll();
    EXPECT_EQ(first.listener->OpenConnections(), 0u);
    EXPECT_EQ(AnswerTo(fd), "");
    close(fd);
    EXPECT_EQ(received, (std::vector<Record>{{1, "/tmp/b.shw"}}));
}

TEST_F(SingleInstance, ItsDescriptorsAndDeadlineTellAnEventLoopWhenPollHasWork) {
    auto first = Listen();
    ASSERT_TRUE(first.listener);
    InstanceListener& listener = *first.listener;
    EXPECT_EQ(Readable(listener), 0);
    EXPECT_EQ(listener.NextDeadlineNs(), std::nullopt);
    const int fd = RawClient(Header("KVH1", 1, 4) + "/t"); // waits to be accepted
    // The one readable descriptor is the listening socket with its waiting client. After Poll has
    // accepted the client and read what was there, nothing is readable until more bytes come.
    EXPECT_EQ(Readable(listener), 1);
    EXPECT_FALSE(listener.Poll());
    EXPECT_EQ(Readable(listener), 0);
    // Completes the announced four bytes: "/t" and "mp" give "/tmp", and this Poll returns true.
    ASSERT_EQ(send(fd, "mp", 2, MSG_NOSIGNAL), 2); // the rest, on the accepted connection
    EXPECT_EQ(Readable(listener), 1);
    EXPECT_TRUE(listener.Poll());
    EXPECT_EQ(received, (std::vector<Record>{{1, "/tmp"}}));
    close(fd);

    // A silent connection is dropped at its deadline, not before.
    const int silent = RawClient("");
    listener.Poll();
    const auto deadline = listener.NextDeadlineNs();
    ASSERT_TRUE(deadline);
    // The deadline is a point in time on the clock, so the current time is subtracted. This stops
    // 10,000 ns short of it; the second step lands exactly on it, which already counts as expired.
    clock->Advance(*deadline - clock->Peek() - 10'000);
    listener.Poll();
    EXPECT_EQ(listener.OpenConnections(), 1u);
    clock->Advance(*deadline - clock->Peek());
    listener.Poll();
    EXPECT_EQ(listener.OpenConnections(), 0u);
    EXPECT_EQ(listener.NextDeadlineNs(), std::nullopt);
    close(silent);
}

TEST_F(SingleInstance, AnInstanceThatDoesNotAnswerTimesOut) {
    auto first = Listen();
    ASSERT_TRUE(first.listener);
    // No wait callback is passed, so nobody polls the listener. The socket still takes the
    // connection, which is why the result is NoAnswer and not NoInstance.
    EXPECT_EQ(win::SendToRunningInstance(kProgram, 1, "/tmp/a.shw", 50), HandOver::NoAnswer);
    EXPECT_TRUE(received.empty());
}

TEST_F(SingleInstance, AStaleSocketIsReplacedButOtherFilesAreLeftAlone) {
    fs::create_directories(Folder());
    // Listen refuses a folder that others can enter, and the umask decides what create_directories
    // leaves, so the mode is set explicitly.
    fs::permissions(Folder(), fs::perms::owner_all, fs::perm_options::replace);
    {   // a socket nobody listens on any more (an instance that crashed)
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_EQ(testing_support::UnixSocketAt(fd, SocketPath(), true), 0);
        // Closing a bound socket leaves its file behind, so the path exists but connections to it
        // are refused.
        close(fd);
    }
    EXPECT_FALSE(win::InstanceRunning(kProgram));
    EXPECT_EQ(win::SendToRunningInstance(kProgram, 1, "/tmp/a.shw"), HandOver::NoInstance);
    {
        // The scope ends the listener and removes its socket, which frees the path for the
        // ordinary file written next.
        auto first = Listen();
        ASSERT_TRUE(first.listener);
        EXPECT_EQ(Send(*first.listener, 1, "/tmp/a.shw"), HandOver::Accepted);
    }

    std::ofstream(SocketPath()) << "not a socket";
    auto blocked = Listen();
    EXPECT_FALSE(blocked.listener);
    // Neither a listener nor another instance: the third outcome, when the path cannot be used.
    // The file in the way must survive.
    EXPECT_FALSE(blocked.otherInstance);
    EXPECT_TRUE(fs::is_regular_file(SocketPath()));
}

// Two starts at the same moment: the other one has bound the socket and not yet listened on
// it. Its socket answers nobody then, as one a crashed instance left does; it must not be
// taken for such and replaced (both would run, both would ask their questions).
TEST_F(SingleInstance, ASocketAnotherStartIsClaimingIsNotTakenForAStaleOne) {
    fs::create_directories(Folder());
    fs::permissions(Folder(), fs::perms::owner_all, fs::perm_options::replace);
    // The first promise holds the test back until the socket is bound; the second keeps the
    // thread's socket open until the checks are done.
    std::promise<void> bound, listening;
    std::thread other([&] {
        // Failures are noted, never thrown: the test waits for this thread's steps.
        const int lock = open((SocketPath() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        EXPECT_GE(lock, 0);
        // Held from before the bind until after the listen, so whoever gets the lock next finds a
        // socket that already takes connections.
        EXPECT_EQ(flock(lock, LOCK_EX), 0);
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        EXPECT_EQ(testing_support::UnixSocketAt(fd, SocketPath(), true), 0);
        bound.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(200)); // between its bind and its listen
        EXPECT_EQ(listen(fd, 8), 0);
        close(lock);
        listening.get_future().wait();
        close(fd);
    });
    bound.get_future().wait();
    auto second = Listen();
    EXPECT_FALSE(second.listener);
    EXPECT_TRUE(second.otherInstance);
    EXPECT_TRUE(win::InstanceRunning(kProgram)) << "the other start's socket is still in place";
    listening.set_value();
    // Must follow the release above, or both threads would wait for each other; a thread still
    // joinable at its destruction would end the program.
    other.join();
}

TEST_F(SingleInstance, AFolderOthersCanEnterIsNotUsed) {
    fs::create_directories(Folder());
    // Mode 0755: others can enter and read but not write, and that is already enough for a refusal
    // without a socket being created.
    fs::permissions(Folder(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec,
                    fs::perm_options::replace);
    auto first = Listen();
    EXPECT_FALSE(first.listener);
    EXPECT_FALSE(first.otherInstance);
    EXPECT_FALSE(fs::exists(SocketPath()));
}

} // namespace
