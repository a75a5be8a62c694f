// The fast ILDA point decoding against the reference loop: every format, both colour byte
// orders, a pending colour table, every status byte and frames ending early or not at all.
#include "editor/library/IldaPoints.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

template <int Groesse, int StatusPos, bool Indiziert>
void Vergleichen(const char* name) {
    SCOPED_TRACE(name);
    std::mt19937 zufall(Groesse * 100 + StatusPos);
    for (int runde = 0; runde < 300; ++runde) {
        const long n = static_cast<long>(zufall() % 300);
        std::vector<uint8_t> records(static_cast<std::size_t>(n) * Groesse + 1);
        for (auto& b : records) b = static_cast<uint8_t>(zufall());
        // Mostly plain points, some blanked, every status byte now and then, a frame end
        // somewhere in half the rounds.
        for (long k = 0; k < n; ++k) {
            uint8_t& status = records[static_cast<std::size_t>(k * Groesse + StatusPos)];
            const unsigned wahl = zufall() % 8;
            status = wahl < 4 ? 0 : wahl == 4 ? 64 : static_cast<uint8_t>(zufall() % 128);
            if (runde % 7 == 0) status = static_cast<uint8_t>(zufall());
        }
        if (n > 0 && runde % 2 == 0) records[static_cast<std::size_t>((zufall() % n) * Groesse + StatusPos)] = 128 + zufall() % 128;
        const bool tabelle = Indiziert && runde % 3 == 0;
        const int rot = runde % 2 ? 1 : -1;
        // Points that hold something already: a pending table's colours must stay.
        std::vector<LaserPoint> erwartet(static_cast<std::size_t>(n) + 1), ist;
        for (auto& p : erwartet) p = {11, 22, static_cast<int32_t>(zufall() % 4096), 5};
        ist = erwartet;
        const long a = IldaPunkte::PunkteLesen<Groesse, StatusPos, Indiziert>(records.data(), n, erwartet.data(),
                                                                                tabelle, rot, -rot);
        const long b = IldaPunkte::PunkteSchnell<Groesse, StatusPos, Indiziert>(records.data(), n, ist.data(),
                                                                                  tabelle, rot, -rot);
        ASSERT_EQ(b, a) << "round " << runde;
        for (long k = 0; k <= n; ++k)
            ASSERT_EQ(ist[static_cast<std::size_t>(k)], erwartet[static_cast<std::size_t>(k)]) << "round " << runde << " point " << k;
    }
}

TEST(IldaPoints, FastDecodingGivesTheReferencePoints) {
    Vergleichen<8, 6, true>("format 0");
    Vergleichen<6, 4, true>("format 1");
    Vergleichen<10, 6, false>("format 4");
    Vergleichen<8, 4, false>("format 5");
}

// Every status byte on its own, with every colour byte order.
TEST(IldaPoints, EveryStatusByteBlanksAndEndsAsTheReference) {
    for (int status = 0; status < 256; ++status) {
        for (int rot : {1, -1}) {
            const uint8_t r5[8] = {0x81, 0x02, 0x7F, 0xFE, static_cast<uint8_t>(status), 0x11, 0xEE, 0x80};
            LaserPoint a{}, b{};
            EXPECT_EQ((IldaPunkte::PunkteSchnell<8, 4, false>(r5, 1, &b, false, rot, -rot)),
                      (IldaPunkte::PunkteLesen<8, 4, false>(r5, 1, &a, false, rot, -rot)));
            EXPECT_EQ(a, b) << "status " << status;
            EXPECT_EQ(a.X, static_cast<int16_t>(0x8102));
            EXPECT_EQ(a.Y, 0x7FFE);
        }
        const uint8_t r0[8] = {0, 1, 0, 2, 0, 0, static_cast<uint8_t>(status), 77};
        LaserPoint a{}, b{};
        IldaPunkte::PunkteLesen<8, 6, true>(r0, 1, &a, false, 1, -1);
        IldaPunkte::PunkteSchnell<8, 6, true>(r0, 1, &b, false, 1, -1);
        EXPECT_EQ(a, b) << "status " << status;
    }
}

} // namespace
