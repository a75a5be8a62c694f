// The writers of the output pipeline's last stage: each appends the point in frmHaupt.Xdata
// … Idata to its family's buffer, field by field in the byte layout the family's driver
// reads (multi-byte values little-endian).
//
// They run once per output point of every pass, so the common path allocates nothing and
// builds no error trap: a field is checked inline, and only a value that does not fit goes
// to the trap, whose OK goes on with the next field (the failed field keeps its byte) and
// whose Cancel leaves the writer.
#include "editor/effects/SimulationView.h"
#include "editor/library/IldaGlobals.h"
#include "editor/output/DevicePointBuffers.h"
#include "editor/output/GanzeZahl.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/vb/VbError.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace {

// Rounds half to even in the default rounding mode, without a library call: adding and
// taking away 1.5 × 2^52 leaves the nearest whole number for magnitudes below 2^51; larger
// values are whole already (and fit no field). NaN stays NaN and fails every range check.
inline double Runde(double v) {
    constexpr double kSchieber = 6755399441055744.0;
    if (std::fabs(v) < 2251799813685248.0) return (v + kSchieber) - kSchieber;
    return v;
}

inline bool IstLong(double r) { return r >= -2147483648.0 && r <= 2147483647.0; }

// One writer's statements. Every method is one statement of the writer: it writes its
// field, or reports the error through the writer's trap and tells whether to go on.
class Felder {
public:
    explicit Felder(const char* prozedur) : prozedur_(prozedur) {}

    bool Weiter() const noexcept { return weiter_; }

    // byte(v): v rounded, 0 … 255.
    void Byte(uint8_t* ziel, double v) {
        if (!weiter_) return;
        const double r = Runde(v);
        if (r >= 0 && r <= 255) *ziel = static_cast<uint8_t>(r);
        else Fehler(vb::ErrOverflow);
    }
    // The same byte into both bytes of a 16-bit channel (two statements).
    void ByteDoppelt(uint8_t* ziel, double v) {
        Byte(ziel, v);
        Byte(ziel + 1, v);
    }
    // LowByte and HighByte of a 16-bit coordinate: v Mod 256 and v \ 256, each a byte.
    void Wort16(uint8_t* ziel, double v) {
        if (!weiter_) return;
        const double r = Runde(v);
        if (!IstLong(r)) {
            Fehler(vb::ErrOverflow);  // the low byte
            if (weiter_) Fehler(vb::ErrOverflow);  // the high byte
            return;
        }
        const int64_t w = static_cast<int64_t>(r);
        BytePruefen(ziel, w % 256);
        BytePruefen(ziel + 1, w / 256);
    }
    // Low12Bit and High12Bit: (v \ 16) Mod 256 and (v \ 16) \ 256, each a byte.
    void Wort12(uint8_t* ziel, double v) {
        if (!weiter_) return;
        const double r = Runde(v);
        if (!IstLong(r)) {
            Fehler(vb::ErrOverflow);
            if (weiter_) Fehler(vb::ErrOverflow);
            return;
        }
        const int64_t w = static_cast<int64_t>(r) / 16;
        BytePruefen(ziel, w % 256);
        BytePruefen(ziel + 1, w / 256);
    }
    // A signed 16-bit value (v rounded).
    void Integer(uint8_t* ziel, double v) {
        if (!weiter_) return;
        const double r = Runde(v);
        if (r >= -32768.0 && r <= 32767.0) Speichern16(ziel, static_cast<int16_t>(r));
        else Fehler(vb::ErrOverflow);
    }
    // A signed 32-bit value (v rounded).
    void Long(uint8_t* ziel, double v) {
        if (!weiter_) return;
        const double r = Runde(v);
        if (IstLong(r)) {
            const auto w = static_cast<uint32_t>(static_cast<int32_t>(r));
            ziel[0] = static_cast<uint8_t>(w);
            ziel[1] = static_cast<uint8_t>(w >> 8);
            ziel[2] = static_cast<uint8_t>(w >> 16);
            ziel[3] = static_cast<uint8_t>(w >> 24);
        } else {
            Fehler(vb::ErrOverflow);
        }
    }
    // The JM colour: the low word of v × 256 rounded to a Long.
    void Farbwort(uint8_t* ziel, double v) {
        if (!weiter_) return;
        const double r = Runde(v * 256);
        if (!IstLong(r)) {
            Fehler(vb::ErrOverflow);
            return;
        }
        int32_t lang = static_cast<int32_t>(r);
        Speichern16(ziel, Modul_Global::LowWord(lang));
    }
    // Zero bytes the layout writes explicitly.
    void Null(uint8_t* ziel, std::size_t n) {
        if (weiter_) std::memset(ziel, 0, n);
    }

