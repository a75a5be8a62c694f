// The start-up device scan, the options window's device lists, binding a device to an
// output and the figure editor's track selector, driven as the user and the start-up do.
#include "editor/output/tests/DeviceBufferTestSupport.h"

#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/live/TrackEvents.h"
#include "editor/playback/EffectState.h"
#include "editor/playlist/frmPlayList.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/dac/Dac.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using dac::Family;

const std::string kSterne(52, '*');

// Records every caption the start window's info line shows.
class InfoZeile : public rt::RuntimeObserver {
public:
    InfoZeile() { vorher_ = rt::SetObserver(this); }
    ~InfoZeile() override { rt::SetObserver(vorher_); }
    void PropertyChanged(rt::Object& o, rt::Prop p) override {
        if (p == rt::Prop::Caption && &o == &frmStartFenster.lblInfo) captions.push_back(frmStartFenster.lblInfo.Caption());
    }
    std::vector<std::string> captions;

private:
    rt::RuntimeObserver* vorher_ = nullptr;
};

class DeviceAssignment : public devicetest::DeviceBufferTest {
protected:
    void SetUp() override {
        DeviceBufferTest::SetUp();
        ResetEffectState();
        MessageTable.Set(Sprache, 61, "Laser starten");
        MessageTable.Set(Sprache, 62, "Laser stoppen");
        MessageTable.Set(Sprache, 1233, "Punkte aller Ausgaenge");
        MessageTable.Set(Sprache, 1234, "Weiter warnen?");
        MessageTable.Set(Sprache, 1235, "mehrfach belegt");
        frmHaupt.cmdPlay.SetCaption(MessageTable(Sprache, 61));
    }

    // The texts of the log steps (a line between two lines of 52 asterisks).
    std::vector<std::string> LogSchritte() {
        const auto zeilen = LogTexts();
        std::vector<std::string> out;
        for (std::size_t k = 0; k + 2 < zeilen.size(); ++k)
            if (zeilen[k] == kSterne && zeilen[k + 2] == kSterne) {
                out.push_back(zeilen[k + 1]);
                k += 2;
            }
        return out;
    }
    static std::vector<std::string> Eintraege(rt::ComboBox& c) {
        std::vector<std::string> out;
        for (int k = 0; k < c.ListCount(); ++k) out.push_back(c.List(k));
        return out;
    }
    // The device lists filled from the table and every output bound to "No Device".
    static void ListenFuellen() { frmHaupt.lstHardware_Befüllen(); }
    static void Waehlen(int ausgabe, int eintrag) { formOptionen.lstHardware(ausgabe).SetListIndex(eintrag); }
    static void USBGeraete(int n) {
        dac::sim::FamilyConfig c;
        c.devices.resize(static_cast<std::size_t>(n));
        dac::sim::Configure(Family::Tivra, std::move(c));
    }
};

TEST_F(DeviceAssignment, ScanRunsTheFamiliesInOrderAndOffersTheFixedEntries) {
    for (const bool audio : {false, true}) {
        SCOPED_TRACE(audio);
        StartCoreServices();  // a fresh log
        dac::sim::Reset();
        INI_Schreiben_Lesen::IniWriteSingle("Optionen_Hardware", "formOptionen.checkInitUlbor(1)", audio ? 1 : 0);
        InfoZeile info;
        frmHaupt.Init_Hardware();

        std::vector<std::string> captions{"Init Realizzer Devices", "Init Zellforn   (network laser interfaces)",
                                          "Init Tivra Devices",     "Init Device Tivra DLL",  // the USB start-up's own
                                          "Init JM Laser Devices",
                                          "Init IDN_Driver Devices", "Init Riya Devices",
                                          "Init ML_Driver Devices", "Init HeliosLaser DAC"};
        std::vector<std::string> schritte{"Init Realizzer Devices", "Init Zellforn   (network laser interfaces)",
                                          "Init Tivra",             "Init JMlaserDll",
                                          "Init IDN_Driver",        "Init Riya",
                                          "Init ML_Driver",         "Init HeliosLaserDAC"};
        if (audio) {
            captions.push_back("Init Audio DAC");
            schritte.push_back("Init ezAudDAC");
        }
        captions.push_back("Init Hardware OK");
        EXPECT_EQ(info.captions, captions);
        EXPECT_EQ(LogSchritte(), schritte);
        EXPECT_EQ(formOptionen.checkInitUlbor(1).Value(), audio ? 1 : 0);

        // No devices: every output list offers the two fixed entries, the DMX lists "No Device".
        for (int o = 0; o <= 15; ++o) {
            EXPECT_EQ(Eintraege(formOptionen.lstHardware(o)), (std::vector<std::string>{"No Device", "Virtual Device"}));
            EXPECT_EQ(formOptionen.lstHardware(o).ListIndex(), 0);
        }
        EXPECT_EQ(Eintraege(formOptionen.comboDMXPort(0)), std::vector<std::string>{"No Device"});
        EXPECT_EQ(Eintraege(formOptionen.comboDMXPort(1)), std::vector<std::string>{"No Device"});
        EXPECT_TRUE(rt::Dialogs::Shown().empty());
        ResetDeviceTable();
    }
}

