// The Debug page's tools: the audio-stream load test (its file, mode and thread), discovery
// and opening by hand, the shutter buttons, the USB serial throughput test, and the Firmware
// page's link to the firmware web page.
#include "nettool/app/Form1.h"

#include "nettool/driver/DeviceRequests.h"
#include "nettool/driver/Discovery.h"
#include "nettool/driver/DriverControl.h"
#include "nettool/driver/ManualControl.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/driver/TestStream.h"
#include "nettool/driver/TickSource.h"
#include "nettool/workshop/SettingsFile.h"
#include "platform/win/ProfileFile.h"
#include "platform/win/Shell.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>

using namespace zellforn;

std::atomic<uint16_t> TestStreamMode{0};
std::shared_ptr<const TestSamples> TestStreamSamples;
std::array<uint32_t, 16> TestStreamPositions{};
std::array<DeviceInfo, 16> DebugDeviceList{};
std::function<bool(const std::string&)> FirmwareLinkOpener = win::OpenDocument;

namespace {

// The window and the stream thread meet only under `lock`, and only to read or change the
// words below: the thread never holds it while a device takes a frame, so the window never
// waits for a device. "Benchmark" hands its samples over by a new shared pointer (the thread
// keeps the ones it plays until it has stopped); `loaded` counts the hand-overs, so a stream
// asked for anew while a pass was still out ends the old one first. The window's end joins
// the thread; never destroyed all the same, for a window that is destroyed without having
// ended.
struct Test_Stream_Sync {
    std::mutex lock;
    std::condition_variable changed;
    uint64_t loaded = 0;   // under lock, with TestStreamSamples
    bool active = false;   // under lock: the thread streams or stops its devices
    std::atomic<bool> end{false};
};
Test_Stream_Sync& Sync() {
    static Test_Stream_Sync* sync = new Test_Stream_Sync;
    return *sync;
}

void Test_Stream_Body() {
    Test_Stream_Sync& s = Sync();
    std::unique_lock<std::mutex> lock(s.lock);
    while (!s.end) {
        // Idle until "Benchmark" sets the mode (in place of looking every 200 ms).
        s.changed.wait(lock, [&] { return s.end || (TestStreamMode == 3 && TestStreamSamples); });
        if (s.end) break;
        std::shared_ptr<const TestSamples> samples = TestStreamSamples;
        const uint64_t taken = s.loaded;
        const auto streaming = [&] { return !s.end && TestStreamMode == 3 && s.loaded == taken; };
        s.active = true;
        while (streaming()) {
            lock.unlock();
            const int sent = Test_Stream_Pass(*samples, TestStreamPositions, OpenDeviceCount);
            lock.lock();
            // A pass that found no device ready waits a moment (or for a change of mode)
            // rather than spinning.
            if (sent == 0) s.changed.wait_for(lock, std::chrono::milliseconds(1), [&] { return !streaming(); });
        }
        // Ended without a stop (the window destroyed unended): the driver has stopped every
        // device already.
        const bool ended = s.end;
        lock.unlock();
        if (!ended) Test_Stream_Stop(OpenDeviceCount);
        samples.reset();
        lock.lock();
        s.active = false;
        s.changed.notify_all();
    }
}

// The window's side: a change of mode and samples, made under the lock and told the thread.
void Set_Test_Stream(uint16_t mode, std::shared_ptr<const TestSamples> samples) {
    Test_Stream_Sync& s = Sync();
    {
        std::lock_guard<std::mutex> lock(s.lock);
        if (samples) ++s.loaded;
        TestStreamSamples = std::move(samples);
        TestStreamMode = mode;
    }
    s.changed.notify_all();
}

} // namespace

void Wait_Test_Stream_Idle() {
    Test_Stream_Sync& s = Sync();
    std::unique_lock<std::mutex> lock(s.lock);
    s.changed.wait(lock, [&] { return !s.active; });
}

void TForm1::Owned_Thread::Start(std::function<void()> body, std::function<void()> wake) {
    Join();
    wake_ = std::move(wake);
    thread_ = std::thread(std::move(body));
}

void TForm1::Owned_Thread::Join() {
    if (!thread_.joinable()) return;
    if (wake_) wake_();
    thread_.join();
}

