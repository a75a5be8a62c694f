/*
 * Connects the host driver to an in-process emulated device and runs the driver on this object's
 * tick source. Tick advances time, then Settle waits until both sides' datagram counts agree.
 * Run_Operation drives the link while an operation runs on another thread.
 */
#include "nettool/emulator/EmulatedLink.h"

namespace emu {

EmulatedLink::EmulatedLink(EmulatorConfig config, int32_t slot)
    : slot_(slot), emulator_(std::move(config)) {}

EmulatedLink::~EmulatedLink() { Stop(); }

bool EmulatedLink::Start() {
    zellforn::Set_Tick_Source(&ticks_);
    // Set before the steps that can fail, so Stop still cleans up after Start returns false.
    started_ = true;
    zellforn::Init_Driver_Records();
    zellforn::Build_Global_Packet_Key();
    if (!emulator_.Start()) return false;
    return zellforn::Start_Device_Io(slot_, emulator_.Endpoint()) == 0;
}

void EmulatedLink::Stop() {
    if (!started_) return;
    zellforn::Stop_Device_Io(slot_);
    emulator_.Stop();
    zellforn::Set_Tick_Source(nullptr);
    started_ = false;
}

bool EmulatedLink::Request_Waits() { return (record().io_state & zellforn::Io_Request_Waits) != 0; }

// Leaves `due` untouched when no sleeper is a pause.
bool EmulatedLink::Pause_Due(uint32_t& due) {
    for (const auto& s : ticks_.Sleepers()) {
        if (s.kind == zellforn::Sleep_Kind::Pause) {
            due = s.due;
            return true;
        }
    }
    return false;
}

bool EmulatedLink::Settle() {
    // Every datagram was counted on arrival on both sides, and the I/O thread has since gone
    // back to waiting (it counts a datagram before handling it).
    return WaitFor([&] {
        zellforn::NetDevice& d = record();
        // Foreign datagrams count too: 2 received plus 1 foreign matches 3 sent.
        return emulator_.Processed() == d.stat_send_cnt && d.stat_recv_cnt + d.stat_recv_foreign == emulator_.Sent() &&
               (d.io_waiting || !d.io_running);
    });
}

bool EmulatedLink::Tick() { return ticks_.Tick() && Settle(); }

void EmulatedLink::Run_Operation(std::function<void()> op) {
    auto f = std::async(std::launch::async, std::move(op));
    Drive(f);
    // Rethrows here whatever `op` threw on its thread.
    f.get();
}

} // namespace emu
