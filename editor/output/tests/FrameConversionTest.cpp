// The frame conversion (DeviceAuswahlBlock) against the point-by-point procedure
// (frmHaupt.DeviceAuswahl), which stays the reference: randomised frames and settings of every
// device family, mirrors, swap, corners, zones, brightness, colour curves, visible blanking,
// buffer growth, simulation and export, values that hit the writers' traps and zone factors
// that ask for a message. Every byte of every buffer, the counters, the blanking cycle, the
// work variables and the messages shown must come out the same.
#include "editor/output/ColourCurves.h"
#include "editor/output/DeviceConversion.h"
#include "editor/live/LiveValues.h"
#include "editor/output/tests/DeviceBufferTestSupport.h"

#include "platform/forms/Dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using devicetest::DeviceBufferTest;

// Answers every message box as a user who goes on (OK, Retry, Ignore, Yes) and keeps its text.
class Weiter : public rt::MessageBoxOnlyProvider {
public:
    std::vector<std::string> texte;
    int MsgBox(const rt::MsgBoxRequest& r) override {
        texte.push_back(r.prompt);
        switch (r.buttons & 7) {
        case rt::vbRetryCancel: return rt::vbRetry;
        case rt::vbAbortRetryIgnore: return rt::vbIgnore;
        case rt::vbYesNo: return rt::vbYes;
        default: return rt::vbOK;
        }
    }
};

// Everything a conversion leaves behind.
struct Ergebnis {
    std::vector<std::vector<uint8_t>> puffer;
    std::vector<int32_t> zaehler;
    std::vector<double> simulation, export_;
    double simulationPunktzahl = 0;
    long exportPunktzahl = 0;
    int16_t blankCounter = 0;
    double maxPunktzahl = 0;
    std::vector<uint64_t> felder;  // the work variables' bits (-0 and 0 differ)
    std::vector<std::string> meldungen;
    bool operator==(const Ergebnis&) const = default;
};

Ergebnis Festhalten(const Weiter& antworten) {
    Ergebnis e;
    for (const GeraetePunktPuffer* p : {&TivraPunkte, &JmLaserPunkte, &MLDriverPunkte, &IDNPunkte, &EzAudDacPunkte,
                                        &HeliosPunkte, &RiyaPunkte, &ZellfornPunkte})
        e.puffer.emplace_back(p->Bytes().begin(), p->Bytes().end());
    e.zaehler = {TivraPunktzahl, JmLaserPunktzahl, MLDriverPunktzahl, EzAudDacPunktzahl,
                 RiyaPunktzahl,  ZellfornPunktzahl, HeliosPunktzahl, IDNPunktzahl};
    e.simulation.assign(SimulationWerte.data(), SimulationWerte.data() + SimulationWerte.Count());
    e.export_.assign(IldaExportWerte.data(), IldaExportWerte.data() + IldaExportWerte.Count());
    e.simulationPunktzahl = SimulationPunktzahl;
    e.exportPunktzahl = IldaExportPunktzahl;
    e.blankCounter = frmHaupt.BlankCounter;
    e.maxPunktzahl = frmHaupt.MaxPunktzahl;
    for (double v : {frmHaupt.Xdata, frmHaupt.Ydata, frmHaupt.Rdata, frmHaupt.Gdata, frmHaupt.Bdata, frmHaupt.Idata})
        e.felder.push_back(std::bit_cast<uint64_t>(v));
    e.meldungen = antworten.texte;
    return e;
}

class FrameConversion : public DeviceBufferTest {
protected:
    void SetUp() override {
        DeviceBufferTest::SetUp();
        rt::Dialogs::SetProvider(&antworten_);
    }
    void TearDown() override {
        rt::Dialogs::SetProvider(nullptr);
        frmHaupt.Simulation = false;
        IldaShowExportAktiv = false;
        Masterhelligkeit = 255;
        frmHaupt.BlankCounter = 0;
        DeviceBufferTest::TearDown();
    }

