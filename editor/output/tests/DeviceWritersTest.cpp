// The family writers: whole records against the byte layouts, growth of the buffers past
// MaxPunktzahl, the sizing procedures and the overflow trap of a field.
#include "editor/output/tests/DeviceBufferTestSupport.h"

#include "platform/forms/Dialogs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Little-endian pieces of a record, as the layout tables give them.
void Le16(Bytes& b, int32_t v) {
    // The cast keeps the low 16 bits, so signed and unsigned fields share this helper: -32767
    // becomes 0x8001 and is stored as 01 80, and 65280 is stored as 00 FF.
    const auto w = static_cast<uint16_t>(v);
    b.push_back(static_cast<uint8_t>(w & 0xFF));
    b.push_back(static_cast<uint8_t>(w >> 8));
}
void Le32(Bytes& b, int64_t v) {
    // Narrows to a signed Long first. The largest value used here, 2147450880, still fits below
    // 2147483647.
    const auto w = static_cast<uint32_t>(static_cast<int32_t>(v));
    for (int k = 0; k < 4; ++k) b.push_back(static_cast<uint8_t>(w >> (8 * k)));
}
Bytes Zeros(std::size_t n) { return Bytes(n, 0); }
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
Bytes L16(int32_t v) {
    Bytes b;
    Le16(b, v);
    return b;
}
Bytes L32(int64_t v) {
    Bytes b;
    Le32(b, v);
    return b;
}

// Ties a device kind to its writer, its point buffer, its counter and the records expected at both
// ends of the value range, so one loop can run the same test over all families.
struct Familie {
    const char* name;
    int16_t kind;
    // A member pointer, called on the global frmHaupt with the point that Punkt has set before.
    void (FrmHaupt::*writer)();
    GeraetePunktPuffer* puffer;
    // Index of the last record written, not a count: -1 stands for an empty buffer, and after two
    // points it is 1.
    int32_t* zaehler;
    Bytes dunkelNull;  // the record for device (0, 0), colours and intensity 0
    Bytes hellVoll;    // the record for device (65535, 65535), colours and intensity 255
};

std::vector<Familie> Familien() {
    // c(v): a colour of the 16-bit channel families written into both bytes.
    const Bytes tivra0 = Zeros(18);
    // 18 bytes: X and Y take four, the three colours two each, then four zero bytes, the intensity
    // twice and two more zero bytes.
    const Bytes tivraFF = Cat({Bytes(10, 0xFF), Zeros(4), Bytes(2, 0xFF), Zeros(2)});
    const Bytes zf0 = Zeros(20);
    // 20 bytes: unlike Tivra, the intensity follows the colours directly, and eight zero bytes
    // close the record.
    const Bytes zfFF = Cat({Bytes(12, 0xFF), Zeros(8)});
    // JM: (x - 32767) × 65535 as a signed Long; colours × 256 as 16 bits.
    const Bytes jm0 = Cat({L32(-32767LL * 65535), L32(-32767LL * 65535), Zeros(8), Zeros(8)});
    // At full scale 65535 - 32767 = 32768, and times 65535 that is 2147450880. A colour of 255
    // gives 255 × 256 = 65280.
    const Bytes jmFF = Cat({L32(2147450880LL), L32(2147450880LL), L16(65280), L16(65280), L16(65280), L16(65280), Zeros(8)});
    // ML and IDN: X12, Y12 in two bytes each; R G B at 6 … 8; I at 12.
    const Bytes ml0 = Zeros(15);
    const Bytes mlFF = Bytes{0xFF, 0x0F, 0xFF, 0x0F, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0xFF, 0, 0};
    const Bytes riya0 = Zeros(8);
    const Bytes riyaFF = Bytes{0xFF, 0x0F, 0xFF, 0x0F, 0xFF, 0xFF, 0xFF, 0xFF};
    // Audio and Helios: centred X', Y' (-32768 raised to -32767); (v - 127.5) × 255.
    const Bytes au0 = Cat({L16(-32767), L16(-32767), L16(-32512), L16(-32512), L16(-32512), L16(-32512), Zeros(4)});
    // The colour ends are ties: (255 - 127.5) × 255 = 32512.5 goes to the even 32512, and colour 0
    // gives -32512 in the same way.
    const Bytes auFF = Cat({L16(32767), L16(32767), L16(32512), L16(32512), L16(32512), L16(32512), Zeros(4)});
    return {
        {"Tivra", 2, &FrmHaupt::Tivra_Feld, &TivraPunkte, &TivraPunktzahl, tivra0, tivraFF},
        {"JM", 3, &FrmHaupt::JmLaser_Feld, &JmLaserPunkte, &JmLaserPunktzahl, jm0, jmFF},
        {"ML", 4, &FrmHaupt::MLDriver_Feld, &MLDriverPunkte, &MLDriverPunktzahl, ml0, mlFF},
        {"audio", 5, &FrmHaupt::EzAudDac_Feld, &EzAudDacPunkte, &EzAudDacPunktzahl, au0, auFF},
        {"Riya", 6, &FrmHaupt::Riya_Feld, &RiyaPunkte, &RiyaPunktzahl, riya0, riyaFF},
        {"Zellforn", 7, &FrmHaupt::Zellforn_Feld, &ZellfornPunkte, &ZellfornPunktzahl, zf0, zfFF},
        {"Helios", 8, &FrmHaupt::HeliosLaser_Dac_Feld, &HeliosPunkte, &HeliosPunktzahl, au0, auFF},
        {"IDN", 9, &FrmHaupt::IDN_Driver_Feld, &IDNPunkte, &IDNPunktzahl, ml0, mlFF},
    };
}

