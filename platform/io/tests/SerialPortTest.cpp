// The serial port over a pseudo-terminal whose other end echoes what it gets, its total
// time-outs, and the lookup of a USB device's ttyACM nodes in a sysfs tree of our own.
#include "platform/io/SerialPort.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <random>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The master side of a pseudo-terminal; while `echo` runs, every byte that arrives goes back.
class Pty {
public:
    // `slave_` stays empty when any step fails, which is what the tests check before they go on.
    // O_NOCTTY keeps the terminal from becoming the controlling one of the test process.
    Pty() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0) slave_ = ::ptsname(master_);
    }
    ~Pty() {
        // The thread must end before the descriptor it polls is closed, and destroying a joinable
        // `std::thread` would terminate the program.
        StopEcho();
        if (master_ >= 0) ::close(master_);
    }
    const std::string& SlavePath() const { return slave_; }
    void StartEcho() {
        // Reset before the thread starts, so that an echo can be started again after `StopEcho`.
        // Starting a second one while the first still runs would terminate the program, since
        // `thread_` would be assigned while joinable.
        stop_ = false;
        thread_ = std::thread([this] {
            uint8_t buf[4096];
            while (!stop_) {
                pollfd p{master_, POLLIN, 0};
                // The short wait bounds how long `StopEcho` blocks in its join: an idle thread
                // looks at `stop_` again after about 20 ms.
                if (::poll(&p, 1, 20) <= 0) continue;
                const ssize_t n = ::read(master_, buf, sizeof buf);
                // A failed read isn't final: Linux reports an error on the master while no slave
                // end is open, so the loop just tries again.
                if (n <= 0) continue;
                echoed_ += n;
                for (ssize_t done = 0; done < n;) {
                    // A write may take only part of the block, so the rest is offered again from
                    // `done` on.
                    const ssize_t w = ::write(master_, buf + done, static_cast<size_t>(n - done));
                    if (w > 0) done += w;
                }
                if (first_.empty()) first_.assign(buf, buf + n);
            }
        });
    }
    void StopEcho() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    long long Echoed() const { return echoed_; }
    const std::vector<uint8_t>& First() const { return first_; }

private:
    int master_ = -1;
    std::string slave_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<long long> echoed_{0};
    // Written by the echo thread without a lock, so it may be read only after `StopEcho` has
    // joined that thread. The counter above is atomic and can be read at any time.
    std::vector<uint8_t> first_;
};