    // Random settings of output o; returns the MaxPunktzahl both runs start from.
    double Einstellen(std::mt19937& zufall, long o) {
        auto w = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(zufall) < p; };
        auto zahl = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(zufall); };
        auto ganz = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(zufall); };

        const int16_t kind = static_cast<int16_t>(ganz(0, 9));
        if (kind <= 1) OutputDevice(o) = kind;  // no device, the virtual one: converted, not written
        else Binden(o, kind);
        if (w(0.03)) OutputDevice(o) = 99;  // a missing entry: error 9 per point

        ProjektorGeometrie& g = Geometriekorrektur(o);
        g.SwapXY = static_cast<uint8_t>(w(0.3) ? 1 : (w(0.1) ? 2 : 0));
        g.SpiegelnX = static_cast<uint8_t>(w(0.3) ? ganz(1, 255) : 0);
        g.SpiegelnY = static_cast<uint8_t>(w(0.3) ? ganz(1, 255) : 0);
        if (w(0.4)) {
            auto& e = VerzerrungsVerschiebung(o);
            for (int32_t* v : {&e.UL_x, &e.UL_y, &e.UR_x, &e.UR_y, &e.OR_x, &e.OR_y, &e.OL_x, &e.OL_y})
                *v = w(0.7) ? ganz(-4000, 4000) : 0;
        }
        auto zone = [&](AudienceZoneTabelle& z, ProAusgabe& hell) {
            if (!w(0.4)) return;
            hell(o) = w(0.1) ? -0.3 : zahl(0, 1);
            const double x0 = zahl(-30000, 10000), y0 = zahl(-30000, 10000);
            z(o, 0, 0) = x0, z(o, 1, 0) = x0 + zahl(0, 30000);
            z(o, 0, 1) = y0, z(o, 1, 1) = y0 + zahl(0, 30000);
        };
        zone(AudienceZone0, AudienceHelligkeit0);
        zone(AudienceZone1, AudienceHelligkeit1);
        // Widths below 1 with fractional limits give factors below 0 now and then: a message.
        UebergangsBreite(o) = w(0.1) ? 0 : (w(0.2) ? 0.7 : zahl(1, 4000));
        BeamHelligkeit(o) = w(0.5) ? 1 : zahl(0, 1.3);
        Masterhelligkeit = static_cast<uint8_t>(w(0.5) ? 255 : ganz(0, 255));
        FarbkorrekturTestAktiv = w(0.15);
        ZeigeGeblankteLinien(o) = w(0.3);
        frmHaupt.Simulation = w(0.08);
        IldaShowExportAktiv = w(0.08);
        if (w(0.15)) {
            // A zone whose fractional edge lies within a unit of points at X' = -10001: their
            // factor falls below 0 and asks for a message.
            kante_ = true;
            FarbkorrekturTestAktiv = false;
            g.SwapXY = 0;
            VerzerrungsVerschiebung(o) = {};
            UebergangsBreite(o) = 0.7;
            AudienceHelligkeit0(o) = 0.5;
            AudienceZone0(o, 0, 0) = -10000.4, AudienceZone0(o, 1, 0) = 10000;
            AudienceZone0(o, 0, 1) = -10000, AudienceZone0(o, 1, 1) = 10000;
        }
        for (long k = 0; k <= 255; ++k) {
            KennlinieR(o, k) = static_cast<uint8_t>(ganz(0, 255));
            KennlinieG(o, k) = static_cast<uint8_t>(ganz(0, 255));
            KennlinieB(o, k) = static_cast<uint8_t>(ganz(0, 255));
        }
        return w(0.5) ? 5000 : (w(0.5) ? 40 : 333.5);
    }

    std::vector<GeraetePunkt> Rahmen(std::mt19937& zufall, std::size_t n) const {
        auto w = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(zufall) < p; };
        auto zahl = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(zufall); };
        auto ganz = [&](int a, int b) { return static_cast<double>(std::uniform_int_distribution<int>(a, b)(zufall)); };
        auto koordinate = [&] {
            if (w(0.1)) return ganz(0, 65535) + 0.5;  // halves round to even
            if (w(0.05)) return w(0.5) ? zahl(-3000, 0) : zahl(65535, 70000);
            return w(0.5) ? ganz(0, 65535) : zahl(0, 65535);
        };
        auto farbe = [&] {
            if (w(0.2)) return 0.0;
            return w(0.2) ? zahl(0, 255) : ganz(0, 255);
        };
        std::vector<GeraetePunkt> p(n);
        for (std::size_t k = 0; k < n; ++k) {
            GeraetePunkt& q = p[k];
            if (k > 0 && w(0.3)) {  // a dwell point: its predecessor again
                q = p[k - 1];
                continue;
            }
            q = {koordinate(), koordinate(), farbe(), farbe(), farbe(), w(0.25) ? 0.0 : ganz(1, 255)};
            if (w(0.01)) q.I = w(0.5) ? 300 : -2;  // does not fit a writer's field: its trap
            else if (w(0.02)) q.I = 127.5;
            if (kante_ && w(0.02)) q.X = 32767 - 10001, q.Y = ganz(30000, 35000);
        }
        return p;
    }

    void Ausgangszustand(double maxPunktzahl, int16_t blank) {
        ResetDevicePointBuffers();
        frmHaupt.MaxPunktzahl = maxPunktzahl;
        frmHaupt.DimensionierenA();
        frmHaupt.BlankCounter = blank;
        antworten_.texte.clear();
    }

    Weiter antworten_;
    bool kante_ = false;
};

