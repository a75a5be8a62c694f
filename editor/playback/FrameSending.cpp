// The send stage of the play loop: which outputs take part in the pass, conversion of every
// output (outputs bound to one device into one frame), the colour delay in the family buffer,
// TTL changes and one frame per device when the device reports it can take one. It never
// waits for a device and allocates nothing: frames are built in the preallocated family
// buffers and handed over as spans.
#include "editor/playback/FrameSending.h"

#include "editor/core/Globals.h"
#include "editor/effects/frmBlack.h"
#include "editor/library/IldaGlobals.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/options/frmFarbkorektur.h"
#include "editor/output/DevicePointBuffers.h"
#include "editor/output/DeviceTable.h"
#include "editor/output/OutputPoints.h"
#include "editor/playback/OutputSwitching.h"
#include "editor/shell/frmHaupt.h"
#include "platform/dac/EzAudDac.h"
#include "platform/dac/JmLaser.h"
#include "platform/dac/MLDriver.h"
#include "platform/dac/Riya.h"
#include "platform/dac/Tivra.h"
#include "platform/dac/Zellforn.h"
#include "platform/forms/EventLoop.h"

#include <cmath>
#include <cstdlib>

// Outputs left out of the current pass; Leerregel decides this anew on each call.
vb::VBFixedArray<bool, 0, 15> AusgabeInaktiv;
// Passes in a row without points, from 0 to 30. Leerregel counts up; AusgabeSenden corrects the
// count by whether the device took the frame.
vb::VBFixedArray<int16_t, 0, 15> LeerDurchlaeufe;
// Outputs already converted in this pass, on their own or within the frame of an earlier output on
// the same device.
vb::VBFixedArray<bool, 0, 15> AusgabeOptimiert;
// Earliest xtime run time, in milliseconds, at which the output's next Riya frame may go out; 0
// means at once.
vb::VBFixedArray<double, 0, 15> RiyaNaechsterFrame;

void ResetFrameSending() {
    for (long o = 0; o <= 15; ++o) {
        AusgabeInaktiv(o) = false;
        LeerDurchlaeufe(o) = 0;
        AusgabeOptimiert(o) = false;
        RiyaNaechsterFrame(o) = 0;
    }
}

// Bytes 2 to 4 carry the rate with the low byte first: 30000 is 0x7530, so they become 0x30, 0x75
// and 0x00.
void MLParameterBlock(int32_t PunkteProSekunde, uint8_t (&Block)[7]) {
    // The six hex digits of the rate, as the driver reads them: the low 24 bits.
    const uint32_t v = static_cast<uint32_t>(PunkteProSekunde) & 0xFFFFFF;
    Block[0] = 7;
    Block[1] = 0;
    Block[2] = static_cast<uint8_t>(v & 0xFF);
    Block[3] = static_cast<uint8_t>((v >> 8) & 0xFF);
    Block[4] = static_cast<uint8_t>((v >> 16) & 0xFF);
    Block[5] = 0;
    Block[6] = 0;
}

namespace {

// Where a family keeps its R, G, B and I channel values (offset and width in bytes) and
// how long a record is.
struct Kanaele {
    int offset[4];
    int breite;
};

// Shifts one channel of records 0 … n by d points: d > 0 earlier, d < 0 later.
void KanalVerschieben(GeraetePunktPuffer& puffer, long n, int offset, int breite, int d) {
    if (d == 0 || n < 0) return;
    const std::size_t satz = puffer.SatzGroesse();
    uint8_t* basis = puffer.SatzUngeprueft(0) + offset;
    auto kopiere = [&](long ziel, long quelle) {
        uint8_t* z = basis + static_cast<std::size_t>(ziel) * satz;
        const uint8_t* q = basis + static_cast<std::size_t>(quelle) * satz;
        for (int b = 0; b < breite; ++b) z[b] = q[b];
    };
    // The copy direction depends on the sign: the source must be read before it is overwritten.
    // Run the other way round, the first values would be copied on through the whole frame.
    if (d > 0) {
        for (long p = 0; p <= n - d; ++p) kopiere(p, p + d);
    } else {
        const long a = -d;
        for (long p = n; p >= a; --p) kopiere(p, p - a);
    }
}

// The colour delay of output w on a family buffer holding points 0 … n.
void Farbverzoegerung(GeraetePunktPuffer& puffer, long n, const Kanaele& k, long w) {
    if (n > puffer.UBound()) n = puffer.UBound();
    const int d[3] = {Blankshift(w, 0), Blankshift(w, 1), Blankshift(w, 2)};
    // Intensity follows the colour with the largest shift by amount, sign included; on a tie the
    // first one wins. Shifts of 2, -5 and 5 give -5.
    int di = 0;
    for (int c : d)
        if (std::abs(c) > std::abs(di)) di = c;
    for (int c = 0; c < 3; ++c) KanalVerschieben(puffer, n, k.offset[c], k.breite, d[c]);
    KanalVerschieben(puffer, n, k.offset[3], k.breite, di);
}

// Each layout must match the records its buffer is filled with. Idn buffers are shifted with kML
// and Helios buffers with kAudio.
constexpr Kanaele kTivra{{5, 7, 9, 15}, 1};
constexpr Kanaele kZellforn{{5, 7, 9, 11}, 1};
constexpr Kanaele kJm{{8, 10, 12, 14}, 2};
constexpr Kanaele kML{{6, 7, 8, 12}, 1};
constexpr Kanaele kRiya{{4, 5, 6, 7}, 1};
constexpr Kanaele kAudio{{4, 6, 8, 10}, 2};

// Records 0 … letzter as the driver receives them.
std::span<const uint8_t> Frame(const GeraetePunktPuffer& puffer, long letzter) {
    const auto bytes = puffer.Bytes();
    // letzter is an index, hence the + 1. The result is a view into the family buffer, not a copy,
    // so the buffer must stay unchanged until the driver call returns.
    std::size_t laenge = static_cast<std::size_t>(letzter + 1) * puffer.SatzGroesse();
    if (laenge > bytes.size()) laenge = bytes.size();
    return bytes.first(laenge);
}

} // namespace