// The random number and the process id keep parallel runs apart. The caller removes the folder.
fs::path TempFolder(const char* name) {
    std::random_device rd;
    fs::path dir = fs::temp_directory_path() / (std::string(name) + std::to_string(rd()) + "-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

// The temporary stream is closed at the end of the statement, so the text is in the file before
// the next line runs.
void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

TEST(SerialPort, ReadsWhatTheOtherEndEchoesAndAReadTimesOutWithWhatCame) {
    Pty pty;
    ASSERT_FALSE(pty.SlavePath().empty());
    io::SerialPort port;
    ASSERT_TRUE(port.Open(pty.SlavePath()));
    port.SetTimeouts(2000, 2000);
    pty.StartEcho();
    const uint8_t block[5] = {'A', 'B', 0x00, 0x0D, 0x0A}; // raw: no byte translated or eaten
    EXPECT_EQ(port.Write(block, sizeof block), 5);
    uint8_t got[5] = {};
    EXPECT_EQ(port.Read(got, sizeof got), 5);
    EXPECT_EQ(std::vector<uint8_t>(got, got + 5), std::vector<uint8_t>(block, block + 5));
    // The join guarantees that nobody reads the master from here on, so the two bytes written
    // below are accepted but not returned.
    pty.StopEcho();

    // Nothing comes back: the read ends at its time-out with nothing.
    port.SetTimeouts(30, 30);
    EXPECT_EQ(port.Write(block, 2), 2);
    // An open port that times out gives 0, while the closed port below gives -1; callers can tell
    // the two apart.
    EXPECT_EQ(port.Read(got, sizeof got), 0);
    port.Close();
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(port.Read(got, 1), -1);
}

TEST(SerialPort, LineSettingsAreSetAndReadBackAndBadOnesChangeNothing) {
    Pty pty;
    ASSERT_FALSE(pty.SlavePath().empty());
    io::SerialPort port;
    using LS = io::SerialPort::LineSettings;
    EXPECT_FALSE(port.Configure(LS{9600, 'N', 8, 1})) << "closed";
    EXPECT_FALSE(port.ReadSettings().has_value());
    ASSERT_TRUE(port.Open(pty.SlavePath()));
    // A pseudo-terminal keeps speed and stop bits; it always holds 8 data bits, no parity.
    for (const LS& good : {LS{4800, 'N', 8, 1}, LS{19200, 'N', 8, 2}, LS{115200, 'N', 8, 1}, LS{9600, 'N', 8, 1}}) {
        // The last good setting, 9600 N 8 1, is the state that the bad ones below must leave
        // untouched.
        ASSERT_TRUE(port.Configure(good)) << good.baud;
        const auto back = port.ReadSettings();
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, good) << good.baud << "," << good.stopBits;
    }
    // Each row spoils one field of that setting: an unlisted speed, an unknown parity, too few and
    // too many data bits, three stop bits, and speed 0.
    const LS bad[] = {{19201, 'N', 8, 1}, {9600, 'X', 8, 1}, {9600, 'N', 4, 1}, {9600, 'N', 9, 1}, {9600, 'N', 8, 3}, {0, 'N', 8, 1}};
    for (const LS& b : bad) {
        EXPECT_FALSE(port.Configure(b)) << b.baud << b.parity << b.dataBits << b.stopBits;
        EXPECT_EQ(*port.ReadSettings(), (LS{9600, 'N', 8, 1})) << "unchanged";
    }
    EXPECT_TRUE(io::SerialPort::KnownSpeed(57600));
    // One above a known speed must be refused, not rounded to the nearest.
    EXPECT_FALSE(io::SerialPort::KnownSpeed(57601));
}

TEST(SerialPort, OnlyTerminalsOpen) {
    const fs::path dir = TempFolder("serial-plain-");
    Write(dir / "file", "x");
    io::SerialPort port;
    // The file exists and can be read, so only a check for a terminal can refuse it.
    EXPECT_FALSE(port.Open((dir / "file").string()));
    EXPECT_FALSE(port.Open((dir / "missing").string()));
    fs::remove_all(dir);
}

TEST(UsbSerialNodes, TheTtyAcmNodesOfTheMatchingDevicesSorted) {
    const fs::path root = TempFolder("sysfs-");
    // Builds one device folder the way sysfs lays it out, for example `1-2/1-2:1.0/tty/ttyACM3`.
    // The id files end in a newline, as the real ones do, so the lookup has to compare without it.
    auto device = [&](const std::string& name, const std::string& vendor, const std::string& product,
                      std::vector<std::string> nodes) {
        fs::create_directories(root / name);
        Write(root / name / "idVendor", vendor + "\n");
        Write(root / name / "idProduct", product + "\n");
        for (const std::string& node : nodes) fs::create_directories(root / name / (name + ":1.0") / "tty" / node);
    };
    device("1-2", "0483", "5740", {"ttyACM3"});
    device("1-3", "0483", "5741", {"ttyACM0"});    // another product
    device("2-1", "1d6b", "5740", {"ttyACM1"});    // another vendor
    device("3-1", "0483", "5740", {"ttyACM10"});
    device("3-2", "0483", "5740", {"ttyUSB0"});    // not a CDC node
    fs::create_directories(root / "usb1");          // no ids at all
    // The order is that of text, not of numbers: "ttyACM10" comes before "ttyACM3" because '1' is
    // less than '3'.
    EXPECT_EQ(io::FindUsbSerialNodes(root.string(), "0483", "5740"), (std::vector<std::string>{"ttyACM10", "ttyACM3"}));
    // A missing tree gives an empty list instead of an exception.
    EXPECT_TRUE(io::FindUsbSerialNodes((root / "missing").string(), "0483", "5740").empty());
    fs::remove_all(root);
}

} // namespace
