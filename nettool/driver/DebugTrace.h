#pragma once
// The driver's optional call trace: one binary record per public operation, appended to a
// file and/or sent to a UDP listener, as "netdbg.ini" in the current folder names them
// (section Global: FN file name, IP dotted address, PO port). Without that file nothing is
// traced. A record is a 40-byte header (format 1, driver clock ms, sequence number, code,
// handle, three values, result, data length) and the operation's data.
#include <cstddef>
#include <cstdint>

namespace zellforn {

// Trace codes of the public operations.
enum Trace_Code : uint32_t {
    Trace_Init = 1,
    Trace_Enumerate = 5,
    Trace_Close = 8,
    Trace_Send_Frame = 10,
    Trace_Stop_Frame = 11,
    Trace_Buffer_Status = 12,
    Trace_Send_Dmx = 15,
};

inline constexpr size_t kTraceHeaderBytes = 40;
inline constexpr size_t kTraceDatagramMax = 65507; // longer records are cut when sent
inline constexpr size_t kTraceQueueMax = 1000;

// Reads "netdbg.ini" in the current folder and opens what it names (from ZF_Init; a second
// call closes what the first opened and reads the file again). 0 when some tracing is on.
int Trace_Setup();
void Trace_Event(uint32_t code, uint32_t handle, uint32_t value1, uint32_t value2, uint32_t value3, uint32_t result,
                 const void* data, size_t data_length);

} // namespace zellforn