Bytes Satz(const GeraetePunktPuffer& p, long i) {
    // Copies the bytes out, so a record taken before the buffer grows can still be compared
    // afterwards.
    auto s = p.Satz(i);
    return Bytes(s.begin(), s.end());
}

class Writers : public devicetest::DeviceBufferTest {
protected:
    // Output 0 bound to a device of `kind`, buffers sized for MaxPunktzahl = max.
    void Vorbereiten(int16_t kind, double max = 1000) {
        // The output must be bound and the limit set before DimensionierenA, which sizes only
        // families that an output uses and cuts the others to one record. Resetting the counters
        // makes the next point record 0.
        Binden(0, kind);
        frmHaupt.MaxPunktzahl = max;
        frmHaupt.DimensionierenA();
        PunktzahlenZuruecksetzen();
    }
};

TEST_F(Writers, EveryFamilyWritesTheRecordsOfItsLayout) {
    for (const Familie& f : Familien()) {
        SCOPED_TRACE(f.name);
        ResetAll();
        ResetDeviceTable();
        Vorbereiten(f.kind);
        // A canary: record 2 must stay zero, record 1's bytes are all overwritten or kept 0.
        Punkt(0, 0, 0, 0, 0, 0);
        (frmHaupt.*f.writer)();
        // The opposite corner of the value range goes into record 1, so both extreme records of
        // the layout are checked in one run.
        Punkt(65535, 65535, 255, 255, 255, 255);
        (frmHaupt.*f.writer)();
        EXPECT_EQ(*f.zaehler, 1);
        EXPECT_EQ(Satz(*f.puffer, 0), f.dunkelNull);
        EXPECT_EQ(Satz(*f.puffer, 1), f.hellVoll);
        EXPECT_EQ(Satz(*f.puffer, 2), Zeros(f.puffer->SatzGroesse()));
        // The centred families keep the shifted coordinates.
        if (f.kind == 5 || f.kind == 8) {
            // The writer leaves the centred coordinate in Xdata itself: 65535 - 32768 = 32767. For
            // input 0 the result -32768 is raised to -32767.
            EXPECT_EQ(frmHaupt.Xdata, 32767);
            Punkt(0, 0, 0, 0, 0, 0);
            (frmHaupt.*f.writer)();
            EXPECT_EQ(frmHaupt.Xdata, -32767);
            EXPECT_EQ(frmHaupt.Ydata, -32767);
        }
        EXPECT_TRUE(rt::Dialogs::Shown().empty());
    }
}

TEST_F(Writers, LowWordKeepsTheBitPattern) {
    // Values above 32767 wrap into the negative range, as 65280 - 65536 = -256 shows. Of 65536
    // only zero bits remain.
    for (auto [in, out] : std::vector<std::pair<int32_t, int16_t>>{{65280, -256}, {32767, 32767}, {32768, -32768}, {65536, 0}, {-1, -1}}) {
        int32_t v = in;
        EXPECT_EQ(Modul_Global::LowWord(v), out) << in;
    }
}

