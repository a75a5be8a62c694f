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
#include <mutex>

using namespace zellforn;

std::atomic<uint16_t> TestStreamMode{0};
TestSamples TestStreamSamples;
std::array<uint32_t, 16> TestStreamPositions{};
std::array<DeviceInfo, 16> DebugDeviceList{};
std::function<bool(const std::string&)> FirmwareLinkOpener = win::OpenDocument;

namespace {

// The samples belong to the stream thread while it streams: the window replaces them only
// when the thread has stopped (`active` clear), and the thread releases them when it stops.
// The window's end joins the thread; never destroyed all the same, for a window that is
// destroyed without having ended.
struct Test_Stream_Sync {
    std::mutex lock;
    std::condition_variable changed;
    bool active = false; // under lock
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
        s.changed.wait(lock, [&] { return s.end || TestStreamMode == 3; });
        if (s.end) break;
        s.active = true;
        while (TestStreamMode == 3 && !s.end) {
            // A pass that found no device ready waits a moment (or for a change of mode)
            // rather than spinning.
            if (Test_Stream_Pass(TestStreamSamples, TestStreamPositions, OpenDeviceCount) == 0)
                s.changed.wait_for(lock, std::chrono::milliseconds(1), [&] { return s.end || TestStreamMode != 3; });
        }
        // Ended without a stop (the window destroyed unended): the driver has stopped every
        // device already.
        if (!s.end) {
            Test_Stream_Stop(OpenDeviceCount);
            TestStreamSamples = TestSamples{};
        }
        s.active = false;
        s.changed.notify_all();
    }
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
    Test_Stream_Sync& s = Sync();
    {
        std::lock_guard<std::mutex> lock(s.lock);
        TestStreamMode = 0;
    }
    s.changed.notify_all();
    Wait_Test_Stream_Idle(); // stop frames sent, samples released
    {
        // A stream asked for that the thread had not yet taken up leaves its samples here;
        // with the mode cleared the thread will not take them up any more.
        std::lock_guard<std::mutex> lock(s.lock);
        TestStreamSamples = TestSamples{};
    }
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
    const bool loaded = Load_Test_Wav("Benchmark.wav", samples);
    Wait_Test_Stream_Idle();
    if (!loaded) return;
    Test_Stream_Sync& s = Sync();
    {
        std::lock_guard<std::mutex> lock(s.lock);
        TestStreamSamples = std::move(samples);
        TestStreamMode = 3;
    }
    s.changed.notify_all();
}

void TForm1::Button26Click() {
    Test_Stream_Sync& s = Sync();
    {
        std::lock_guard<std::mutex> lock(s.lock);
        TestStreamMode = 0;
    }
    s.changed.notify_all();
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