TEST_F(DeviceAssignment, FillingTheListsBindsEveryOutputToNoDeviceThroughTheirClicks) {
    const long d = AddDevice(DeviceKind::Helios, 1, "HeliosLaserDAC0");
    for (long o = 0; o <= 15; ++o) OutputDevice(o) = 1;
    for (long o = 0; o <= 15; ++o) HardwareBezeichnung(o) = "Ausgang " + std::to_string(o + 1);
    OutputDevice(9) = static_cast<int16_t>(d);
    ListenFuellen();
    for (int o = 0; o <= 15; ++o) {
        EXPECT_EQ(OutputDevice(o), 0) << o;
        // The playlist's row: the output's name and the device bound to it.
        EXPECT_EQ(frmPlayList.lblHardware(o).Caption(), "Ausgang " + std::to_string(o + 1) + " = No Device") << o;
        EXPECT_EQ(Eintraege(formOptionen.lstHardware(o)),
                  (std::vector<std::string>{"No Device", "Virtual Device", "HeliosLaserDAC0"}));
    }
    // The output selectors list "<output name>:<device>".
    HardwareBezeichnung(2) = "Buehne";
    Waehlen(2, 2);
    EXPECT_EQ(OutputDevice(2), d);
    EXPECT_EQ(frmPlayList.lblHardware(2).Caption(), "Buehne = HeliosLaserDAC0");
    for (int k = 0; k <= 3; ++k) {
        ASSERT_EQ(formOptionen.ComboDeviceNr(k).ListCount(), 16);
        EXPECT_EQ(formOptionen.ComboDeviceNr(k).List(2), "Buehne:HeliosLaserDAC0");
        EXPECT_EQ(formOptionen.ComboDeviceNr(k).List(3), HardwareBezeichnung(3) + ":No Device");
    }
    // The buffers follow the binding.
    EXPECT_EQ(HeliosPunkte.UBound(), static_cast<long>((frmHaupt.MaxPunktzahl + 4) * 32));
}

TEST_F(DeviceAssignment, ADeviceOnTwoOutputsWarnsUntilTheUserSaysNo) {
    AddDevice(DeviceKind::Helios, 1, "HeliosLaserDAC0");
    ListenFuellen();
    // "Virtual Device" may be shared freely.
    Waehlen(0, 1);
    Waehlen(1, 1);
    Waehlen(0, 2);
    EXPECT_TRUE(rt::Dialogs::Shown().empty());

    // Yes keeps the warning.
    rt::Dialogs::respond(rt::vbOK, "Device:  HeliosLaserDAC0 mehrfach belegt");
    rt::Dialogs::respond(rt::vbOK, "Punkte aller Ausgaenge");
    rt::Dialogs::respond(rt::vbYes, "Weiter warnen?");
    Waehlen(1, 2);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(OutputDevice(1), OutputDevice(0));  // the binding stays as chosen

    // No silences it: -1 is stored as -10000, and later double uses ask nothing.
    rt::Dialogs::respond(rt::vbOK, "Device:  HeliosLaserDAC0");
    rt::Dialogs::respond(rt::vbOK, "Punkte aller Ausgaenge");
    rt::Dialogs::respond(rt::vbNo, "Weiter warnen?");
    Waehlen(2, 2);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(INI_Schreiben_Lesen::IniGetString("Merfachbelegung_Warnung", "NochmalAnzeigen", ""), "-10000");
    const std::size_t gezeigt = rt::Dialogs::Shown().size();
    Waehlen(3, 2);
    EXPECT_EQ(rt::Dialogs::Shown().size(), gezeigt);
    EXPECT_EQ(OutputDevice(3), OutputDevice(0));
}

