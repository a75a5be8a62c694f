#pragma once
// The DMX output frame: the current step of the current macro, routed, scaled by the master
// level and crossfaded, sent to the DMX output device.
namespace Modul_Global {
// Builds one frame into DmxOut and hands it to the DMX output device (families Tivra and
// Zellforn: start code and channels 1 … N; JM: channels 1 … N, then the update), and draws it
// on the DMX monitor while that is visible (without a device the monitor's frame becomes the
// channels' current values). Does nothing while neither is there. A failing driver call is
// skipped and logged.
void Send_DMX();
} // namespace Modul_Global