    // Reports error `nummer` through the trap; false (and every later statement skipped)
    // when the writer is left.
    [[gnu::cold, gnu::noinline]] bool Fehler(int nummer) {
        rt::ErrorTrap trap(prozedur_, "frmHaupt");
        trap.QuietOn({vb::ErrFileNotFound});
        weiter_ = trap.Step([nummer] { throw vb::VbError(nummer); });
        return weiter_;
    }

private:
    void BytePruefen(uint8_t* ziel, int64_t w) {
        if (!weiter_) return;
        if (w >= 0 && w <= 255) *ziel = static_cast<uint8_t>(w);
        else Fehler(vb::ErrOverflow);
    }
    static void Speichern16(uint8_t* ziel, int16_t v) {
        const auto w = static_cast<uint16_t>(v);
        ziel[0] = static_cast<uint8_t>(w);
        ziel[1] = static_cast<uint8_t>(w >> 8);
    }

    const char* prozedur_;
    bool weiter_ = true;
};

// The point, read once: the byte stores below may alias any object, so reading the main
// window's fields again after each store would cost a reload per field.
struct Punkt {
    double x, y, r, g, b, i;
};
// Each field is read on its own. The conversion has just stored them one by one; a load of
// two fields at once (which the vectoriser likes to make of this copy) cannot be served
// from those stores and waits until they reach the cache, which cost a third of the writer.
inline double Einzeln(const double& v) { return *static_cast<const volatile double*>(&v); }
inline Punkt Lesen(const FrmHaupt& f) {
    return {Einzeln(f.Xdata), Einzeln(f.Ydata), Einzeln(f.Rdata), Einzeln(f.Gdata), Einzeln(f.Bdata), Einzeln(f.Idata)};
}

// The common case of every layout: all values rounded once and checked together; when all
// fit their fields the record is written without the statement-by-statement path, which
// then only serves a point with a value that does not fit.
//
// The rounding there is one conversion instruction that rounds as Runde does; a value Runde
// would leave out of range is out of range here too, so such a point takes the
// statement-by-statement path either way.
inline long Ganz(double v) { return GanzeZahl(v); }
struct Gerundet {
    long x, y, r, g, b, i;
};
inline Gerundet Runden(const Punkt& p) { return {Ganz(p.x), Ganz(p.y), Ganz(p.r), Ganz(p.g), Ganz(p.b), Ganz(p.i)}; }
// All of X, Y within 0 … 65535 and the colours within 0 … 255, tested at once: both limits are
// 2^n − 1, so the bitwise or of the values (negatives read as huge) stays within the limit
// exactly when each value does.
inline bool Passt(const Gerundet& q) {
    auto u = [](long v) { return static_cast<unsigned long>(v); };
    return (u(q.x) | u(q.y)) <= 65535 && (u(q.r) | u(q.g) | u(q.b) | u(q.i)) <= 255;
}

// The low 16 bits of w, little-endian: one store on a little-endian host (two byte stores
// cost a shift and a store each, at every field of every point).
inline void Setze16(uint8_t* ziel, uint32_t w) {
    if constexpr (std::endian::native == std::endian::little) {
        const auto v = static_cast<uint16_t>(w);
        std::memcpy(ziel, &v, 2);
    } else {
        ziel[0] = static_cast<uint8_t>(w);
        ziel[1] = static_cast<uint8_t>(w >> 8);
    }
}
inline uint8_t B(long v) { return static_cast<uint8_t>(v); }

