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
#include "editor/shell/frmHaupt.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/vb/VbError.h"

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

// Steps 1 and 2 of every device writer: the next index, with growth past MaxPunktzahl by
// `faktor`; then the record to write, or nullptr when the writer is left (the record does
// not exist: its family is bound to no output).
uint8_t* NaechsterSatz(FrmHaupt& f, Felder& felder, GeraetePunktPuffer& puffer, int32_t& zaehler, double faktor) {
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

// The 16-bit layout of the two families with 16-bit channels.
void SechzehnBitSatz(FrmHaupt& f, Felder& felder, uint8_t* s) {
    felder.Wort16(s + 0, f.Xdata);
    felder.Wort16(s + 2, f.Ydata);
    felder.ByteDoppelt(s + 4, f.Rdata);
    felder.ByteDoppelt(s + 6, f.Gdata);
    felder.ByteDoppelt(s + 8, f.Bdata);
}

// The ML-driver and IDN layout.
void ZwoelfBitSatz(FrmHaupt& f, Felder& felder, uint8_t* s) {
    felder.Wort12(s + 0, f.Xdata);
    felder.Wort12(s + 2, f.Ydata);
    felder.Null(s + 4, 2);
    felder.Byte(s + 6, f.Rdata);
    felder.Byte(s + 7, f.Gdata);
    felder.Byte(s + 8, f.Bdata);
    felder.Null(s + 9, 3);
    felder.Byte(s + 12, f.Idata);
    felder.Null(s + 13, 2);
}

// The audio-card and Helios layout; X and Y are centred and written back into Xdata and
// Ydata first (-32768 becomes -32767).
void ZentrierterSatz(FrmHaupt& f, Felder& felder, GeraetePunktPuffer& puffer, int32_t& zaehler) {
    for (double* achse : {&f.Xdata, &f.Ydata}) {
        const double r = Runde(*achse - 32768);
        if (r >= -32768.0 && r <= 32767.0) *achse = r == -32768.0 ? -32767.0 : r;
        else if (!felder.Fehler(vb::ErrOverflow)) return;
    }
    uint8_t* s = NaechsterSatz(f, felder, puffer, zaehler, 5);
    if (!s) return;
    felder.Integer(s + 0, f.Xdata);
    felder.Integer(s + 2, f.Ydata);
    felder.Integer(s + 4, (f.Rdata - 127.5) * 255);
    felder.Integer(s + 6, (f.Gdata - 127.5) * 255);
    felder.Integer(s + 8, (f.Bdata - 127.5) * 255);
    felder.Integer(s + 10, (f.Idata - 127.5) * 255);
    felder.Null(s + 12, 4);
}

} // namespace

void FrmHaupt::Tivra_Feld() {
    Felder felder("Tivra_Feld");
    uint8_t* s = NaechsterSatz(*this, felder, TivraPunkte, TivraPunktzahl, 5);
    if (!s) return;
    SechzehnBitSatz(*this, felder, s);
    // Bytes 10 … 13 are two channels the driver leaves unused: never written.
    felder.ByteDoppelt(s + 14, Idata);
    felder.Null(s + 16, 2);
}

void FrmHaupt::Zellforn_Feld() {
    Felder felder("Zellforn_Feld");
    uint8_t* s = NaechsterSatz(*this, felder, ZellfornPunkte, ZellfornPunktzahl, 5);
    if (!s) return;
    SechzehnBitSatz(*this, felder, s);
    felder.ByteDoppelt(s + 10, Idata);
    // Bytes 12 … 19 are never written.
}

void FrmHaupt::JmLaser_Feld() {
    Felder felder("jmlaser_Feld");
    uint8_t* s = NaechsterSatz(*this, felder, JmLaserPunkte, JmLaserPunktzahl, 5);
    if (!s) return;
    // The JM origin lies at device coordinate 32767.
    felder.Long(s + 0, (Xdata - 32767) * 65535);
    felder.Long(s + 4, (Ydata - 32767) * 65535);
    felder.Farbwort(s + 8, Rdata);
    felder.Farbwort(s + 10, Gdata);
    felder.Farbwort(s + 12, Bdata);
    felder.Farbwort(s + 14, Idata);
    felder.Null(s + 16, 8);
}

void FrmHaupt::MLDriver_Feld() {
    Felder felder("MLDriver_Feld");
    uint8_t* s = NaechsterSatz(*this, felder, MLDriverPunkte, MLDriverPunktzahl, 2);
    if (s) ZwoelfBitSatz(*this, felder, s);
}

void FrmHaupt::IDN_Driver_Feld() {
    Felder felder("idn_Driver_Feld");
    uint8_t* s = NaechsterSatz(*this, felder, IDNPunkte, IDNPunktzahl, 2);
    if (s) ZwoelfBitSatz(*this, felder, s);
}

void FrmHaupt::Riya_Feld() {
    Felder felder("Riya_Feld");
    uint8_t* s = NaechsterSatz(*this, felder, RiyaPunkte, RiyaPunktzahl, 5);
    if (!s) return;
    felder.Wort12(s + 0, Xdata);
    felder.Wort12(s + 2, Ydata);
    felder.Byte(s + 4, Rdata);
    felder.Byte(s + 5, Gdata);
    felder.Byte(s + 6, Bdata);
    felder.Byte(s + 7, Idata);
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
