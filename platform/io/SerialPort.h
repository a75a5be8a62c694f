#pragma once
// A serial port over termios (a USB CDC device's ttyACM node, or a pseudo-terminal in tests)
// with the two total time-outs a throughput test needs, and the lookup of a USB device's
// ttyACM nodes in sysfs by vendor and product id.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace io {

class SerialPort {
public:
    SerialPort() = default;
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens an existing device for reading and writing, for this process alone, and puts it
    // in raw binary mode with its speed kept. False (and closed) when any step fails.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }

    // The line settings of the terminal: speed in bit/s, parity 'N', 'E', 'O', 'M' or 'S', 5 to 8
    // data bits, 1 or 2 stop bits. Configure is false (and changes nothing) for a speed the
    // terminal does not know or any other value out of range, or when the port is closed.
    struct LineSettings {
        long baud = 9600;
        char parity = 'N';
        int dataBits = 8;
        int stopBits = 1;
        bool operator==(const LineSettings&) const = default;
    };
    bool Configure(const LineSettings& settings);
    static bool KnownSpeed(long baud);
    // What the terminal holds now, read back from it (nullopt when closed).
    std::optional<LineSettings> ReadSettings() const;

    // Total time-outs of one Read and one Write in milliseconds (real time: they wait for a
    // device, not for the program's clock).
    void SetTimeouts(int read_total_ms, int write_total_ms);
    // Writes up to `length` bytes within the write time-out: the bytes written, -1 on an error.
    long Write(const uint8_t* data, size_t length);
    // Reads until `length` bytes came or the read time-out passed: the bytes read, -1 on an error.
    long Read(uint8_t* data, size_t length);
    // The bytes received and not read yet (0 when closed or on an error).
    long Waiting() const;
    // The open descriptor (-1 closed), for a loop that waits until it turns readable.
    int Descriptor() const { return fd_; }

private:
    int fd_ = -1;
    int read_ms_ = 0;
    int write_ms_ = 0;
};

// The ttyACM node names ("ttyACM0", …) of every USB device under `sysfs_devices` (normally
// /sys/bus/usb/devices) whose idVendor and idProduct are the given hexadecimal ids, sorted.
std::vector<std::string> FindUsbSerialNodes(const std::string& sysfs_devices, const std::string& vendor,
                                            const std::string& product);

} // namespace io
