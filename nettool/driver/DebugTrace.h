#pragma once
// The driver's optional call trace: one binary record per public operation, to a file
// and/or a UDP listener named in "netdbg.ini".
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

// Reads "netdbg.ini" in the current folder and opens what it names (once, from ZF_Init).
int Trace_Setup();
void Trace_Event(uint32_t code, uint32_t handle, uint32_t value1, uint32_t value2, uint32_t value3, uint32_t result,
                 const void* data, size_t data_length);

} // namespace zellforn