TEST_F(DeviceAssignment, ADeviceBeyondIndexFifteenIsWarnedAboutLikeAnyOther) {
    for (int k = 0; k < 18; ++k) AddDevice(DeviceKind::Helios, static_cast<int16_t>(k + 1), "Helios " + std::to_string(k));
    ASSERT_EQ(Devices.UBound(), 19);
    ListenFuellen();
    Waehlen(0, 19);
    rt::Dialogs::respond(rt::vbOK, "Device:  Helios 17 mehrfach belegt");
    rt::Dialogs::respond(rt::vbOK, "Punkte aller Ausgaenge");
    rt::Dialogs::respond(rt::vbYes, "Weiter warnen?");
    Waehlen(15, 19);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(OutputDevice(15), 19);
}

TEST_F(DeviceAssignment, EqualNamesBindTheLaterEntryAndAnEmptyChoiceChangesNothing) {
    AddDevice(DeviceKind::Helios, 1, "Zwilling");
    const long zweiter = AddDevice(DeviceKind::Helios, 2, "Zwilling");
    ListenFuellen();
    Waehlen(4, 2);
    EXPECT_EQ(OutputDevice(4), zweiter);

    USBGeraete(1);
    const long usb = AddDevice(DeviceKind::Tivra, 1, "USB");
    OutputDevice(5) = static_cast<int16_t>(usb);
    formOptionen.lstHardware(5).Clear();
    dac::sim::ClearCalls();
    frmHaupt.Hardware_Change(5);
    EXPECT_EQ(OutputDevice(5), usb);
    EXPECT_TRUE(dac::sim::CallNames().empty());  // nothing closed or reopened

    // While the settings loader holds Init nothing happens at all.
    HardwareBezeichnung(6) = "Ausgang 7";
    ListenFuellen();
    frmHaupt.Init = true;
    Waehlen(6, 2);
    EXPECT_EQ(OutputDevice(6), 0);
    EXPECT_EQ(frmPlayList.lblHardware(6).Caption(), "Ausgang 7 = No Device");
}

