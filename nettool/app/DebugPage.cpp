// The Debug page's tools: the audio-stream load test's file and mode, discovery and opening
// by hand, and the shutter buttons.
#include "nettool/app/Form1.h"

#include "nettool/driver/DeviceRequests.h"
#include "nettool/driver/Discovery.h"
#include "nettool/driver/DriverControl.h"
#include "nettool/driver/ManualControl.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/driver/TestStream.h"
#include "nettool/driver/TickSource.h"

#include <cstdio>

using namespace zellforn;

std::atomic<uint16_t> TestStreamMode{0};
TestSamples TestStreamSamples;
std::array<uint32_t, 16> TestStreamPositions{};
std::array<DeviceInfo, 16> DebugDeviceList{};

void TForm1::Wire_Debug_Page() {
    Button6.Click = [this] { Button6Click(); };
    Button26.Click = [this] { Button26Click(); };
    Button1.Click = [this] { Button1Click(); };
    Button2.Click = [this] { Button2Click(); };
    Button3.Click = [this] { Button3Click(); };
    Button32.Click = [this] { Button32Click(); };
    Button33.Click = [this] { Button33Click(); };
}

void TForm1::Button6Click() {
    // A new file never replaces the samples under a running stream.
    if (TestStreamMode != 0) Button26Click();
    TestSamples samples;
    if (!Load_Test_Wav("Benchmark.wav", samples)) return;
    TestStreamSamples = std::move(samples);
    TestStreamMode = 3;
}

void TForm1::Button26Click() {
    TestStreamMode = 0;
    Driver_Sleep_Ms(1000);
}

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
