#pragma once
// Fixture of the settings passes: the device fixture (simulated DACs, device table, debug log)
// with fresh output settings, short message texts, output names and the options window's
// device lists filled from the devices a test adds.
#include "editor/output/tests/DeviceBufferTestSupport.h"

#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/options/OptionsLock.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/settings/SettingsFile.h"
#include "editor/shell/Startup.h"

#include <fstream>
#include <string>
#include <vector>

namespace settingstest {

class SettingsPassTest : public devicetest::DeviceBufferTest {
protected:
    void SetUp() override {
        DeviceBufferTest::SetUp();
        for (int n : {576, 779, 1038, 1039, 1040, 1041, 1193, 1194, 1195, 1953})
            MessageTable.Set(Sprache, n, "T" + std::to_string(n));
        for (long o = 0; o <= 15; ++o) HardwareBezeichnung(o) = "Ausgang " + std::to_string(o + 1);
        for (long o = 0; o <= 15; ++o) CountDownAusgabe(o) = o == 0;
        OptionenPasswort = kKeinOptionenPasswort;
        IniDateiVorhanden = true;
        IniQuellDatei.clear();
        SpurenProAusgabe = 1;
        SpurAnzahl = 12;
        DMXAktiv = false;
        frmHaupt.MaxPunktzahl = 3000;
        frmHaupt.IniVersion = 0;
        frmHaupt.lstHardware_Befüllen();
    }
    void TearDown() override {
        frmHaupt.IniFileReset = false;
        IniDateiVorhanden = false;
        DeviceBufferTest::TearDown();
    }

    // Appends virtual devices "dev0" … with those internal names and fills the device lists.
    static void Geraete(int Anzahl, bool Dmx = false) {
        for (int i = 0; i < Anzahl; ++i) {
            const long d = AddDevice(DeviceKind::Virtual, 0, "dev" + std::to_string(i));
            Devices(d).DmxIn = Devices(d).DmxOut = Dmx;
        }
        frmHaupt.lstHardware_Befüllen();
    }

    static void Datei(const std::string& Inhalt) {
        std::ofstream f(IniDatei, std::ios::binary | std::ios::trunc);
        f << Inhalt;
        f.close();
        win::ClearProfileCache();
    }

    // The message boxes' texts since the last call.
    std::vector<std::string> NeueMeldungen() {
        std::vector<std::string> alle = Boxes();
        std::vector<std::string> neu(alle.begin() + static_cast<long>(std::min(gesehen_, alle.size())), alle.end());
        gesehen_ = alle.size();
        return neu;
    }

private:
    size_t gesehen_ = 0;
};

} // namespace settingstest
