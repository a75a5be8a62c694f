// Joystick 1 from the Linux joystick node: event records written by hand into a FIFO become
// axes and button bits; a missing node reports nothing and the record keeps its values.
#include "platform/joystick/Joystick.h"
#include "platform/joystick/LinuxJoystick.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// One driver record as its layout gives it: time (u32), value (s16), type, number; little
// endian as on the machines we build for.
std::vector<unsigned char> JsEvent(uint32_t time, int16_t value, unsigned char type, unsigned char number) {
    const auto v = static_cast<uint16_t>(value);
    return {static_cast<unsigned char>(time), static_cast<unsigned char>(time >> 8), static_cast<unsigned char>(time >> 16),
            static_cast<unsigned char>(time >> 24), static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
            type, number};
}
constexpr unsigned char kButton = 0x01, kAxisType = 0x02, kInit = 0x80;

class JoystickNode : public ::testing::Test {
protected:
    void SetUp() override {
        path = folder.Path("js0");
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    }
    void TearDown() override {
        if (writer >= 0) ::close(writer);
    }
    // The writer end opens once the source holds the reading end.
    void Write(const std::vector<std::vector<unsigned char>>& events) {
        if (writer < 0) writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
        ASSERT_GE(writer, 0);
        std::vector<unsigned char> bytes;
        for (const auto& e : events) bytes.insert(bytes.end(), e.begin(), e.end());
        ASSERT_EQ(::write(writer, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    testing_support::TempFolder folder{"joystick"};
    std::string path;
    int writer = -1;
};

TEST_F(JoystickNode, RecordsBecomeAxesAndButtonBits) {
    joystick::LinuxJoystickSource source(path);
    joystick::Record r;
    ASSERT_TRUE(source.Poll(r)) << "the node opens";
    EXPECT_EQ(r, joystick::Record{}) << "nothing written yet";

    struct Case {
        std::vector<std::vector<unsigned char>> events;
        std::array<uint32_t, 6> axes;
        uint32_t buttons;
    };
    const Case cases[] = {
        // The state reported on opening (init bit) counts like any other event.
        {{JsEvent(1, 0, kAxisType | kInit, 0), JsEvent(1, 0, kAxisType | kInit, 1), JsEvent(1, 1, kButton | kInit, 0)},
         {32767, 32767, 0, 0, 0, 0}, 0x1},
        {{JsEvent(2, -32767, kAxisType, 2), JsEvent(2, 32767, kAxisType, 5), JsEvent(3, 1, kButton, 11)},
         {32767, 32767, 0, 0, 0, 65534}, 0x801},
        {{JsEvent(4, 0, kButton, 0), JsEvent(4, 1, kButton, 31), JsEvent(4, -100, kAxisType, 3), JsEvent(4, 250, kAxisType, 4)},
         {32767, 32767, 0, 32667, 33017, 65534}, 0x80000800u},
        // Axes past six and buttons past 31 change nothing; -32768 is held at 0.
        {{JsEvent(5, 500, kAxisType, 6), JsEvent(5, 1, kButton, 32), JsEvent(5, -32768, kAxisType, 0)},
         {0, 32767, 0, 32667, 33017, 65534}, 0x80000800u},
    };
    for (const Case& c : cases) {
        Write(c.events);
        ASSERT_TRUE(source.Poll(r));
        EXPECT_EQ(r.axes, c.axes);
        EXPECT_EQ(r.buttons, c.buttons);
    }
    // A poll with nothing new keeps the state.
    const joystick::Record before = r;
    ASSERT_TRUE(source.Poll(r));
    EXPECT_EQ(r, before);
}

TEST_F(JoystickNode, NoControllerReportsNothingAndTheRecordKeepsItsValues) {
    joystick::LinuxJoystickSource missing(folder.Path("js9"));
    joystick::Record r;
    r.axes[joystick::X] = 1234;
    r.buttons = 5;
    const joystick::Record kept = r;
    EXPECT_FALSE(missing.Poll(r));
    EXPECT_EQ(r, kept);

    // The environment names the node; without it the standard node.
    const char* before = std::getenv("KORVANDALE_JOYSTICK");
    const std::string saved = before ? before : "";
    ::setenv("KORVANDALE_JOYSTICK", path.c_str(), 1);
    EXPECT_EQ(joystick::LinuxJoystickSource().Path(), path);
    ::unsetenv("KORVANDALE_JOYSTICK");
    EXPECT_EQ(joystick::DefaultJoystickPath(), "/dev/input/js0");
    if (before) ::setenv("KORVANDALE_JOYSTICK", saved.c_str(), 1);
}

TEST(JoystickRead, OnlyJoystickOneAnswersFromTheInstalledSource) {
    joystick::TestJoystickSource test;
    test.state.axes = {1, 2, 3, 4, 5, 6};
    test.state.buttons = 4096;
    joystick::SetSource(&test);
    joystick::Record r;
    EXPECT_FALSE(joystick::Read(2, r));
    EXPECT_EQ(r, joystick::Record{});
    EXPECT_TRUE(joystick::Read(1, r));
    EXPECT_EQ(r, test.state);
    test.present = false;
    test.state.buttons = 0;
    EXPECT_FALSE(joystick::Read(1, r));
    EXPECT_EQ(r.buttons, 4096u) << "the record keeps the last answer";
    joystick::SetSource(nullptr);
}

} // namespace