// Steps 1 and 2 of every device writer: the next index, with growth past MaxPunktzahl by
// `faktor`; then the record to write, or nullptr when the writer is left (the record does
// not exist: its family is bound to no output).
inline uint8_t* NaechsterSatz(FrmHaupt& f, Felder& felder, GeraetePunktPuffer& puffer, int32_t& zaehler, double faktor) {
    if (zaehler == INT32_MAX) {
        felder.Fehler(vb::ErrOverflow);
        return nullptr;
    }
    ++zaehler;
    if (zaehler > f.MaxPunktzahl) {
        f.MaxPunktzahl = zaehler * faktor;
        f.DimensionierenA();
    }
    if (zaehler > puffer.UBound()) {
        felder.Fehler(vb::ErrSubscriptOutOfRange);
        return nullptr;
    }
    return puffer.SatzUngeprueft(zaehler);
}

// The same layout when every value fits: no trap, no check per field.
void SechzehnBitSatz(const Gerundet& q, uint8_t* s) {
    Setze16(s + 0, static_cast<uint32_t>(q.x));
    Setze16(s + 2, static_cast<uint32_t>(q.y));
    s[4] = s[5] = B(q.r);
    s[6] = s[7] = B(q.g);
    s[8] = s[9] = B(q.b);
}

// The 16-bit layout of the two families with 16-bit channels.
void SechzehnBitSatz(const Punkt& p, Felder& felder, uint8_t* s) {
    felder.Wort16(s + 0, p.x);
    felder.Wort16(s + 2, p.y);
    felder.ByteDoppelt(s + 4, p.r);
    felder.ByteDoppelt(s + 6, p.g);
    felder.ByteDoppelt(s + 8, p.b);
}

// The ML-driver and IDN layout.
void ZwoelfBitSatz(const Punkt& p, Felder& felder, uint8_t* s) {
    if (const Gerundet q = Runden(p); Passt(q)) {
        Setze16(s + 0, static_cast<uint32_t>(q.x) >> 4);
        Setze16(s + 2, static_cast<uint32_t>(q.y) >> 4);
        s[4] = s[5] = 0;
        s[6] = B(q.r);
        s[7] = B(q.g);
        s[8] = B(q.b);
        s[9] = s[10] = s[11] = 0;
        s[12] = B(q.i);
        s[13] = s[14] = 0;
        return;
    }
    felder.Wort12(s + 0, p.x);
    felder.Wort12(s + 2, p.y);
    felder.Null(s + 4, 2);
    felder.Byte(s + 6, p.r);
    felder.Byte(s + 7, p.g);
    felder.Byte(s + 8, p.b);
    felder.Null(s + 9, 3);
    felder.Byte(s + 12, p.i);
    felder.Null(s + 13, 2);
}

// The audio-card and Helios layout; X and Y are centred and written back into Xdata and
// Ydata first (-32768 becomes -32767).
void ZentrierterSatz(FrmHaupt& f, Felder& felder, GeraetePunktPuffer& puffer, int32_t& zaehler) {
    auto zentrieren = [&](double& achse) {
        const double d = achse - 32768;
        // A whole value within range (every converted point) needs no rounding.
        if (const int64_t n = GanzeZahl(d); static_cast<double>(n) == d && n > -32768 && n <= 32767) {
            achse = static_cast<double>(n);
            return true;
        }
        const double r = Runde(d);
        if (r >= -32768.0 && r <= 32767.0) achse = r == -32768.0 ? -32767.0 : r;
        else return felder.Fehler(vb::ErrOverflow);
        return true;
    };
    if (!zentrieren(f.Xdata) || !zentrieren(f.Ydata)) return;
    uint8_t* s = NaechsterSatz(f, felder, puffer, zaehler, 5);
    if (!s) return;
    const Punkt p = Lesen(f);
    const long r = Ganz((p.r - 127.5) * 255), g = Ganz((p.g - 127.5) * 255), b = Ganz((p.b - 127.5) * 255),
               i = Ganz((p.i - 127.5) * 255);
    auto i16 = [](long v) { return v == static_cast<int16_t>(v); };
    // X and Y are whole and within range after the centring.
    if (i16(r) && i16(g) && i16(b) && i16(i)) {
        Setze16(s + 0, static_cast<uint32_t>(static_cast<int32_t>(p.x)));
        Setze16(s + 2, static_cast<uint32_t>(static_cast<int32_t>(p.y)));
        Setze16(s + 4, static_cast<uint32_t>(static_cast<int32_t>(r)));
        Setze16(s + 6, static_cast<uint32_t>(static_cast<int32_t>(g)));
        Setze16(s + 8, static_cast<uint32_t>(static_cast<int32_t>(b)));
        Setze16(s + 10, static_cast<uint32_t>(static_cast<int32_t>(i)));
        std::memset(s + 12, 0, 4);
        return;
    }
    felder.Integer(s + 0, p.x);
    felder.Integer(s + 2, p.y);
    felder.Integer(s + 4, (p.r - 127.5) * 255);
    felder.Integer(s + 6, (p.g - 127.5) * 255);
    felder.Integer(s + 8, (p.b - 127.5) * 255);
    felder.Integer(s + 10, (p.i - 127.5) * 255);
    felder.Null(s + 12, 4);
}

} // namespace

