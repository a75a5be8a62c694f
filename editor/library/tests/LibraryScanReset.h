#pragma once
// What a library scan of a show folder reads and sizes, put back to the start state: show
// data, effects, key banks and show parts, the device tables and buffers, the projector
// settings and the live keys. Shared by the library, show tests and the scan benchmark.
#include "editor/core/ShowData.h"
#include "editor/live/KeyBanks.h"
#include "editor/live/LiveKeys.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/output/DevicePointBuffers.h"
#include "editor/output/DeviceTable.h"
#include "editor/output/OutputPoints.h"
#include "editor/playback/EffectState.h"
#include "editor/shows/ShowParts.h"

inline void ResetLibraryScanInputs() {
    ResetShowData();
    ResetEffectState();
    ResetKeyBanks();
    ResetShowparts();
    ResetDeviceTable();
    ResetDevicePointBuffers();
    ResetOutputPoints();
    ResetProjectorSettings();
    ResetLiveKeys();
}