// Picks buffer, last point index and layout by device kind. The shift happens in place, so a
// second call on the same points would delay the colours twice. Kinds without a buffer here are
// ignored.
void Farbverzoegerung(int16_t Art, long Ausgabe) {
    switch (Art) {
    case DeviceKind::Tivra: Farbverzoegerung(TivraPunkte, TivraPunktzahl, kTivra, Ausgabe); break;
    case DeviceKind::Zellforn: Farbverzoegerung(ZellfornPunkte, ZellfornPunktzahl, kZellforn, Ausgabe); break;
    case DeviceKind::JmLaser: Farbverzoegerung(JmLaserPunkte, JmLaserPunktzahl, kJm, Ausgabe); break;
    case DeviceKind::Riya: Farbverzoegerung(RiyaPunkte, RiyaPunktzahl, kRiya, Ausgabe); break;
    case DeviceKind::MLDriver: Farbverzoegerung(MLDriverPunkte, MLDriverPunktzahl, kML, Ausgabe); break;
    case DeviceKind::Idn: Farbverzoegerung(IDNPunkte, IDNPunktzahl, kML, Ausgabe); break;
    case DeviceKind::EzAudDac: Farbverzoegerung(EzAudDacPunkte, EzAudDacPunktzahl, kAudio, Ausgabe); break;
    case DeviceKind::Helios: Farbverzoegerung(HeliosPunkte, HeliosPunktzahl, kAudio, Ausgabe); break;
    default: break;
    }
}

// An empty output still takes part for 30 passes, while the counter climbs to 30, and is dropped
// on the 31st. A single pass with points, or a running colour correction test, resets the counter.
// An output without a device is inactive from the start.
void Leerregel(long o) {
    AusgabeInaktiv(o) = ausgabe::Art(o) == DeviceKind::NoDevice;
    if (OutputPointCount(o) != 0 || FarbkorrekturTestAktiv) {
        LeerDurchlaeufe(o) = 0;
    } else if (LeerDurchlaeufe(o) < 30) {
        LeerDurchlaeufe(o) = static_cast<int16_t>(LeerDurchlaeufe(o) + 1);
    } else {
        AusgabeInaktiv(o) = true;
    }
    rt::DoEvents();
    // Asked again rather than remembered, since handlers run by DoEvents may have changed the
    // count. It comes after the counting, so points added here do not make an empty output look
    // busy in this call.
    if (OutputPointCount(o) == 0) {
        int16_t ausgabe = static_cast<int16_t>(o);
        frmHaupt.SetzeMindestPunktzahl(ausgabe);
    }
}

// Must run before the first AusgabeSenden of a pass; otherwise outputs marked in the pass before
// would be skipped.
void SendeStufeBeginnen() {
    for (long o = 0; o <= 15; ++o) AusgabeOptimiert(o) = false;
}

