// End to end over the eight device families: a white two-point figure on track 0 goes
// through the effect animation, the frame advance, the track rendering and the send stage,
// and lands byte for byte in the simulated device's kept frame.
#include "editor/core/Modul_Global.h"
#include "editor/playback/tests/PipelineTestSupport.h"
#include "platform/dac/EzAudDac.h"
#include "platform/dac/MLDriver.h"
#include "platform/dac/Riya.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using dac::Family;

void Le16(Bytes& b, int32_t v) {
    b.push_back(static_cast<uint8_t>(v & 0xFF));
    b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
void Le32(Bytes& b, int64_t v) {
    const auto w = static_cast<uint32_t>(static_cast<int32_t>(v));
    for (int k = 0; k < 4; ++k) b.push_back(static_cast<uint8_t>(w >> (8 * k)));
}
void Zw12(Bytes& b, int v) {
    b.push_back(static_cast<uint8_t>((v / 16) % 256));
    b.push_back(static_cast<uint8_t>((v / 16) / 256));
}
int16_t Audio(double v) { return static_cast<int16_t>(std::nearbyint((v - 127.5) * 255)); }

// One device point: X, Y 0 … 65535, c colour of R, G and B, i intensity.
struct Dp {
    int x, y, c, i;
};

// Each family's record, as its layout table gives it.
Bytes Satz(int16_t kind, const Dp& p) {
    Bytes b;
    switch (kind) {
    case DeviceKind::Tivra:
        Le16(b, p.x), Le16(b, p.y);
        for (int k = 0; k < 3; ++k) b.push_back(p.c), b.push_back(p.c);
        for (int k = 0; k < 4; ++k) b.push_back(0);
        b.push_back(p.i), b.push_back(p.i), b.push_back(0), b.push_back(0);
        break;
    case DeviceKind::Zellforn:
        Le16(b, p.x), Le16(b, p.y);
        for (int k = 0; k < 3; ++k) b.push_back(p.c), b.push_back(p.c);
        b.push_back(p.i), b.push_back(p.i);
        for (int k = 0; k < 8; ++k) b.push_back(0);
        break;
    case DeviceKind::JmLaser:
        Le32(b, (p.x - 32767LL) * 65535), Le32(b, (p.y - 32767LL) * 65535);
        for (int k = 0; k < 3; ++k) Le16(b, p.c * 256);
        Le16(b, p.i * 256);
        for (int k = 0; k < 8; ++k) b.push_back(0);
        break;
    case DeviceKind::MLDriver:
    case DeviceKind::Idn:
        Zw12(b, p.x), Zw12(b, p.y);
        b.push_back(0), b.push_back(0), b.push_back(p.c), b.push_back(p.c), b.push_back(p.c);
        b.push_back(0), b.push_back(0), b.push_back(0), b.push_back(p.i), b.push_back(0), b.push_back(0);
        break;
    case DeviceKind::Riya:
        Zw12(b, p.x), Zw12(b, p.y);
        b.push_back(p.c), b.push_back(p.c), b.push_back(p.c), b.push_back(p.i);
        break;
    case DeviceKind::EzAudDac:
    case DeviceKind::Helios:
        Le16(b, p.x - 32768), Le16(b, p.y - 32768);
        for (int k = 0; k < 3; ++k) Le16(b, Audio(p.c));
        Le16(b, Audio(p.i));
        Le16(b, 0), Le16(b, 0);
        break;
    default: break;
    }
    return b;
}

class EndToEnd : public pipelinetest::PipelineTest {};

struct Fall {
    const char* name;
    int16_t kind;
    Family family;
    // Lists (or opens) the device and returns its Devices index.
    std::function<long()> geraet;
    int punkte;  // records the device receives
};

long Eintrag(int16_t kind, int32_t handle) {
    DeviceEntry e;
    e.Kind = kind;
    e.Handle = handle;
    return AppendDevice(e);
}

long Gescannt(int16_t kind) {
    frmHaupt.Init_Hardware();
    for (long d = 2; d <= Devices.UBound(); ++d)
        if (Devices(d).Kind == kind) return d;
    return -1;
}

TEST_F(EndToEnd, WhiteTwoPointFigureLandsInTheDeviceFrame) {
    const std::vector<Fall> faelle = {
        {"Tivra", DeviceKind::Tivra, Family::Tivra, [] { return Gescannt(DeviceKind::Tivra); }, 3},
        {"Zellforn", DeviceKind::Zellforn, Family::Zellforn, [] { return Gescannt(DeviceKind::Zellforn); }, 3},
        {"JM", DeviceKind::JmLaser, Family::JmLaser, [] { return Gescannt(DeviceKind::JmLaser); }, 2},
        {"IDN", DeviceKind::Idn, Family::Idn, [] { return Gescannt(DeviceKind::Idn); }, 3},
        {"Helios", DeviceKind::Helios, Family::Helios, [] { return Gescannt(DeviceKind::Helios); }, 2},
        {"ML", DeviceKind::MLDriver, Family::MLDriver,
         [] {
             std::vector<char> name(64);
             MLTreiberNr = dac::mldriver::MLRegisterDriver(name);
             dac::mldriver::MLInitDevice(MLTreiberNr);
             return Eintrag(DeviceKind::MLDriver, 0);
         },
         3},
        {"Riya", DeviceKind::Riya, Family::Riya,
         [] {
             dac::riya::RiOpenDevices();
             return Eintrag(DeviceKind::Riya, 0);
         },
         2},
        {"audio", DeviceKind::EzAudDac, Family::EzAudDac,
         [] {
             dac::ezauddac::EzAudDacGetCardNum();
             return Eintrag(DeviceKind::EzAudDac, 0);
         },
         2},
    };
    const std::vector<Dp> erwartet = {{33767, 34767, 255, 255}, {29767, 33267, 255, 255}, {33767, 34767, 0, 0}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        dac::sim::Reset();
        ResetDeviceTable();
        ResetFrameSending();
        dac::sim::FamilyConfig c;
        c.devices.resize(1);
        dac::sim::Configure(f.family, c);
        rt::Dialogs::ResetResponder();
        const long d = f.geraet();
        ASSERT_GE(d, 2);
        OutputDevice(0) = static_cast<int16_t>(d);
        Modul_Global::OpenDACDevices();
        frmHaupt.DimensionierenA();
        Figur();

        // Two channels away from their set values; a 40 ms pass glides them all the way back
        // (size and colour glide by half and by all of the pass factor 2), so the frame only
        // comes out white and full-size when the animation ran.
        TrackEffects(0, EffektKanal::Groesse) = 40;
        TrackEffects(0, EffektKanal::Rot) = -0.5;

        for (long o = 0; o <= 15; ++o) OutputPointCount(o) = 0;
        AktuelleSpur = 0;
        DurchlaufDauer = 40;
        frmHaupt.VerzerrungsDelta_T = DurchlaufDauer / 20;
        for (int16_t t = 0; t <= kLetzteSpur; ++t) frmHaupt.VerzerrungsValuesBerechnen(t);
        EXPECT_EQ(TrackEffects(0, EffektKanal::Groesse), 127);
        EXPECT_EQ(TrackEffects(0, EffektKanal::Rot), 1);
        frmHaupt.AktuelleFramenummerEinstellen();
        frmHaupt.AusgabeRoutiene(0);
        frmHaupt.FramesSenden();

        const auto st = dac::sim::State(f.family, 0);
        ASSERT_EQ(st.frames.size(), 1u);
        const auto& frame = st.frames.back();
        Bytes soll;
        for (int k = 0; k < f.punkte; ++k) {
            const Bytes s = Satz(f.kind, erwartet[k]);
            soll.insert(soll.end(), s.begin(), s.end());
        }
        EXPECT_EQ(frame.bytes, soll);
    }
}

} // namespace