TEST_F(DeviceAssignment, OutputOffWithTheCloseOptionKeepsLaserDevicesClosedAndReopensDmx) {
    USBGeraete(2);
    const long laser = AddDevice(DeviceKind::Tivra, 1, "USB Laser");
    const long dmx = AddDevice(DeviceKind::Tivra, 2, "USB DMX");
    // Chosen after the lists fill: filling them chooses their first entry, "No Device".
    ListenFuellen();
    DmxAusgabeGeraet = static_cast<int16_t>(dmx);
    Waehlen(1, static_cast<int>(dmx));  // the DMX interface also feeds output B

    // The device calls of one change, as "function@device".
    auto aufrufe = [] {
        std::vector<std::string> out;
        for (const auto& c : dac::sim::Calls())
            if (c.function == "Tivra_OpenDevice" || c.function == "Tivra_CloseDevice")
                out.push_back(c.function + "@" + std::to_string(c.device));
        return out;
    };
    for (const bool schliessen : {true, false}) {
        SCOPED_TRACE(schliessen);
        formOptionen.CloseDevicesIfOutputIsOFf.SetValue(schliessen ? 1 : 0);  // the option's Click sets the flag
        EXPECT_EQ(DevicesSchliessenWennLaserAus, schliessen);
        Waehlen(0, 0);
        ASSERT_NE(Devices(dmx).Handle, -1);
        dac::sim::ClearCalls();
        Waehlen(0, static_cast<int>(laser));
        EXPECT_EQ(OutputDevice(0), laser);
        EXPECT_FALSE(EditierenAktiv);
        // Every open device is closed; the DMX interface is reopened in any case, the laser
        // only without the option.
        if (schliessen)
            EXPECT_EQ(aufrufe(), (std::vector<std::string>{"Tivra_CloseDevice@1", "Tivra_OpenDevice@1"}));
        else
            EXPECT_EQ(aufrufe(), (std::vector<std::string>{"Tivra_CloseDevice@1", "Tivra_OpenDevice@0", "Tivra_OpenDevice@1"}));
        EXPECT_EQ(Devices(laser).Handle != -1, !schliessen);
        EXPECT_TRUE(dac::sim::State(Family::Tivra, 1).open);
        EXPECT_EQ(dac::sim::State(Family::Tivra, 0).open, !schliessen);
    }

    // With output on the option does not matter: the laser device is reopened.
    frmHaupt.cmdPlay.SetCaption(MessageTable(Sprache, 62));
    DevicesSchliessenWennLaserAus = true;
    Waehlen(0, 0);
    Waehlen(0, static_cast<int>(laser));
    EXPECT_NE(Devices(laser).Handle, -1);
}

TEST_F(DeviceAssignment, RenamingIsOfferedForDevicesThatAllowIt) {
    DeviceEntry e;
    e.Kind = DeviceKind::Helios;
    e.InternerName = e.Name = "Benennbar";
    e.NameSetzbar = true;
    const long d = AppendDevice(e);
    ListenFuellen();
    Waehlen(7, static_cast<int>(d));
    for (int o = 0; o <= 15; ++o) EXPECT_EQ(formOptionen.cmdSetFriendlyName(o).Enabled(), o == 7) << o;
}

TEST_F(DeviceAssignment, TrackSelectorEditsTheChosenTrack) {
    ASSERT_EQ(frmHaupt.ComboDeviceNr.ListCount(), 48);
    EXPECT_EQ(frmHaupt.ComboDeviceNr.List(0), "A 0");
    EXPECT_EQ(frmHaupt.ComboDeviceNr.List(3), "B 3");
    EXPECT_EQ(frmHaupt.ComboDeviceNr.List(47), "P 47");
    Tracks(47).Figur = -1;
    Tracks(47).Frame = 5;
    frmHaupt.ComboDeviceNr.SetListIndex(47);
    EXPECT_EQ(EditorSpur, 47);
    EXPECT_EQ(Tracks(47).Figur, 0);
    EXPECT_EQ(Tracks(47).Frame, 0);
    EXPECT_FALSE(frmHaupt.Init);

    // Held off while Init is set.
    frmHaupt.Init = true;
    frmHaupt.ComboDeviceNr.SetListIndex(3);
    EXPECT_EQ(EditorSpur, 47);
}

TEST_F(DeviceAssignment, TrackSelectorWaitsForTheBusyFlagOnlyABoundedTime) {
    // The flag's holder sits lower on this call stack and cannot let go while the click
    // waits; a tempo re-trigger meanwhile loads timing only, leaving the flag alone.
    frmHaupt.Besetzt = true;
    BpmNurTiming = true;
    bool freigegeben = false;
    // Stands in for the holder finishing an hour later: an unbounded wait ends only here.
    harness.At(3'600'000, [&] {
        freigegeben = true;
        frmHaupt.Besetzt = false;
    });
    frmHaupt.ComboDeviceNr.SetListIndex(5);
    EXPECT_FALSE(freigegeben) << "the click waited until the holder let go";
    EXPECT_EQ(EditorSpur, 5);
    EXPECT_TRUE(frmHaupt.Besetzt);
    frmHaupt.Besetzt = false;
    BpmNurTiming = false;
}

}  // namespace