TEST_F(Writers, RoundingIsHalfToEven) {
    // Rounding comes before the division by 16: 47.5 first becomes 48 and then 3, whereas cutting
    // it to 47 would give 2.
    Vorbereiten(DeviceKind::Riya);
    // 32.5 → 32 (X12 2), 47.5 → 48 (X12 3); colour 2.5 → 2, 3.5 → 4.
    Punkt(32.5, 47.5, 2.5, 3.5, 254.5, 0.5);
    frmHaupt.Riya_Feld();
    EXPECT_EQ(Satz(RiyaPunkte, 0), (Bytes{2, 0, 3, 0, 2, 4, 254, 0}));
}

TEST_F(Writers, SimulationAndExportWriteTheirValues) {
    frmHaupt.MaxPunktzahl = 1000;
    frmHaupt.DimensionierenA();
    AktuellerAusgabeWeg = 3;
    // The counter is the index of the first value of the last point and moves by 7. Starting at -7
    // puts the first point at 0 and the second at 7.
    SimulationPunktzahl = -7;
    Punkt(100, 200, 10, 20, 30, 40);
    frmHaupt.SIM_Feld();
    Punkt(65535, 0, 255, 0, 128, 255);
    frmHaupt.SIM_Feld();
    EXPECT_EQ(SimulationPunktzahl, 7);
    std::vector<double> sim(SimulationWerte.begin(), SimulationWerte.begin() + 14);
    // Output 3's projector stands at (3 - 8) × 3000 + 1500.
    EXPECT_EQ(sim, (std::vector<double>{100, 200, 10, 20, 30, -13500, 0, 65535, 0, 255, 0, 128, -13500, 0}));

    // Export points take five values, so -5 is the empty state here. The point is still the second
    // one set above.
    IldaExportPunktzahl = -5;
    frmHaupt.IldaShowExport_Feld();
    EXPECT_EQ(IldaExportPunktzahl, 0);
    std::vector<double> ilda(IldaExportWerte.begin(), IldaExportWerte.begin() + 6);
    EXPECT_EQ(ilda, (std::vector<double>{65535, 0, 255, 0, 128, 0}));  // the intensity is not stored
}

// Reaching past the limit sets a new MaxPunktzahl that applies to all buffers in use, not just to
// the one being written, and the points already stored have to survive.
TEST_F(Writers, GrowthPastMaxPunktzahlKeepsThePointsOfEveryBufferInUse) {
    for (const Familie& f : Familien()) {
        SCOPED_TRACE(f.name);
        ResetAll();
        ResetDeviceTable();
        // A second family in use on output 5 must grow with the writer's own.
        const int16_t andere = f.kind == DeviceKind::Zellforn ? DeviceKind::Tivra : DeviceKind::Zellforn;
        GeraetePunktPuffer& andererPuffer = andere == DeviceKind::Zellforn ? ZellfornPunkte : TivraPunkte;
        // Bound before Vorbereiten, because DimensionierenA would otherwise cut this second buffer
        // to a single record.
        Binden(5, andere);
        Vorbereiten(f.kind, 1000);
        const bool gross = f.kind == 5 || f.kind == 8;
        // The audio and Helios buffers are sized with a reserve of four points and a factor of 32:
        // (1000 + 4) × 32 = 32128.
        EXPECT_EQ(f.puffer->UBound(), gross ? (1000 + 4) * 32 : 1000);
        auto schreiben = [&](long k) {
            // Steps of 16 in X change the coordinate by one even in the 12-bit families, so
            // neighbouring records differ. Y stays at 16 to keep it above zero there too.
            Punkt(static_cast<double>(k * 16 % 65536), 16, k % 256, 0, 0, 255);
            (frmHaupt.*f.writer)();
        };
        for (long k = 0; k <= 1000; ++k) schreiben(k);  // the 1001st point fits
        EXPECT_EQ(frmHaupt.MaxPunktzahl, 1000);
        EXPECT_EQ(andererPuffer.UBound(), 1000);
        const Bytes ersterVorher = Satz(*f.puffer, 7), letzterVorher = Satz(*f.puffer, 1000);
        schreiben(1001);  // the 1002nd needs more
        const bool halb = f.kind == 4 || f.kind == 9;
        // The new limit is a multiple of the index that did not fit: 1001 × 5 = 5005, or 1001 × 2
        // = 2002 for the ML and IDN writers.
        const double neu = halb ? 2002 : 5005;
        EXPECT_EQ(frmHaupt.MaxPunktzahl, neu);
        EXPECT_EQ(f.puffer->UBound(), gross ? static_cast<long>((neu + 4) * 32) : static_cast<long>(neu));
        EXPECT_EQ(andererPuffer.UBound(), static_cast<long>(neu));
        EXPECT_EQ(Satz(*f.puffer, 7), ersterVorher);
        EXPECT_EQ(Satz(*f.puffer, 1000), letzterVorher);
        EXPECT_NE(Satz(*f.puffer, 1001), Zeros(f.puffer->SatzGroesse()));
        EXPECT_EQ(SimulationWerte.UBound(), static_cast<long>((neu + 4) * 10));
        EXPECT_EQ(IldaExportWerte.UBound(), static_cast<long>((neu + 4) * 10));
    }
}

