// The device conversion of a whole frame: the steps of frmHaupt.DeviceAuswahl for many points
// of one output, with the settings read once, the point in locals from start to end and the
// family's record written in the same loop. Only what the point-by-point procedure leaves
// behind (records, counters, the blanking cycle, the work variables after the last point) is
// stored. A point that would show a message, hit a trap or grow a buffer goes through
// DeviceAuswahl itself, so messages, traps and growth stay exactly as they are there.
#include "editor/output/DeviceConversion.h"

#include "editor/library/IldaGlobals.h"
#include "editor/live/LiveValues.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/options/frmFarbkorektur.h"
#include "editor/output/ColourCurves.h"
#include "editor/output/DeviceConversionSteps.h"
#include "editor/output/DevicePointBuffers.h"
#include "editor/output/DeviceTable.h"
#include "editor/shell/frmHaupt.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <cmath>
#include <utility>

namespace {

using namespace umrechnung;

// What the conversion of one output reads, taken once per frame and again after every point
// that went the point-by-point way (its message box lets other handlers run).
struct Einstellungen {
    long o = 0;
    bool zeige = false;  // visible blanking
    bool tauschen = false, spiegelnX = false, spiegelnY = false;
    bool ecken = false;
    double ulx = 0, urx = 0, orx = 0, olx = 0, uly = 0, ury = 0, ory = 0, oly = 0;
    bool zonen = false;  // a zone is active and the colour wizard is not driving the laser
    double h0 = 1, h1 = 1, breite = 0;
    bool strahl = false;  // beam brightness applies (not while the colour wizard drives)
    double beam = 1;
    double master = 1;
    const uint8_t* kurveR = nullptr;  // curve entry 0 of the output; entries `schritt` apart
    const uint8_t* kurveG = nullptr;
    const uint8_t* kurveB = nullptr;
    std::size_t schritt = 0;
};

// The curve of output o as a pointer to entry 0 with the stride of its entries, or nullptr
// when the table does not hold entries 0 … 255 of o (the lookup would fail with error 9).
const uint8_t* Kurve(const vb::VBArray2<uint8_t>& k, long o, std::size_t& schritt) {
    if (!k.IsDimensioned()) return nullptr;
    if (o < k.LBound(1) || o > k.UBound(1) || k.LBound(2) > 0 || k.UBound(2) < 255) return nullptr;
    schritt = k.Count(1);
    return k.data() + static_cast<std::size_t>(o - k.LBound(1)) + static_cast<std::size_t>(-k.LBound(2)) * schritt;
}

// False when the curves cannot serve the frame path.
bool Lesen(long o, Einstellungen& e) {
    e.o = o;
    e.zeige = ZeigeGeblankteLinien(o);
    const ProjektorGeometrie& g = Geometriekorrektur(o);
    e.tauschen = g.SwapXY == 1;
    e.spiegelnX = g.SpiegelnX != 0;
    e.spiegelnY = g.SpiegelnY != 0;
    const EckVerschiebung& v = VerzerrungsVerschiebung(o);
    e.ecken = (v.UL_x | v.UL_y | v.UR_x | v.UR_y | v.OR_x | v.OR_y | v.OL_x | v.OL_y) != 0;
    e.ulx = v.UL_x, e.urx = v.UR_x, e.orx = v.OR_x, e.olx = v.OL_x;
    e.uly = v.UL_y, e.ury = v.UR_y, e.ory = v.OR_y, e.oly = v.OL_y;
    e.strahl = !FarbkorrekturTestAktiv;
    e.h0 = AudienceHelligkeit0(o);
    e.h1 = AudienceHelligkeit1(o);
    e.zonen = e.strahl && (e.h0 < 1 || e.h1 < 1);
    e.breite = UebergangsBreite(o);
    e.beam = e.strahl ? BeamHelligkeit(o) : 1.0;
    e.master = kMaster.f[Masterhelligkeit];
    std::size_t sr = 0, sg = 0, sb = 0;
    e.kurveR = Kurve(KennlinieR, o, sr);
    e.kurveG = Kurve(KennlinieG, o, sg);
    e.kurveB = Kurve(KennlinieB, o, sb);
    if (!e.kurveR || !e.kurveG || !e.kurveB || sr != sg || sr != sb) return false;
    e.schritt = sr;
    return true;
}

// ---- records ------------------------------------------------------------------------------
// Each family's record of a converted point: X and Y whole within 0 … 65535, R, G and B curve
// values 0 … 255, I as it came (whole or not). Written as few wide stores; false, with nothing
// written, when I does not fit the record (the writer's own path then reports it).
static_assert(std::endian::native == std::endian::little, "the records are composed as little-endian words");

inline void Speichern64(uint8_t* s, uint64_t w) { std::memcpy(s, &w, 8); }
inline void Speichern32(uint8_t* s, uint32_t w) { std::memcpy(s, &w, 4); }
inline void Speichern16(uint8_t* s, uint32_t w) {
    const auto v = static_cast<uint16_t>(w);
    std::memcpy(s, &v, 2);
}
// A byte as both bytes of a 16-bit channel.
inline uint64_t Doppelt(uint32_t b) { return b * 0x101u; }
// I rounded as a byte, or false.
inline bool IByte(double i, uint64_t& ii) {
    const int64_t r = GanzeZahl(i);
    ii = static_cast<uint64_t>(r);
    return ii <= 255;
}

struct Tivra {  // kind 2, 18 bytes; bytes 10 … 13 are never written
    static constexpr std::size_t kGroesse = 18;
    static bool Satz(uint8_t* s, uint32_t x, uint32_t y, uint32_t r, uint32_t g, uint32_t b, double i) {
        uint64_t ii;
        if (!IByte(i, ii)) return false;
        Speichern64(s, x | uint64_t{y} << 16 | Doppelt(r) << 32 | Doppelt(g) << 48);
        Speichern16(s + 8, static_cast<uint32_t>(Doppelt(b)));
        Speichern32(s + 14, static_cast<uint32_t>(Doppelt(static_cast<uint32_t>(ii))));
        return true;
    }
};
struct Zellforn {  // kind 7, 20 bytes; bytes 12 … 19 are never written
    static constexpr std::size_t kGroesse = 20;
    static bool Satz(uint8_t* s, uint32_t x, uint32_t y, uint32_t r, uint32_t g, uint32_t b, double i) {
        uint64_t ii;
        if (!IByte(i, ii)) return false;
        Speichern64(s, x | uint64_t{y} << 16 | Doppelt(r) << 32 | Doppelt(g) << 48);
        Speichern32(s + 8, static_cast<uint32_t>(Doppelt(b) | Doppelt(static_cast<uint32_t>(ii)) << 16));
        return true;
    }
};
struct JmLaser {  // kind 3, 24 bytes: (v - 32767) × 65535 in 32 bits, colours × 256 in 16 bits
    static constexpr std::size_t kGroesse = 24;
    static bool Satz(uint8_t* s, uint32_t x, uint32_t y, uint32_t r, uint32_t g, uint32_t b, double i) {
        const int64_t ii = GanzeZahl(i * 256);
        if (ii != static_cast<int32_t>(ii)) return false;
        // Whole X within 0 … 65535: the product is exact and fits 32 bits.
        const auto xl = static_cast<uint32_t>((static_cast<int64_t>(x) - 32767) * 65535);
        const auto yl = static_cast<uint32_t>((static_cast<int64_t>(y) - 32767) * 65535);
        Speichern64(s, xl | uint64_t{yl} << 32);
        Speichern64(s + 8, uint64_t{r << 8} | uint64_t{g << 8} << 16 | uint64_t{b << 8} << 32 |
                               uint64_t{static_cast<uint16_t>(ii)} << 48);
        Speichern64(s + 16, 0);
        return true;
    }
};
struct ZwoelfBit {  // kinds 4 and 9, 15 bytes: 12-bit X, Y; R, G, B at 6 … 8; I at 12
    static constexpr std::size_t kGroesse = 15;
    static bool Satz(uint8_t* s, uint32_t x, uint32_t y, uint32_t r, uint32_t g, uint32_t b, double i) {
        uint64_t ii;
        if (!IByte(i, ii)) return false;
        Speichern64(s, (x >> 4) | uint64_t{y >> 4} << 16 | uint64_t{r} << 48 | uint64_t{g} << 56);
        Speichern64(s + 7, g | uint64_t{b} << 8 | ii << 40);  // bytes 7 … 14
        return true;
    }
};
struct Riya {  // kind 6, 8 bytes: 12-bit X, Y, then R, G, B, I
    static constexpr std::size_t kGroesse = 8;
    static bool Satz(uint8_t* s, uint32_t x, uint32_t y, uint32_t r, uint32_t g, uint32_t b, double i) {
        uint64_t ii;
        if (!IByte(i, ii)) return false;
        Speichern64(s, (x >> 4) | uint64_t{y >> 4} << 16 | uint64_t{r} << 32 | uint64_t{g} << 40 |
                           uint64_t{b} << 48 | ii << 56);
        return true;
    }
};
// (v - 127.5) × 255 rounded, for every colour value.
struct ZentrierteFarben {
    uint16_t w[256];
    constexpr ZentrierteFarben() : w{} {
        // (v - 127.5) × 255 is 255 v - 32512.5: halves to even give 255 v - 32512 when v is
        // even, 255 v - 32513 when odd.
        for (int v = 0; v < 256; ++v) w[v] = static_cast<uint16_t>(255 * v - 32512 - (v & 1));
    }
};
inline constexpr ZentrierteFarben kZentriert{};
struct Zentriert {  // kinds 5 and 8, 16 bytes: centred X, Y, then (v - 127.5) × 255, signed 16 bits
    static constexpr std::size_t kGroesse = 16;
    static bool Satz(uint8_t* s, uint32_t x, uint32_t y, uint32_t r, uint32_t g, uint32_t b, double i) {
        const int64_t ii = GanzeZahl((i - 127.5) * 255);
        if (ii != static_cast<int16_t>(ii)) return false;
        // -32768 becomes -32767.
        const auto xc = static_cast<uint16_t>(std::max<int32_t>(static_cast<int32_t>(x) - 32768, -32767));
        const auto yc = static_cast<uint16_t>(std::max<int32_t>(static_cast<int32_t>(y) - 32768, -32767));
        Speichern64(s, xc | uint64_t{yc} << 16 | uint64_t{kZentriert.w[r]} << 32 | uint64_t{kZentriert.w[g]} << 48);
        Speichern64(s + 8, kZentriert.w[b] | uint64_t{static_cast<uint16_t>(ii)} << 16);
        return true;
    }
};
struct OhneSchreiber {  // kinds 0, 1 and unknown: converted, not written
    static constexpr std::size_t kGroesse = 0;
    static bool Satz(uint8_t*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, double) { return true; }
};

// One family's buffer as the frame path writes it.
struct Ziel {
    GeraetePunktPuffer* puffer = nullptr;  // nullptr: the kind has no writer
    int32_t* zaehler = nullptr;
    bool zentriert = false;  // the writer centres X and Y in the work variables
};

// The highest record index the frame path may write without the growth or the error of the
// writer's own path: within the buffer and not past MaxPunktzahl.
int64_t Grenze(const FrmHaupt& f, const GeraetePunktPuffer& puffer) {
    const long ub = puffer.UBound();
    const double m = f.MaxPunktzahl;
    if (m >= ub) return ub;
    if (m >= -1) return static_cast<int64_t>(std::floor(m));
    return -2;  // also for a NaN: every point takes the writer's own path
}

// ---- conversion -----------------------------------------------------------------------------
// One point converted: X and Y rounded and clamped, the curve values of R, G and B, and I.
struct Umgerechnet {
    uint32_t x, y;  // 0 … 65535
    uint32_t r, g, b;
    double i;
};

// v held within lo … hi, a NaN giving lo. Written so that it compiles to one max and one min
// instruction, without branches.
inline double Klemmen(double v, double lo, double hi) {
    const double t = v > lo ? v : lo;
    return t < hi ? t : hi;
}
// Begrenzt as a whole number: clamping before rounding gives the same, since the bounds are
// whole (a value past one rounds to it or beyond).
inline uint32_t BegrenztGanz(double v) { return static_cast<uint32_t>(GanzeZahl(Klemmen(v, 0, 65535))); }
// KurvenIndex the same way.
inline std::size_t KurvenIndexGanz(double v) { return static_cast<std::size_t>(GanzeZahl(Klemmen(v, 0, 255))); }

// Steps 1 to 8 of DeviceAuswahl for one point, in the same arithmetic. kEinfach: no visible
// blanking, corner offsets or zones on this output (their code is left out). False when the
// point must go the point-by-point way (a zone factor below 0 asks for a message). With
// `xd`, `yd` the clamped X and Y are also given as the Doubles DeviceAuswahl leaves.
template <bool kEinfach>
inline bool Umrechnen(const Einstellungen& e, const GeraetePunkt& p, int16_t& blank, Umgerechnet& u,
                      double* xd = nullptr, double* yd = nullptr) {
    double X = p.X, Y = p.Y, R = p.R, G = p.G, B = p.B, I = p.I;
    if constexpr (!kEinfach) {
        if (I == 0 && e.zeige) umrechnung::GeblanktZeigen(blank, R, G, B, I);
    }
    if (e.tauschen) std::swap(X, Y);
    if constexpr (!kEinfach) {
        if (e.ecken) {
            const int32_t dx = AlsLong(Blend(X, Y, e.ulx, e.urx, e.orx, e.olx));
            const int32_t dy = AlsLong(Blend(X, Y, e.uly, e.ury, e.ory, e.oly));
            X += dx;
            Y += dy;
        }
    }
    if (e.spiegelnX) X = (X - 32767) * -1 + 32767;
    if (e.spiegelnY) Y = (Y - 32767) * -1 + 32767;
    if (xd) {
        *xd = Begrenzt(X);
        *yd = Begrenzt(Y);
    }
    u.x = BegrenztGanz(X);
    u.y = BegrenztGanz(Y);
    if constexpr (!kEinfach) {
        if (e.zonen) {
            // The clamped X less 32767 (a clamped -0 gives the same).
            const double xs = static_cast<double>(u.x) - 32767, ys = static_cast<double>(u.y) - 32767;
            double faktor = 0;
            if (e.h0 < 1 && ZonenRechnung(AudienceZone0, e.o, e.breite, e.h0, xs, ys, faktor)) {
                if (faktor < 0) return false;
                R -= R * faktor;
                G -= G * faktor;
                B -= B * faktor;
            }
            if (e.h1 < 1 && ZonenRechnung(AudienceZone1, e.o, e.breite, e.h1, xs, ys, faktor)) {
                if (faktor < 0) return false;
                R -= R * faktor;
                G -= G * faktor;
                B -= B * faktor;
            }
        }
    }
    // e.beam is 1 while the beam brightness does not apply: the product is exact.
    R *= e.beam;
    G *= e.beam;
    B *= e.beam;
    R *= e.master;
    G *= e.master;
    B *= e.master;
    u.r = e.kurveR[KurvenIndexGanz(R) * e.schritt];
    u.g = e.kurveG[KurvenIndexGanz(G) * e.schritt];
    u.b = e.kurveB[KurvenIndexGanz(B) * e.schritt];
    u.i = I;
    return true;
}

// The same bits in all six values. X first: it differs for every point but dwell points.
inline bool Gleich(const GeraetePunkt& a, const GeraetePunkt& b) {
    auto bits = [](double v) { return std::bit_cast<uint64_t>(v); };
    return bits(a.X) == bits(b.X) && bits(a.Y) == bits(b.Y) && bits(a.R) == bits(b.R) && bits(a.G) == bits(b.G) &&
           bits(a.B) == bits(b.B) && bits(a.I) == bits(b.I);
}

// The frame path for points k … n − 1 of one family. Returns the index of the first point
// it did not convert: n, or a point that must go the point-by-point way.
template <class Familie, bool kEinfach>
std::size_t Lauf(FrmHaupt& f, const Einstellungen& einstellungen, const Ziel& ziel, const GeraetePunkt* p,
                 std::size_t k, std::size_t n) {
    // A copy the record stores cannot alias: the settings stay in registers.
    const Einstellungen e = einstellungen;
    constexpr bool kSchreibt = Familie::kGroesse != 0;
    int16_t blank = f.BlankCounter;
    int16_t blankVorLetztem = blank;
    int64_t z = kSchreibt ? *ziel.zaehler : 0;
    const int64_t grenze = kSchreibt ? Grenze(f, *ziel.puffer) : 0;
    uint8_t* const basis = kSchreibt ? ziel.puffer->SatzUngeprueft(0) : nullptr;
    const std::size_t anfang = k;

    // One record: false when the point must take the writer's own path (growth, or a value
    // that does not fit).
    auto schreiben = [&](const Umgerechnet& u) {
        if constexpr (kSchreibt) {
            if (z + 1 > grenze) return false;
            if (!Familie::Satz(basis + static_cast<std::size_t>(z + 1) * Familie::kGroesse, u.x, u.y, u.r, u.g, u.b,
                               u.i))
                return false;
            ++z;
        }
        return true;
    };
    for (; k < n; ++k) {
        int16_t b = blank;
        Umgerechnet u;
        if (!Umrechnen<kEinfach>(e, p[k], b, u) || !schreiben(u)) break;
        blankVorLetztem = blank;
        blank = b;
        if constexpr (kEinfach) {
            // Dwell points repeat their predecessor bit for bit; without visible blanking
            // (the conversion's only state) they convert to the same record.
            bool halt = false;
            while (k + 1 < n && Gleich(p[k + 1], p[k])) {
                if (!schreiben(u)) {
                    halt = true;
                    break;
                }
                ++k;
            }
            if (halt) {
                ++k;  // the repeat that must take the writer's own path
                break;
            }
        }
    }

    f.BlankCounter = blank;
    if constexpr (kSchreibt) *ziel.zaehler = static_cast<int32_t>(z);
    if (k > anfang) {
        // The work variables as the last point left them: converted once more from its
        // blanking state (the conversion has no other state).
        Umgerechnet u;
        double x = 0, y = 0;
        Umrechnen<kEinfach>(e, p[k - 1], blankVorLetztem, u, &x, &y);
        if (ziel.zentriert) {
            x = std::max(x - 32768, -32767.0);
            y = std::max(y - 32768, -32767.0);
        }
        f.Xdata = x;
        f.Ydata = y;
        f.Rdata = u.r;
        f.Gdata = u.g;
        f.Bdata = u.b;
        f.Idata = u.i;
    }
    return k;
}

using LaufFn = std::size_t (*)(FrmHaupt&, const Einstellungen&, const Ziel&, const GeraetePunkt*, std::size_t,
                               std::size_t);

template <class Familie>
LaufFn Waehlen(const Einstellungen& e) {
    return e.zeige || e.ecken || e.zonen ? &Lauf<Familie, false> : &Lauf<Familie, true>;
}

// The frame path of the output's device kind, or nullptr when the point-by-point way must
// serve the frame (simulation, ILDA export, a binding to a missing device entry, a buffer of
// another record size).
LaufFn LaufDerArt(const Einstellungen& e, Ziel& ziel) {
    const long o = e.o;
    if (frmHaupt.Simulation || IldaShowExportAktiv) return nullptr;
    if (o < OutputDevice.LBound() || o > OutputDevice.UBound()) return nullptr;
    const long d = OutputDevice(o);
    if (d < Devices.LBound() || d > Devices.UBound()) return nullptr;
    auto mit = [&]<class Familie>(GeraetePunktPuffer& puffer, int32_t& zaehler, Familie, bool zentriert) -> LaufFn {
        if (puffer.SatzGroesse() != Familie::kGroesse) return nullptr;
        ziel = {&puffer, &zaehler, zentriert};
        return Waehlen<Familie>(e);
    };
    switch (Devices(d).Kind) {
    case DeviceKind::Tivra: return mit(TivraPunkte, TivraPunktzahl, Tivra{}, false);
    case DeviceKind::JmLaser: return mit(JmLaserPunkte, JmLaserPunktzahl, JmLaser{}, false);
    case DeviceKind::MLDriver: return mit(MLDriverPunkte, MLDriverPunktzahl, ZwoelfBit{}, false);
    case DeviceKind::EzAudDac: return mit(EzAudDacPunkte, EzAudDacPunktzahl, Zentriert{}, true);
    case DeviceKind::Riya: return mit(RiyaPunkte, RiyaPunktzahl, Riya{}, false);
    case DeviceKind::Zellforn: return mit(ZellfornPunkte, ZellfornPunktzahl, Zellforn{}, false);
    case DeviceKind::Helios: return mit(HeliosPunkte, HeliosPunktzahl, Zentriert{}, true);
    case DeviceKind::Idn: return mit(IDNPunkte, IDNPunktzahl, ZwoelfBit{}, false);
    default: ziel = {}; return Waehlen<OhneSchreiber>(e);
    }
}

void EinzelnUmrechnen(const GeraetePunkt& p) {
    frmHaupt.Xdata = p.X;
    frmHaupt.Ydata = p.Y;
    frmHaupt.Rdata = p.R;
    frmHaupt.Gdata = p.G;
    frmHaupt.Bdata = p.B;
    frmHaupt.Idata = p.I;
    frmHaupt.DeviceAuswahl();
}

} // namespace

void DeviceAuswahlBlock(const GeraetePunkt* punkte, std::size_t anzahl) {
    const long o = AktuellerAusgabeWeg;
    if (o < 0 || o > kLetzterAusgabeWeg) return;  // no output: nothing to convert
    FrmHaupt& f = frmHaupt;
    std::size_t k = 0;
    while (k < anzahl) {
        // Taken again after each point of the point-by-point way: its message box may have
        // let a handler change a setting, a binding or a buffer.
        Einstellungen e;
        Ziel ziel;
        const LaufFn lauf = Lesen(o, e) ? LaufDerArt(e, ziel) : nullptr;
        if (!lauf) break;
        k = lauf(f, e, ziel, punkte, k, anzahl);
        if (k < anzahl) EinzelnUmrechnen(punkte[k++]);
    }
    // The simulation, the export and broken bindings: point by point.
    while (k < anzahl) EinzelnUmrechnen(punkte[k++]);
}