void FrmHaupt::Tivra_Feld() {
    Felder felder("Tivra_Feld");
    uint8_t* s = NaechsterSatz(*this, felder, TivraPunkte, TivraPunktzahl, 5);
    if (!s) return;
    const Punkt p = Lesen(*this);
    // Bytes 10 … 13 are two channels the driver leaves unused: never written.
    if (const Gerundet q = Runden(p); Passt(q)) {
        SechzehnBitSatz(q, s);
        s[14] = s[15] = B(q.i);
        s[16] = s[17] = 0;
        return;
    }
    SechzehnBitSatz(p, felder, s);
    felder.ByteDoppelt(s + 14, p.i);
    felder.Null(s + 16, 2);
}

void FrmHaupt::Zellforn_Feld() {
    Felder felder("Zellforn_Feld");
    uint8_t* s = NaechsterSatz(*this, felder, ZellfornPunkte, ZellfornPunktzahl, 5);
    if (!s) return;
    const Punkt p = Lesen(*this);
    // Bytes 12 … 19 are never written.
    if (const Gerundet q = Runden(p); Passt(q)) {
        SechzehnBitSatz(q, s);
        s[10] = s[11] = B(q.i);
        return;
    }
    SechzehnBitSatz(p, felder, s);
    felder.ByteDoppelt(s + 10, p.i);
}

void FrmHaupt::JmLaser_Feld() {
    Felder felder("jmlaser_Feld");
    uint8_t* s = NaechsterSatz(*this, felder, JmLaserPunkte, JmLaserPunktzahl, 5);
    if (!s) return;
    const Punkt p = Lesen(*this);
    // The JM origin lies at device coordinate 32767.
    const long x = Ganz((p.x - 32767) * 65535), y = Ganz((p.y - 32767) * 65535);
    const long r = Ganz(p.r * 256), g = Ganz(p.g * 256), b = Ganz(p.b * 256), i = Ganz(p.i * 256);
    auto lang = [](long v) { return v == static_cast<int32_t>(v); };
    if (lang(x) && lang(y) && lang(r) && lang(g) && lang(b) && lang(i)) {
        const auto xl = static_cast<uint32_t>(static_cast<int32_t>(x)), yl = static_cast<uint32_t>(static_cast<int32_t>(y));
        Setze16(s + 0, xl);
        Setze16(s + 2, xl >> 16);
        Setze16(s + 4, yl);
        Setze16(s + 6, yl >> 16);
        Setze16(s + 8, static_cast<uint32_t>(static_cast<int32_t>(r)));
        Setze16(s + 10, static_cast<uint32_t>(static_cast<int32_t>(g)));
        Setze16(s + 12, static_cast<uint32_t>(static_cast<int32_t>(b)));
        Setze16(s + 14, static_cast<uint32_t>(static_cast<int32_t>(i)));
        std::memset(s + 16, 0, 8);
        return;
    }
    felder.Long(s + 0, (p.x - 32767) * 65535);
    felder.Long(s + 4, (p.y - 32767) * 65535);
    felder.Farbwort(s + 8, p.r);
    felder.Farbwort(s + 10, p.g);
    felder.Farbwort(s + 12, p.b);
    felder.Farbwort(s + 14, p.i);
    felder.Null(s + 16, 8);
}