// Converts output o together with later outputs on its device, then delays the colours and offers
// the frame to the driver. Expects Leerregel to have settled AusgabeInaktiv beforehand and the
// outputs to be called in ascending order.
void AusgabeSenden(long o) {
    FrmHaupt& h = frmHaupt;
    PunktzahlenZuruecksetzen();
    if (AusgabeInaktiv(o) || AusgabeOptimiert(o)) return;

    // Conversion group: every later active output on the same device appends to its frame.
    int16_t ausgabe = static_cast<int16_t>(o);
    AktuellerAusgabeWeg = ausgabe;
    h.optimiceAusgabe(ausgabe);
    AusgabeOptimiert(o) = true;
    // Looking only at later outputs is enough: an active earlier one on this device would already
    // have taken o into its frame. With outputs 1 and 4 on one device, the call for 1 converts
    // both and the call for 4 returns at once.
    for (long o2 = o + 1; o2 <= 15; ++o2) {
        if (OutputDevice(o2) != OutputDevice(o) || AusgabeInaktiv(o2)) continue;
        int16_t zweite = static_cast<int16_t>(o2);
        AktuellerAusgabeWeg = zweite;
        h.optimiceAusgabe(zweite);
        AusgabeOptimiert(o2) = true;
    }
    if (h.Simulation) return;

    // The last output converted stands for the whole group: its rate, colour delay, TTL request
    // and empty counter apply to the shared frame.
    const long w = AktuellerAusgabeWeg;
    const int16_t dev = OutputDevice(w);
    const int32_t handle = Devices(dev).Handle;
    const int32_t pps = PPS(w);
    auto& Result = h.Result;
    auto& TtlWunsch = h.TtlWunsch;
    auto& TtlGesendet = h.TtlGesendet;
    auto& xtime = h.xtime;

    // TTL goes out only on a change, and the request falls back to 0 afterwards, so it has to be
    // made again for each pass. A request of 5 is sent once; the first pass without it sends 0.
    auto ttlSchritt = [&](auto&& senden) {
        if (TtlWunsch(w) != TtlGesendet(w)) {
            senden(TtlWunsch(w));
            TtlGesendet(w) = TtlWunsch(w);
        }
        TtlWunsch(w) = 0;
    };
    // Once an empty frame has been sent, the counter jumps to 30, so the next empty pass already
    // switches the output off.
    auto leerNachSenden = [&] {
        if (LeerDurchlaeufe(w) > 0) LeerDurchlaeufe(w) = 30;
    };
    // Takes back the step Leerregel has just counted: 5 became 6 and returns to 5. A busy device
    // thus cannot use up the empty passes before it has received an empty frame.
    auto nichtBereit = [&] {
        if (frmBlack.picKontrolle.Visible()) frmBlack.MarkiereStatus(dev, false);
        if (LeerDurchlaeufe(w) > 0) LeerDurchlaeufe(w) = static_cast<int16_t>(LeerDurchlaeufe(w) - 1);
    };
    auto bereit = [&] {
        if (frmBlack.picKontrolle.Visible()) frmBlack.MarkiereStatus(dev, true);
    };

    switch (ausgabe::Art(w)) {
    case DeviceKind::Tivra: {
        // The Punktzahl variables hold the index of the last point, so n >= 0 means there is
        // something to send and the count is n + 1.
        const long n = TivraPunktzahl;
        Farbverzoegerung(TivraPunkte, n, kTivra, w);
        if (!ausgabe::Laeuft()) break;
        ttlSchritt([&](int32_t v) { Result = dac::tivra::Tivra_SetTTL(handle, v); });
        int32_t warte = 0, fertig = 0;
        Result = dac::tivra::Tivra_WaitForBuffer(handle, 0, warte, fertig);
        if (fertig == 1) {
            bereit();
            // Asked again directly before sending, so that output stopped in the meantime keeps
            // the frame back.
            if (ausgabe::Laeuft() && n >= 0)
                Result = dac::tivra::Tivra_SendFrame(handle, Frame(TivraPunkte, n), n + 1, pps, 0, 0);
            leerNachSenden();
        } else {
            nichtBereit();
        }
        break;
    }
    case DeviceKind::Zellforn: {
        const long n = ZellfornPunktzahl;
        Farbverzoegerung(ZellfornPunkte, n, kZellforn, w);
        if (!ausgabe::Laeuft()) break;
        // The network library has no TTL call: the request is dropped, never sent to
        // another family's call.
        TtlWunsch(w) = 0;
        int32_t belegt = 0, fertig = 0;
        Result = dac::zf::ZF_Get_Buffer_Status(handle, 0, &belegt, &fertig);
        if (fertig == 1) {
            bereit();
            if (ausgabe::Laeuft() && n >= 0) {
                // Fitting may change the last index, so both the span and the count must use m,
                // not n.
                const long m = ZellfornFrameEinpassen(n, dev);
                Result = dac::zf::ZF_Send_Frame(handle, Frame(ZellfornPunkte, m), m + 1, pps);
            }
            leerNachSenden();
        } else {
            nichtBereit();
        }
        break;
    }
    case DeviceKind::JmLaser: {
        const long n = JmLaserPunktzahl;
        Farbverzoegerung(JmLaserPunkte, n, kJm, w);
        if (!ausgabe::Laeuft()) break;
        ttlSchritt([&](int32_t v) { Result = dac::jmlaser::EasyLaseWriteTTL(handle, v); });
        if (dac::jmlaser::jmLaserIsDeviceReady(handle) == 1) {
            bereit();
            if (ausgabe::Laeuft() && n >= 0)
                Result = dac::jmlaser::jmLaserWriteFrame(handle, Frame(JmLaserPunkte, n), static_cast<int32_t>(n),
                                                         pps, 0);
            leerNachSenden();
        } else {
            nichtBereit();
        }
        break;
    }
    case DeviceKind::Riya: {
        const long n = RiyaPunktzahl;
        Farbverzoegerung(RiyaPunkte, n, kRiya, w);
        if (!ausgabe::Laeuft()) break;
        if (pps <= 0) break;  // a rate of 0 from a settings file has no point period
        // The point period is counted in units of 30 ns and rounded to the nearest: 30000 points
        // per second give 1111.
        const auto periode = static_cast<int32_t>(std::floor(1.0 / (pps * 3e-8) + 0.5));
        xtime.Halt();
        // This branch asks no device status but goes by the clock. Leaving here keeps the TTL
        // request for a later pass.
        if (!(xtime.RunTime() > RiyaNaechsterFrame(w))) break;
        const auto geraet = static_cast<uint8_t>(handle & 0xFF);
        ttlSchritt([&](int32_t v) { Result = dac::riya::RiSetTTL(geraet, static_cast<int16_t>(v)); });
        rt::DoEvents();
        if (ausgabe::Laeuft() && n >= 0)
            Result = dac::riya::RiSetShowCadr(geraet, Frame(RiyaPunkte, n), static_cast<int32_t>(n), periode, 0);
        xtime.Halt();
        // The next frame is due when this one has played out: n = 600 at 30000 points per second
        // adds 20 ms to the current run time.
        RiyaNaechsterFrame(w) = static_cast<double>(n) * (1000.0 / pps) + xtime.RunTime();
        break;
    }
    case DeviceKind::EzAudDac:
    case DeviceKind::Helios: {
        const bool helios = ausgabe::Art(w) == DeviceKind::Helios;
        GeraetePunktPuffer& puffer = helios ? HeliosPunkte : EzAudDacPunkte;
        const long n = helios ? HeliosPunktzahl : EzAudDacPunktzahl;
        const int16_t status =
            helios ? dac::helios::EzAudDacGetStatus(handle) : dac::ezauddac::EzAudDacGetStatus(handle);
        Result = status;
        if (status != 1) break;
        // Here the delay is applied only after the status allows a frame, which saves the work for
        // a busy device.
        Farbverzoegerung(puffer, n, kAudio, w);
        if (!ausgabe::Laeuft() || n < 0) break;
        const auto frame = Frame(puffer, n);
        const auto bytes = static_cast<int32_t>(n * 16);
        Result = helios ? dac::helios::EzAudDacWriteFrame(handle, frame, bytes, pps)
                        : dac::ezauddac::EzAudDacWriteFrame(handle, frame, bytes, pps);
        break;
    }
    case DeviceKind::MLDriver:
    case DeviceKind::Idn: {
        const bool idn = ausgabe::Art(w) == DeviceKind::Idn;
        GeraetePunktPuffer& puffer = idn ? IDNPunkte : MLDriverPunkte;
        const long n = idn ? IDNPunktzahl : MLDriverPunktzahl;
        Farbverzoegerung(puffer, n, kML, w);
        uint8_t block[7];
        // The rate goes to the driver ahead of each frame, so a changed PPS takes effect with the
        // next one.
        MLParameterBlock(pps, block);
        if (ausgabe::Laeuft())
            Result = idn ? dac::idn::MLParams(IDNTreiberNr, handle, block)
                         : dac::mldriver::MLParams(MLTreiberNr, handle, block);
        if (ausgabe::Laeuft() && n >= 0) {
            const auto frame = Frame(puffer, n);
            Result = idn ? dac::idn::MLDraw(IDNTreiberNr, handle, frame, static_cast<int32_t>(n + 1))
                         : dac::mldriver::MLDraw(MLTreiberNr, handle, frame, static_cast<int32_t>(n + 1));
        }
        break;
    }
    default: break;  // no device or the virtual one: nothing is sent
    }
}

// Runs the shared send stage with a plain step runner: it has no trap, so an error leaves through
// the caller, and it reports true after each step.
void FrmHaupt::FramesSenden() {
    SendeStufe([](auto&& schritt) {
        schritt();
        return true;
    });
}
