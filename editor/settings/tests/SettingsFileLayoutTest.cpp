// The settings file against bytes written out by hand from its layout: every key of the
// optimisation, hardware, zone, geometry and version sections, a non-default value in each,
// in the order the full save writes them. The load must turn those bytes into the values
// below, and a save of those values into an empty file must give the same bytes.
#include "SettingsPassTestSupport.h"

#include "editor/options/ProjectorSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using settingstest::SettingsPassTest;

std::string I(long a) { return "(" + std::to_string(a) + ")"; }
std::string I(long a, long b) { return "(" + std::to_string(a) + "," + std::to_string(b) + ")"; }
std::string I(long a, long b, long c) { return "(" + std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c) + ")"; }
// A single as the file stores it: the value times 10000.
std::string S(long zehntausendstel) { return std::to_string(zehntausendstel); }

bool Routet(long o, long s) { return s == (o + 1) % 16 || (s == o && o % 3 == 0); }

// The file the full save writes for the fixture's values, line by line.
std::string Golden() {
    std::string f;
    auto abschnitt = [&](const std::string& name) { f += "[" + name + "]\r\n"; };
    auto zeile = [&](const std::string& k, const std::string& v) { f += k + "=" + v + "\r\n"; };

    abschnitt("Optionen_Optimierung");
    for (long o = 0; o <= 15; ++o) {
        zeile("NewPointColorCount" + I(o), S((o + 5) * 10000));
        zeile("AdCornerPoints" + I(o), S((o + 7) * 10000));
        zeile("OldPointColorCount" + I(o), S((o + 2) * 10000));
        zeile("MaxStreckenLaenge" + I(o), S((900 + o) * 10000));
        zeile("MaxStreckenLaengeGeblankt" + I(o), S((1000 + o) * 10000));
        zeile("MaxSoftColorAbstand" + I(o), S((400 + o) * 10000));
        zeile("MaxTextAbstand" + I(o), S((200 + o) * 10000));
        zeile("PPS" + I(o), S((20000 + 1000 * o) * 10000));
        zeile("GoMitte" + I(o), "0");
        zeile("MinimumFrameStartPunkte" + I(o), S((20 + o) * 10000));
        zeile("MinimumFrammeEndPunkte" + I(o), S((30 + o) * 10000));
        for (long k = 0; k <= 3; ++k) zeile("NoPointValue" + I(o, k), S((100 * o + k + 1) * 10000));
        zeile("NoPointStyle" + I(o), S((1 + o % 2) * 10000));
    }
    const char* steigung[] = {"5000", "6250", "7500"};
    const char* offset[] = {"1000", "2000", "3000"};
    for (long o = 0; o <= 15; ++o)
        for (long c = 0; c <= 2; ++c) {
            const std::string oc = std::to_string(o) + "_" + std::to_string(c);
            zeile("Steigung" + oc, steigung[c]);
            zeile("Offset" + oc, offset[c]);
            zeile("TTL_Gesetzt" + oc, "10000");
        }
    for (long o = 0; o <= 15; ++o) zeile("Intensitaet_gleich_HellsteFarbe" + I(o), "0");
    for (long o = 0; o <= 15; ++o)
        for (long c = 0; c <= 2; ++c) zeile("Blankshift" + I(o, c), S((c + 1) * 10000));

    abschnitt("Optionen_Hardware");
    zeile("formOptionen.checkInitUlbor(1)", "10000");
    for (long o = 0; o <= 15; ++o) {
        zeile("HardwareBezeichnung" + I(o), "Laser " + std::string(1, static_cast<char>('A' + o)));
        zeile("Device.DeviceName_" + std::to_string(o), o == 15 ? "No Device" : "dev" + std::to_string(14 - o));
    }
    zeile("CountDownAusgabe(0)", "0");
    for (long o = 1; o <= 3; ++o) zeile("CountDownAusgabe" + I(o), "-10000");
    // The routing flags follow [OptionenSonstige] in time, but land in their own section.
    for (long o = 0; o <= 15; ++o)
        for (long s = 0; s <= 15; ++s)
            zeile("Zuordnung_Spurseite_2_Logischespur" + I(s, o), Routet(o, s) ? "-10000" : "0");
    abschnitt("OptionenSonstige");
    zeile("DevicesSchlie\xDF" "enWennLaserAus", "-10000");

    abschnitt("OptionenAusgabe");
    for (long o = 0; o <= 15; ++o) {
        for (long a = 0; a <= 1; ++a)
            for (long b = 0; b <= 1; ++b) {
                const long z = 1000 * o + 100 * a + 10 * b + 1;
                zeile("AudienceZone0" + I(o, a, b), S(z * 10000));
                zeile("AudienceZone1" + I(o, a, b), S(-z * 10000));
            }
        zeile("AudienceHelligkeit0" + I(o), "5000");
        zeile("AudienceHelligkeit1" + I(o), "2500");
        zeile("BeamHelligkeit" + I(o), "7500");
        zeile("\xDC" "bergangsBreite" + I(o), S((1500 + o) * 10000));
    }
    for (long o = 0; o <= 15; ++o) {
        abschnitt("Geometriekorrektur(" + std::to_string(o) + ")");
        zeile("DeckenHoehe", S((1000 + o) * 10000));
        zeile("Drehung", S(15000 + 10000 * o));
        zeile("GlobalGroesseX", "9000");
        zeile("GlobalGroesseY", "8000");
        zeile("ShowGroeseX", "6000");
        zeile("ShowGroeseY", "7000");
        zeile("SpiegelnX", "10000");
        zeile("SpiegelnY(", "10000");
        zeile("SwapXY", "10000");
        zeile("TrapezLWAbstand", S((2000 + o) * 10000));
        zeile("TrapezX(", "5000");
        zeile("TrapezY", "-5000");
        zeile("VerschiebenX", S(1000 * (o + 1)));
        zeile("VerschiebenY", "-2000");
    }
    abschnitt("Optionen_4_frmdmx");
    zeile("DMX_OutputDevice", "dev3");
    zeile("DMX_InputDevice", "dev4");
    abschnitt("Optionen");
    zeile("opener", kKeinOptionenPasswort);
    abschnitt("IniVersion");
    zeile("Version", "300000");
    abschnitt("MaxValues");
    zeile("MaxPunktzahl", "20000");
    return f;
}