void TForm1::Test_Stream_Thread() {
    if (TestStreamWorker.Running()) return;
    Sync().end = false;
    TestStreamWorker.Start(Test_Stream_Body, [] {
        Test_Stream_Sync& s = Sync();
        {
            std::lock_guard<std::mutex> lock(s.lock);
            s.end = true;
        }
        s.changed.notify_all();
    });
}

void TForm1::End_Test_Stream() {
    if (!TestStreamWorker.Running()) return;
    // The program ends: the thread stops its devices before the driver closes them.
    Set_Test_Stream(0, nullptr);
    Wait_Test_Stream_Idle();
    TestStreamWorker.Join();
}

void TForm1::Wire_Debug_Page() {
    Button6.Click = [this] { Button6Click(); };
    Button26.Click = [this] { Button26Click(); };
    Button1.Click = [this] { Button1Click(); };
    Button2.Click = [this] { Button2Click(); };
    Button3.Click = [this] { Button3Click(); };
    Button32.Click = [this] { Button32Click(); };
    Button33.Click = [this] { Button33Click(); };
    Button38.Click = [this] { Button38Click(); };
    Label101.Click = [this] { Label101Click(); };
    Timer1.OnTimer = [this] { Timer1Timer(); };
    Wire_Production_Page();
}

void TForm1::Design_Debug_Tools() {
    rt::TabSheet& page = TabSheet_Firmware;
    Label100.SetContainer(page);
    Label100.SetCaption("Get the latest firmware:");
    Label100.SetBoundsTwips(520 * 15.0, 360 * 15.0, 160 * 15.0, 16 * 15.0);
    Label101.SetContainer(page);
    Label101.SetCaption(Firmware_Link());
    Label101.SetForeColor(0xFF0000); // blue, as a link
    Label101.SetBoundsTwips(520 * 15.0, 378 * 15.0, 160 * 15.0, 32 * 15.0);
    Label101.SetWordWrap(true);
}

std::string TForm1::Firmware_Link() const {
    return win::GetPrivateProfileString("Global", "Firmware_Link", "", 1024, Settings_File_Path());
}

void TForm1::Button6Click() {
    // A new file never replaces the samples under a running stream: the stream stops first.
    if (TestStreamMode != 0) Button26Click();
    TestSamples samples;
    if (!Load_Test_Wav("Benchmark.wav", samples)) return;
    Set_Test_Stream(3, std::make_shared<const TestSamples>(std::move(samples)));
}

void TForm1::Button26Click() {
    // The samples go when the thread has stopped its devices with them.
    Set_Test_Stream(0, nullptr);
    Driver_Sleep_Ms(1000);
}

void TForm1::Button38Click() {
    const std::string line = Usb_Serial_Throughput_Test();
    if (!line.empty()) Memo1.SetText(line);
}

void TForm1::Label101Click() {
    // Only a web address is handed to the desktop: the setting names a page, never a program.
    const std::string link = Firmware_Link();
    if (link.rfind("https://", 0) != 0 && link.rfind("http://", 0) != 0) return;
    if (FirmwareLinkOpener) FirmwareLinkOpener(link);
}

// Its drawing of the Audio page belongs to a stream mode that no control starts.
void TForm1::Timer1Timer() {}

void TForm1::Button1Click() {
    const int count = ZF_Enumerate_Devices(DebugDeviceList.data(), 16, nullptr, 0, 0);
    char buf[64];
    std::snprintf(buf, sizeof buf, "Found %i device(s).\r\n", count);
    Memo1.SetText(buf);
}

void TForm1::Button2Click() {
    const int i = ComboBox_HandleNr.ListIndex();
    if (i < 0 || i >= 16) return;
    ZF_Open_Device(&DebugDeviceList[i], 0);
}

void TForm1::Button3Click() {
    const int i = ComboBox_HandleNr.ListIndex();
    if (i < 0) return;
    ZF_Close_Device(i + 1, 0);
}

void TForm1::Button32Click() {
    int32_t slot = 0;
    if (Chosen_Device(&slot)) Send_Device_Control(slot, Shutter_Record(true));
}

void TForm1::Button33Click() {
    int32_t slot = 0;
    if (Chosen_Device(&slot)) Send_Device_Control(slot, Shutter_Record(false));
}