TEST_F(Writers, SimulationGrowsByFiveAndExportByOnePoint) {
    frmHaupt.MaxPunktzahl = 10;
    frmHaupt.DimensionierenA();
    SimulationPunktzahl = 7;
    frmHaupt.SIM_Feld();  // index 14 > 10
    // The index counts values, so the next point starts at 7 + 7 = 14, and 14 × 5 = 70 becomes the
    // new limit.
    EXPECT_EQ(frmHaupt.MaxPunktzahl, 70);
    EXPECT_EQ(SimulationWerte.UBound(), (70 + 4) * 10);
    IldaExportPunktzahl = 70;
    frmHaupt.IldaShowExport_Feld();  // index 75 > 70
    // The export adds only the five values of one point to the index that did not fit: 75 + 5 =
    // 80.
    EXPECT_EQ(frmHaupt.MaxPunktzahl, 80);
    EXPECT_EQ(IldaExportWerte.UBound(), (80 + 4) * 10);
}

TEST_F(Writers, DimensionierenClearsTheKeyTablesAndCutsUnusedFamilies) {
    Binden(0, DeviceKind::Tivra);
    frmHaupt.MaxPunktzahl = 100;
    frmHaupt.DimensionierenA();
    ASSERT_EQ(TivraPunkte.UBound(), 100);
    // Marks are set at both kinds of place: 5 and 3250 must return to 0, while 32 must return to
    // its default of -1.
    KeyFigur(5) = 12;
    KeyFigur(3250) = 4;
    KeyFigur(32) = 3;
    LiveKeys.Slots(7)[3] = -1;
    LiveKeysAlt(3000)[0] = 5;
    EintragsArt(-1) = 1;
    frmHaupt.Init = true;

    OutputDevice(0) = 0;  // no output uses the USB family any more
    // The sizes follow the outputs as they are bound at this call, so the Tivra buffer shrinks
    // from 101 records to one.
    frmHaupt.Dimensionieren();

    EXPECT_EQ(TivraPunkte.UBound(), 0);
    EXPECT_FALSE(frmHaupt.Init);
    ASSERT_EQ(KeyFigur.LBound(), 0);
    ASSERT_EQ(KeyFigur.UBound(), 3250);
    // The -1 stands at offset 32 of each block of 250, from 32 and 282 up to 3032; all other keys
    // are 0.
    for (long k = 0; k <= 3250; ++k) EXPECT_EQ(KeyFigur(k), k % 250 == 32 && k / 250 <= 12 ? -1 : 0) << k;
    ASSERT_EQ(LiveKeys.Slots.UBound(), 3250);
    ASSERT_EQ(LiveKeysAlt.UBound(), 3250);
    for (long k = 0; k <= 3250; ++k) {
        EXPECT_EQ(LiveKeys.Slots(k), LiveKeySlot{}) << k;
        EXPECT_EQ(LiveKeysAlt(k), LiveKeySlotAlt{}) << k;
    }
    EXPECT_EQ(EintragsArt(-1), 0);

    // DimensionierenA leaves the key tables alone.
    KeyFigur(5) = 12;
    frmHaupt.DimensionierenA();
    EXPECT_EQ(KeyFigur(5), 12);
}

