// Byte splits shared by the ILDA writers and the device point writers, and the name field
// of ILDA section headers.
#include "editor/library/IldaGlobals.h"
#include "editor/shell/frmHaupt.h"
#include "platform/vb/Numbers.h"

#include <string_view>

namespace {
// Name (first 8) and company (last 8) of every 32-byte header the program writes.
constexpr std::string_view kProgrammKennung = "VJ-Korvandale_V7";
static_assert(kProgrammKennung.size() == 16);
} // namespace

void FrmHaupt::IldaByte_9_bis_24() {
    for (long i = 0; i < 16; ++i) IldaHeader(9 + i) = static_cast<uint8_t>(kProgrammKennung[static_cast<std::size_t>(i)]);
}

// Bytes of the 32-bit two's-complement form, as ZerlegeIn_Bytes.LongZerlegen gives them.
uint8_t FrmHaupt::IldaHighByte(double v) { return static_cast<uint8_t>(static_cast<uint32_t>(vb::CLng(v)) >> 8); }
uint8_t FrmHaupt::IldaLowByte(double v) { return static_cast<uint8_t>(static_cast<uint32_t>(vb::CLng(v))); }

uint8_t FrmHaupt::HighByte(double v) { return vb::CByte(vb::IntDiv(v, 256)); }
uint8_t FrmHaupt::LowByte(double v) { return vb::CByte(vb::Mod(v, 256)); }

int32_t FrmHaupt::High12Bit(double v) { return vb::IntDiv(vb::IntDiv(v, 16), 256); }
int32_t FrmHaupt::Low12Bit(double v) { return vb::Mod(vb::IntDiv(v, 16), 256); }
int32_t FrmHaupt::High15Bit(double v) { return vb::IntDiv(vb::IntDiv(v, 2), 256); }
int32_t FrmHaupt::Low15Bit(double v) { return vb::Mod(vb::IntDiv(v, 2), 256); }
