#include "nettool/app/OutputStop.h"

#include "nettool/app/Form1.h"
#include "nettool/driver/DriverControl.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/workshop/ArtNetPlayer.h"
#include "nettool/workshop/SamplePlayer.h"
#include "nettool/workshop/ShowPlayer.h"
#include "nettool/workshop/WorkerThreads.h"
#include "platform/diag/DebugLog.h"
#include "platform/forms/Runtime.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <string>

namespace zellforn {

namespace {

std::atomic<bool> Stopped{false};
int Hook = 0;

// One step on its own: a step that fails must not keep the interfaces from closing.
template <class F>
void Step(const char* what, F step) noexcept {
    try {
        step();
    } catch (const std::exception& e) {
        diag::Log(std::string("End: ") + what + " failed: " + e.what());
    } catch (...) {
        diag::Log(std::string("End: ") + what + " failed");
    }
}

} // namespace

void Stop_All_Output(TForm1& form) noexcept {
    if (Stopped.exchange(true)) return;
    // First whatever feeds the interfaces or the network, so nothing sends after the close.
    Step("the load test", [&] { form.End_Test_Stream(); });
    // Its thread sleeps on the driver's clock, which ends below.
    Step("the Art-Net playback", [] { Stop_ArtNet_Playback(); });
    Step("the show player", [] { End_Show_Player_Threads(); });
    // The receiver first, so a recording still running keeps every sample taken until now
    // (monitors replaying a sampler take nothing more from it either).
    Step("the sample receiver", [] { Stop_Sample_Receiver(); });
    // That recording is written out to its last sample, its files closed as STOP closes them.
    Step("the sampler file thread", [] { Stop_Sample_Player_Thread(); });
    Step("the recording's files", [&] {
        const int state = SamplerState;
        if (state != Sampler_Recording && state != Sampler_Record_Paused && state != Sampler_Waiting_Trigger) return;
        form.Close_Recording_Files();
        for (const RecorderRow& rec : RecorderRows)
            if (rec.write_failed && !rec.failure_reported) diag::Log("End: writing the recording " + rec.file_name + " failed");
    });
    // Every open interface takes the closing record (a blank frame) before the driver's
    // threads are joined.
    Step("closing the interfaces", [] {
        for (int p = 0; p < OpenDeviceCount; ++p)
            if (const int32_t h = Get_Device_Handle(p); h != 0) ZF_Close_Device(h, 0);
    });
    Step("the driver's end", [] { ZF_Driver_End(); });
}

void Arm_Output_Stop(TForm1& form) {
    Disarm_Output_Stop();
    Stopped = false;
    Hook = rt::AddStopHook([&form] { Stop_All_Output(form); });
    // A worker's crash ends in std::terminate: the stop runs there too.
    rt::StopOnTerminate();
}

void Disarm_Output_Stop() {
    if (Hook == 0) return;
    rt::RemoveStopHook(Hook);
    Hook = 0;
}

} // namespace zellforn