TEST_F(Writers, AFieldThatDoesNotFitKeepsItsByteThroughTheTrap) {
    Vorbereiten(DeviceKind::Tivra);
    // Fills record 0 with known bytes, so that a field the trap skips shows its old value.
    Punkt(1000, 2000, 7, 8, 9, 10);
    frmHaupt.Tivra_Feld();
    // Red 256 fails in both bytes of its channel; OK goes on with the next field.
    TivraPunktzahl = -1;
    // Two answers are queued because the low and the high byte of the red channel are separate
    // fields, and each one raises its own box.
    rt::Dialogs::respond(rt::vbOK, " wurde ausgeloest in Sub Tivra_Feld frmHaupt von ");
    rt::Dialogs::respond(rt::vbOK, " wurde ausgeloest in Sub Tivra_Feld frmHaupt von ");
    Punkt(3000, 4000, 256, 18, 19, 20);
    frmHaupt.Tivra_Feld();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    // Red keeps the 7 of the earlier point in both bytes, while the fields before and after it
    // carry the new values.
    Bytes erwartet = Cat({L16(3000), L16(4000), Bytes{7, 7, 18, 18, 19, 19}, Zeros(4), Bytes{20, 20}, Zeros(2)});
    EXPECT_EQ(Satz(TivraPunkte, 0), erwartet);
    ASSERT_EQ(rt::Dialogs::Shown().size(), 2u);
    EXPECT_NE(rt::Dialogs::Shown()[0].text.find("Fehler # "), std::string::npos);

    // Cancel leaves the writer: the later fields keep their bytes too.
    TivraPunktzahl = -1;
    rt::Dialogs::respond(rt::vbCancel, "Tivra_Feld");
    Punkt(-1, 5000, 30, 31, 32, 33);  // X -1: its low byte (-1 Mod 256) fails first
    frmHaupt.Tivra_Feld();
    // The very first field fails here, so after Cancel the whole record is still the one from
    // before.
    EXPECT_EQ(Satz(TivraPunkte, 0), erwartet);

    // A coordinate of 65536: the low byte is 0, the high byte 256 does not fit.
    JmLaserPunktzahl = -1;
    Vorbereiten(DeviceKind::Zellforn);
    rt::Dialogs::respond(rt::vbOK, "Zellforn_Feld");
    Punkt(65536, 1, 1, 1, 1, 1);
    frmHaupt.Zellforn_Feld();
    // The high byte of X keeps the 0 it was created with. Y, the colours and the intensity are
    // written after the trap.
    EXPECT_EQ(Satz(ZellfornPunkte, 0), Cat({Bytes{0, 0}, L16(1), Bytes(8, 1), Zeros(8)}));
}

TEST_F(Writers, APointForAFamilyNoOutputUsesIsReportedNotWritten) {
    frmHaupt.MaxPunktzahl = 1000;
    frmHaupt.DimensionierenA();  // nothing bound: every family keeps one record
    PunktzahlenZuruecksetzen();
    Punkt(1, 1, 1, 1, 1, 1);
    frmHaupt.Riya_Feld();  // index 0 exists
    rt::Dialogs::respond(rt::vbOK, "Riya_Feld");
    frmHaupt.Riya_Feld();  // index 1 does not
    // Index 1 lies below MaxPunktzahl, so the writer does not grow the buffer. The access beyond
    // the single record raises the box, and the upper bound stays 0.
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(RiyaPunkte.UBound(), 0);
}

}  // namespace