class SettingsFileLayout : public SettingsPassTest {};

TEST_F(SettingsFileLayout, TheLoadReadsEveryKeyOfTheHandWrittenFile) {
    Geraete(16, true);
    Datei(Golden());
    frmHaupt.IniLaden();
    EXPECT_TRUE(NeueMeldungen().empty());

    EXPECT_EQ(frmHaupt.IniVersion, 30);
    EXPECT_EQ(frmHaupt.MaxPunktzahl, 20000);
    EXPECT_TRUE(DMXAktiv);
    EXPECT_EQ(SpurenProAusgabe, 57);
    EXPECT_EQ(SpurAnzahl, 912);
    for (long o = 0; o <= 15; ++o) {
        SCOPED_TRACE("output " + std::to_string(o));
        EXPECT_EQ(NewPointColorCount(o), o + 5);
        EXPECT_EQ(MaxTextAbstand(o), 200 + o);
        EXPECT_EQ(PPS(o), 20000 + 1000 * o);
        EXPECT_FALSE(GoMitte(o));
        EXPECT_EQ(MinimumFrameEndPunkte(o), 30 + o);
        EXPECT_EQ(NoPointValue(o, 3), 100 * o + 4);
        EXPECT_EQ(NoPointStyle(o), 1 + o % 2);
        EXPECT_NEAR(Steigung(o, 1), 0.625, 1e-6);
        EXPECT_NEAR(Offset(o, 2), 0.3, 1e-6);
        EXPECT_EQ(TTL_Gesetzt(o, 0), 1);
        EXPECT_FALSE(IntensitaetGleichHellsteFarbe(o));
        EXPECT_EQ(Blankshift(o, 2), 3);
        EXPECT_EQ(HardwareBezeichnung(o), "Laser " + std::string(1, static_cast<char>('A' + o)));
        // Found by internal name: output o has "dev<14-o>", entry 16-o; output 15 none.
        EXPECT_EQ(OutputDevice(o), o == 15 ? 0 : 16 - o);
        for (long s = 0; s <= 15; ++s) EXPECT_EQ(SideRouting(o, s), Routet(o, s)) << "side " << s;
        EXPECT_EQ(AudienceZone1(o, 1, 0), -(1000.0 * o + 101));
        EXPECT_NEAR(BeamHelligkeit(o), 0.75, 1e-6);
        EXPECT_EQ(UebergangsBreite(o), 1500 + o);
        const ProjektorGeometrie& g = Geometriekorrektur(o);
        EXPECT_EQ(g.DeckenHoehe, 1000 + o);
        EXPECT_EQ(g.SpiegelnY, 1);
        EXPECT_NEAR(g.TrapezX, 0.5, 1e-6);
        EXPECT_EQ(g.TrapezLWAbstand, 2000 + o);
        EXPECT_NEAR(g.VerschiebenX, 0.1 * (o + 1), 1e-6);
    }
    EXPECT_EQ((std::vector<bool>{CountDownAusgabe(0), CountDownAusgabe(1), CountDownAusgabe(2), CountDownAusgabe(3)}),
              (std::vector<bool>{false, true, true, true}));
    EXPECT_TRUE(DevicesSchliessenWennLaserAus);
    EXPECT_EQ(DmxAusgabeGeraet, 5);
    EXPECT_EQ(DmxEingabeGeraet, 6);
    EXPECT_EQ(formOptionen.comboDMXPort(0).Text(), "dev3");
    EXPECT_EQ(formOptionen.optIntensitaet_Art(1).Value(), true);
    EXPECT_EQ(formOptionen.lstHardware(0).ListIndex(), 16);
    EXPECT_EQ(formOptionen.SpurZuordnung(1)(0).Value(), rt::vbChecked);
    EXPECT_EQ(formOptionen.SpurZuordnung(2)(0).Value(), rt::vbUnchecked);
    EXPECT_EQ(formOptionen.lblZuordnungAusgabe(2).Caption(), "Laser C") << "the matrix row shows the output's name";
}

TEST_F(SettingsFileLayout, ASaveOfTheLoadedValuesWritesTheHandWrittenBytes) {
    Geraete(16, true);
    Datei(Golden());
    frmHaupt.IniLaden();
    // The audio-DAC box is read by the device scan, not by the load.
    formOptionen.checkInitUlbor(1).SetValue(rt::vbChecked);
    std::filesystem::remove(IniDatei);
    win::ClearProfileCache();
    frmHaupt.INI_Speichern();
    EXPECT_TRUE(NeueMeldungen().empty());
    const std::string geschrieben = editortest::ReadFile(IniDatei);
    // Line by line, for a readable difference.
    const auto a = vb::Split(geschrieben, "\r\n"), b = vb::Split(Golden(), "\r\n");
    EXPECT_EQ(a.size(), b.size());
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i]) {
            ADD_FAILURE() << "first difference at line " << i << ": \"" << a[i] << "\" against \"" << b[i] << "\"";
            break;
        }
    EXPECT_TRUE(geschrieben == Golden()) << "the bytes differ";
}

} // namespace