TEST_F(FrameConversion, EveryByteAsPointByPoint) {
    int mitMeldung = 0, mitWachstum = 0, zonenMeldung = 0;
    for (uint32_t fall = 0; fall < 300; ++fall) {
        SCOPED_TRACE("case " + std::to_string(fall));
        ResetAll();
        kante_ = false;
        std::mt19937 zufall(fall);
        const long o = std::uniform_int_distribution<long>(0, 15)(zufall);
        AktuellerAusgabeWeg = static_cast<int16_t>(o);
        const double max = Einstellen(zufall, o);
        const auto punkte = Rahmen(zufall, std::uniform_int_distribution<std::size_t>(1, 900)(zufall));
        const auto blank = static_cast<int16_t>(std::uniform_int_distribution<int>(0, 3)(zufall));

        Ausgangszustand(max, blank);
        for (const GeraetePunkt& p : punkte) {
            Punkt(p.X, p.Y, p.R, p.G, p.B, p.I);
            frmHaupt.DeviceAuswahl();
        }
        const Ergebnis erwartet = Festhalten(antworten_);

        // In pieces of random size, as the optimiser hands them over.
        Ausgangszustand(max, blank);
        for (std::size_t k = 0; k < punkte.size();) {
            const std::size_t n =
                std::min(punkte.size() - k, std::uniform_int_distribution<std::size_t>(1, 600)(zufall));
            DeviceAuswahlBlock(punkte.data() + k, n);
            k += n;
        }
        const Ergebnis gesehen = Festhalten(antworten_);

        EXPECT_EQ(gesehen.zaehler, erwartet.zaehler);
        EXPECT_EQ(gesehen.blankCounter, erwartet.blankCounter);
        EXPECT_EQ(gesehen.maxPunktzahl, erwartet.maxPunktzahl);
        EXPECT_EQ(gesehen.felder, erwartet.felder);
        EXPECT_EQ(gesehen.meldungen, erwartet.meldungen);
        for (std::size_t f = 0; f < erwartet.puffer.size(); ++f)
            EXPECT_EQ(gesehen.puffer[f], erwartet.puffer[f]) << "family buffer " << f;
        EXPECT_EQ(gesehen.simulation, erwartet.simulation);
        EXPECT_EQ(gesehen.export_, erwartet.export_);
        EXPECT_EQ(gesehen.simulationPunktzahl, erwartet.simulationPunktzahl);
        EXPECT_EQ(gesehen.exportPunktzahl, erwartet.exportPunktzahl);
        if (HasFailure()) break;
        mitMeldung += !erwartet.meldungen.empty();
        zonenMeldung += std::any_of(erwartet.meldungen.begin(), erwartet.meldungen.end(),
                                    [](const std::string& m) { return m.find("Routiene") != std::string::npos; });
        mitWachstum += erwartet.maxPunktzahl != max;
    }
    // The cases reach the ways out of the frame path, not only its common case.
    EXPECT_GT(mitMeldung, 20);
    EXPECT_GT(mitWachstum, 20);
    EXPECT_GT(zonenMeldung, 5);
}

} // namespace