namespace {

// Every record of a grid of in-range values (ties included) against the layout tables
// computed here from their formulas.
TEST_F(Writers, RecordsMatchTheLayoutFormulasAcrossTheRange) {
    // In the default rounding mode nearbyint sends ties to the even neighbour, the rule the
    // writers follow.
    auto rund = [](double v) { return static_cast<int64_t>(std::nearbyint(v)); };
    auto byte = [&](double v) { return static_cast<uint8_t>(rund(v)); };
    // The values sit on ties and byte borders: 15.5 rounds up into the next 12-bit step, and 255.5
    // becomes 256 and so carries into the high byte.
    const std::vector<double> achsen{0, 0.5, 1.5, 15.5, 16, 255.5, 256, 4095.5, 32767, 32767.5, 32768.5, 65534.5, 65535};
    const std::vector<double> farben{0, 0.5, 1.5, 127.5, 128, 200.25, 254.5, 255};
    for (const Familie& f : Familien()) {
        SCOPED_TRACE(f.name);
        ResetAll();
        ResetDeviceTable();
        // 13 coordinates times 8 colours give 104 points, far below this limit, so no buffer grows
        // during the run.
        Vorbereiten(f.kind, 20000);
        long k = 0;
        for (double x : achsen)
            for (double c : farben) {
                // The steps 5, 3 and 7 share no factor with the list lengths 13 and 8, so Y, green
                // and blue run through all their values in an order different from X and red.
                const double y = achsen[(k * 5) % achsen.size()];
                const double g = farben[(k * 3) % farben.size()], b = farben[(k * 7) % farben.size()], i = 255 - c;
                Punkt(x, y, c, g, b, i);
                *f.zaehler = static_cast<int32_t>(k - 1);
                (frmHaupt.*f.writer)();
                Bytes e;
                const int64_t x16 = rund(x), y16 = rund(y);
                switch (f.kind) {
                case 2:
                case 7:
                    e = {static_cast<uint8_t>(x16 % 256), static_cast<uint8_t>(x16 / 256), static_cast<uint8_t>(y16 % 256),
                         static_cast<uint8_t>(y16 / 256), byte(c), byte(c), byte(g), byte(g), byte(b), byte(b)};
                    if (f.kind == 2) e = Cat({e, Zeros(4), Bytes{byte(i), byte(i)}, Zeros(2)});
                    else e = Cat({e, Bytes{byte(i), byte(i)}, Zeros(8)});
                    break;
                case 3:
                    // Here the product is rounded, not the coordinate: 32767.5 gives 0.5 × 65535 =
                    // 32767.5 and so 32768, while rounding X first would give 65535.
                    e = Cat({L32(rund((x - 32767) * 65535)), L32(rund((y - 32767) * 65535)), L16(static_cast<int32_t>(rund(c * 256))),
                             L16(static_cast<int32_t>(rund(g * 256))), L16(static_cast<int32_t>(rund(b * 256))),
                             L16(static_cast<int32_t>(rund(i * 256))), Zeros(8)});
                    break;
                case 4:
                case 9:
                    e = {static_cast<uint8_t>(x16 / 16 % 256), static_cast<uint8_t>(x16 / 16 / 256), static_cast<uint8_t>(y16 / 16 % 256),
                         static_cast<uint8_t>(y16 / 16 / 256), 0, 0, byte(c), byte(g), byte(b), 0, 0, 0, byte(i), 0, 0};
                    break;
                case 6:
                    e = {static_cast<uint8_t>(x16 / 16 % 256), static_cast<uint8_t>(x16 / 16 / 256), static_cast<uint8_t>(y16 / 16 % 256),
                         static_cast<uint8_t>(y16 / 16 / 256), byte(c), byte(g), byte(b), byte(i)};
                    break;
                default: {  // 5 and 8
                    auto zentriert = [&](double v) {
                        // The shift comes before the rounding, so 0.5 gives -32767.5, which ties
                        // to -32768 and is raised to -32767 just like 0.
                        const int64_t r = rund(v - 32768);
                        return static_cast<int32_t>(r == -32768 ? -32767 : r);
                    };
                    auto farbe = [&](double v) { return static_cast<int32_t>(rund((v - 127.5) * 255)); };
                    e = Cat({L16(zentriert(x)), L16(zentriert(y)), L16(farbe(c)), L16(farbe(g)), L16(farbe(b)), L16(farbe(i)), Zeros(4)});
                }
                }
                // Stops at the first record that differs and names the point, so one wrong formula
                // does not repeat itself over the whole grid.
                ASSERT_EQ(Satz(*f.puffer, k), e) << "x " << x << " y " << y << " colour " << c;
                ++k;
            }
        EXPECT_TRUE(rt::Dialogs::Shown().empty());
    }
}

}  // namespace