void FrmHaupt::MLDriver_Feld() {
    Felder felder("MLDriver_Feld");
    uint8_t* s = NaechsterSatz(*this, felder, MLDriverPunkte, MLDriverPunktzahl, 2);
    if (s) ZwoelfBitSatz(Lesen(*this), felder, s);
}

void FrmHaupt::IDN_Driver_Feld() {
    Felder felder("idn_Driver_Feld");
    uint8_t* s = NaechsterSatz(*this, felder, IDNPunkte, IDNPunktzahl, 2);
    if (s) ZwoelfBitSatz(Lesen(*this), felder, s);
}

void FrmHaupt::Riya_Feld() {
    Felder felder("Riya_Feld");
    uint8_t* s = NaechsterSatz(*this, felder, RiyaPunkte, RiyaPunktzahl, 5);
    if (!s) return;
    const Punkt p = Lesen(*this);
    if (const Gerundet q = Runden(p); Passt(q)) {
        Setze16(s + 0, static_cast<uint32_t>(q.x) >> 4);
        Setze16(s + 2, static_cast<uint32_t>(q.y) >> 4);
        s[4] = B(q.r);
        s[5] = B(q.g);
        s[6] = B(q.b);
        s[7] = B(q.i);
        return;
    }
    felder.Wort12(s + 0, p.x);
    felder.Wort12(s + 2, p.y);
    felder.Byte(s + 4, p.r);
    felder.Byte(s + 5, p.g);
    felder.Byte(s + 6, p.b);
    felder.Byte(s + 7, p.i);
}

void FrmHaupt::EzAudDac_Feld() {
    Felder felder("EzAudDac_Feld");
    ZentrierterSatz(*this, felder, EzAudDacPunkte, EzAudDacPunktzahl);
}

void FrmHaupt::HeliosLaser_Dac_Feld() {
    Felder felder("HeliosLaserDac_Feld");
    ZentrierterSatz(*this, felder, HeliosPunkte, HeliosPunktzahl);
}

void FrmHaupt::IldaShowExport_Feld() {
    Felder felder("IldaShowExport_Feld");
    IldaExportPunktzahl += 5;
    if (IldaExportPunktzahl > MaxPunktzahl) {
        MaxPunktzahl = static_cast<double>(IldaExportPunktzahl) + 5;
        DimensionierenA();
    }
    if (IldaExportPunktzahl < 0 || IldaExportPunktzahl + 4 > IldaExportWerte.UBound()) {
        felder.Fehler(vb::ErrSubscriptOutOfRange);
        return;
    }
    double* w = IldaExportWerte.data() + IldaExportPunktzahl;
    w[0] = Xdata;
    w[1] = Ydata;
    w[2] = Rdata;
    w[3] = Gdata;
    w[4] = Bdata;
}

void FrmHaupt::SIM_Feld() {
    Felder felder("SIM_Feld");
    SimulationPunktzahl += 7;
    if (SimulationPunktzahl > MaxPunktzahl) {
        MaxPunktzahl = SimulationPunktzahl * 5;
        DimensionierenA();
    }
    // Each index is the sum rounded to a whole number.
    const double start = Runde(SimulationPunktzahl);
    if (!(start >= 0 && start + 6 <= static_cast<double>(SimulationWerte.UBound()))) {
        felder.Fehler(vb::ErrSubscriptOutOfRange);
        return;
    }
    double* w = SimulationWerte.data() + static_cast<long>(start);
    w[0] = Xdata;
    w[1] = Ydata;
    w[2] = Rdata;
    w[3] = Gdata;
    w[4] = Bdata;
    if (AktuellerAusgabeWeg < 0 || AktuellerAusgabeWeg > 15) {
        felder.Fehler(vb::ErrSubscriptOutOfRange);
        if (felder.Weiter()) felder.Fehler(vb::ErrSubscriptOutOfRange);
        return;
    }
    w[5] = SimProjektorX(AktuellerAusgabeWeg);
    w[6] = SimProjektorY(AktuellerAusgabeWeg);
}
