// The hardware page's device choosers and rename commands, on simulated interfaces of the
// three families that keep a name and on one that keeps none.
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/options/formOptionen.h"
#include "editor/output/DeviceTestSupport.h"
#include "editor/output/HeliosLaserDAC.h"
#include "platform/dac/Dac.h"
#include "platform/dac/Tivra.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Input.h"
#include "platform/forms/KeyCodes.h"

#include <gtest/gtest.h>

namespace {

using dac::Family;

// Drives the device lists and rename buttons of the options window through simulated input, then
// compares the Devices table, the lists on screen and the names held by simulated Tivra, JmLaser
// and Helios interfaces. SetUp configures one interface per family before the hardware is
// initialised. The tests then find a device with DeviceOfKind, put it on an output with Bind and
// trigger a rename. A rename asks its questions while the click is still running, so the dialog
// answers have to be queued beforehand; MsgBoxes reads back afterwards what was shown. All of this
// works on program-wide tables, so a change made for one output can show up in the lists of the
// others.
class DeviceNames : public devicetest::DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        // Each message text becomes "T" plus its number, so an expected box can be named exactly:
        // message 1046 reads "T1046" whatever the language.
        for (int n : {1045, 1046, 1047, 1048, 1050, 1233, 1234, 1235})
            MessageTable.Set(Sprache, n, "T" + std::to_string(n));
        // The caption of the play button doubles as the output's state: when it equals message 61,
        // the laser counts as stopped. Both therefore get the same text here.
        MessageTable.Set(Sprache, 61, "Laser starten");
        frmHaupt.cmdPlay.SetCaption("Laser starten");
        INI_Schreiben_Lesen::IniWriteSingle("Merfachbelegung_Warnung", "NochmalAnzeigen", -1);
        for (Family f : {Family::Tivra, Family::JmLaser, Family::Helios}) {
            dac::sim::FamilyConfig c;
            // With a single device per family, the first match in DeviceOfKind is also the only
            // one.
            c.devices.resize(1);
            c.devices[0].name = f == Family::Tivra ? "USB Eins" : f == Family::JmLaser ? "JM Eins" : "Helios Eins";
            dac::sim::Configure(f, std::move(c));
        }
        frmHaupt.Init_Hardware();
        // Outputs 0 to 15 are named A to P, which makes list entries easy to trace: output 3
        // appears as "D:" followed by its device's name.
        for (long j = 0; j <= 15; ++j) HardwareBezeichnung(j) = std::string(1, static_cast<char>('A' + j));
        formOptionen.Show();
        formOptionen.cmdOptionen_Click(5);
    }
    void TearDown() override {
        formOptionen.Unload();
        DeviceTest::TearDown();
    }
    // Searches from the low end and returns -1 when the kind is absent. Callers assert a result
    // above 1, because entries 0 and 1 are "No Device" and the virtual device.
    static long DeviceOfKind(int16_t kind) {
        for (long i = Devices.LBound(); i <= Devices.UBound(); ++i)
            if (Devices(i).Kind == kind) return i;
        return -1;
    }
    // Binds the device to the output as the user does: picking its entry.
    static void Bind(int output, long device) {
        // List entries run parallel to the Devices table, so the device index is also the list
        // index. A failed ASSERT leaves only this helper, not the calling test.
        ASSERT_TRUE(rt::input::SelectItem(formOptionen.lstHardware(output), static_cast<int>(device)));
        ASSERT_EQ(OutputDevice(output), device);
    }
    // Keeps the message boxes and drops the input box that asks for the name. The record covers
    // everything since the last ResetResponder.
    static std::vector<std::string> MsgBoxes() {
        std::vector<std::string> out;
        for (const auto& d : rt::Dialogs::Shown())
            if (d.kind == rt::DialogRecord::Kind::MsgBox) out.push_back(d.text);
        return out;
    }
};

TEST_F(DeviceNames, ATivraNameIsCutTo32AndWrittenBlankPaddedIntoTheDevice) {
    const long usb = DeviceOfKind(DeviceKind::Tivra);
    ASSERT_GT(usb, 1);
    Bind(3, usb);
    // 40 letters are cut to 32 and announced by T1045 before T1046 follows; the 10 letters of
    // "Zehn Zeich" fit, so only T1046 appears.
    const struct {
        std::string typed, stored;
        std::vector<std::string> boxes;
    } faelle[] = {{std::string(40, 'x'), std::string(32, 'x'), {"T1045", "T1046"}},
                  {"Zehn Zeich", "Zehn Zeich", {"T1046"}}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.typed);
        // Clears the boxes of the previous row, which would otherwise be counted again in this
        // one.
        rt::Dialogs::ResetResponder();
        rt::Dialogs::respond(rt::Answer::Text(f.typed), "T1050");
        for (const std::string& b : f.boxes) rt::Dialogs::respond(rt::vbOK, b);
        ASSERT_TRUE(rt::input::Click(formOptionen.cmdSetFriendlyName(3)));
        EXPECT_EQ(MsgBoxes(), f.boxes);
        EXPECT_EQ(Devices(usb).Name, f.stored);
        // "Zehn Zeich" gets 32 - 10 = 22 blanks. The stored name must not exceed 32 characters, or
        // the unsigned subtraction would wrap.
        const std::string gepolstert = f.stored + std::string(32 - f.stored.size(), ' ');
        EXPECT_EQ(std::string(TivraNamenPuffer.begin(), TivraNamenPuffer.end()), gepolstert);
        // What the interface's name store now holds. The refilled DMX lists choose their
        // interfaces again, which closes every device: the output's device is opened anew.
        Modul_Global::OpenDACDevices();
        // The handle is taken from the table only after the reopening, and all 32 bytes are read
        // so that the padding is compared too.
        std::array<uint8_t, 32> gelesen{};
        ASSERT_EQ(dac::tivra::Tivra_Read_E2P(Devices(usb).Handle, gelesen, 0, 32), 0);
        EXPECT_EQ(std::string(gelesen.begin(), gelesen.end()), gepolstert);
        EXPECT_EQ(formOptionen.lstHardware(9).List(static_cast<int>(usb)), f.stored) << "every device list";
        // Entry 3 belongs to output D, where the device is bound; the entry joins output name and
        // device name with a colon.
        EXPECT_EQ(formOptionen.ComboDeviceNr(2).List(3), "D:" + f.stored);
        EXPECT_EQ(formOptionen.cmdSetFriendlyName(3).Value(), rt::vbUnchecked);
    }
}

TEST_F(DeviceNames, EachFamilyGetsItsOwnCallAndAKindWithoutANameStoreKeepsItsName) {
    const long jm = DeviceOfKind(DeviceKind::JmLaser), helios = DeviceOfKind(DeviceKind::Helios);
    ASSERT_GT(jm, 1);
    ASSERT_GT(helios, 1);
    Bind(0, jm);
    Bind(1, helios);
    Bind(2, 1);  // the virtual device keeps no name
    const struct {
        int output;
        long device;
        const char* call;  // the library function reached, "" none
        std::string box, name;
    } faelle[] = {{0, jm, "jmLaserSetFriendlyName", "T1046", "JM Neu"},
                  {1, helios, "SetName", "T1046", "Helios Neu"},
                  {2, 1, "", "T1048", "Virtual Device"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.output);
        rt::Dialogs::ResetResponder();
        // Drops the calls made while binding, so that only the rename itself is searched below.
        dac::sim::ClearCalls();
        // The virtual device is offered "Anders", yet its row expects the old name to remain in
        // the table.
        rt::Dialogs::respond(rt::Answer::Text(f.output == 0 ? "JM Neu" : f.output == 1 ? "Helios Neu" : "Anders"));
        rt::Dialogs::respond(rt::vbOK, f.box);
        formOptionen.cmdSetFriendlyName_Click(f.output);
        EXPECT_EQ(MsgBoxes(), std::vector<std::string>{f.box});
        EXPECT_EQ(Devices(f.device).Name, f.name);
        const auto calls = dac::sim::CallNames();
        const bool erreicht = std::find(calls.begin(), calls.end(), f.call) != calls.end();
        EXPECT_EQ(erreicht, *f.call != 0);
    }
    // Reads the name back through the library; only the first 10 characters, the length of "Helios
    // Neu", are compared.
    EXPECT_EQ(HeliosLaserDAC::NameLesen(Devices(helios).Handle).substr(0, 10), "Helios Neu");

    // A device the library no longer answers: the name stays in the table, the box says so.
    Devices(jm).Handle = 999;
    rt::Dialogs::ResetResponder();
    rt::Dialogs::respond(rt::Answer::Text("JM Drei"));
    rt::Dialogs::respond(rt::vbOK, "T1047");
    formOptionen.cmdSetFriendlyName_Click(0);
    EXPECT_EQ(MsgBoxes(), std::vector<std::string>{"T1047"});
    EXPECT_EQ(Devices(jm).Name, "JM Drei");
}

TEST_F(DeviceNames, CancelChangesNoDeviceNameButEmptiesAnOutputName) {
    const long usb = DeviceOfKind(DeviceKind::Tivra);
    Bind(4, usb);
    Bind(7, usb);  // one device on two outputs
    const std::string name = Devices(usb).Name;
    rt::Dialogs::ResetResponder();
    rt::Dialogs::respond(rt::Answer::Cancel(), "T1050");
    formOptionen.cmdSetFriendlyName_Click(4);
    EXPECT_EQ(Devices(usb).Name, name);
    EXPECT_EQ(formOptionen.lstHardware(4).List(static_cast<int>(usb)), name);
    EXPECT_TRUE(MsgBoxes().empty());

    // The rename is started from output 7, but the name belongs to the device, so the entry of
    // output 4 has to change as well.
    rt::Dialogs::respond(rt::Answer::Text("Vorn"), "T1050");
    rt::Dialogs::respond(rt::vbOK, "T1046");
    formOptionen.cmdSetFriendlyName_Click(7);
    for (int k = 0; k <= 3; ++k) {
        EXPECT_EQ(formOptionen.ComboDeviceNr(k).List(4), "E:Vorn") << k;
        EXPECT_EQ(formOptionen.ComboDeviceNr(k).List(7), "H:Vorn") << k;
    }

    // Chosen before the rename so that the check below can tell whether the selection survives the
    // refilling of the list.
    formOptionen.ComboDeviceNr(0).SetListIndex(7);
    // Unlike the device rename, a cancelled output name counts as an empty one: the label keeps
    // only " =" and the list entry begins with the colon.
    rt::Dialogs::respond(rt::Answer::Cancel(), "Please insert your Hardwarename");
    ASSERT_TRUE(rt::input::Click(formOptionen.cmdSetHardwareName(7)));
    EXPECT_EQ(HardwareBezeichnung(7), "");
    EXPECT_EQ(formOptionen.lblSpurSeite(7).Caption(), " =");
    EXPECT_EQ(formOptionen.ComboDeviceNr(1).List(7), ":Vorn");
    EXPECT_EQ(formOptionen.ComboDeviceNr(0).ListIndex(), 7) << "the choice is kept";
    rt::Dialogs::respond(rt::Answer::Text("Decke"), "Please insert your Hardwarename");
    formOptionen.cmdSetHardwareName_Click(7);
    EXPECT_EQ(formOptionen.lblSpurSeite(7).Caption(), "Decke =");
    EXPECT_EQ(formOptionen.ComboDeviceNr(3).List(7), "Decke:Vorn");
}

TEST_F(DeviceNames, TypingInADeviceChooserCompletesAndBindsTheLaterOfTwoEqualNames) {
    const long usb = DeviceOfKind(DeviceKind::Tivra), jm = DeviceOfKind(DeviceKind::JmLaser);
    rt::ComboBox& box = formOptionen.lstHardware(6);
    ASSERT_TRUE(rt::input::Focus(box));
    ASSERT_TRUE(rt::input::TypeText(box, "Virt"));
    EXPECT_EQ(box.Text(), "Virtual Device");
    // The four typed letters stay in front and the completed rest is selected, so the next key
    // replaces it and Backspace removes just that part.
    EXPECT_EQ(box.SelStart(), 4);
    EXPECT_EQ(box.SelText(), "ual Device");
    EXPECT_EQ(OutputDevice(6), 1);

    // Backspace: the text stays as typed and nothing is bound.
    ASSERT_TRUE(rt::input::Key(formOptionen, rt::vbKeyBack));
    EXPECT_EQ(box.Text(), "Virt");
    EXPECT_EQ(OutputDevice(6), 1);

    box.SetText("");
    ASSERT_TRUE(rt::input::TypeText(box, "q"));
    EXPECT_EQ(box.Text(), "") << "no device holds it";

    // Two devices of one name: the later one is bound; renamed, both can be chosen.
    Devices(jm).Name = Devices(usb).Name;
    // The lists hold their own texts, so a name changed directly in the table reaches them only
    // through this refill.
    frmHaupt.lstHardware_Befüllen();
    box.SetText("");
    ASSERT_TRUE(rt::input::TypeText(box, "USB"));
    EXPECT_EQ(OutputDevice(6), std::max(usb, jm));
    // The rename applies to the device bound to output 6, the later of the two. The checks below
    // need that to be the JmLaser one, so it has to follow the Tivra entry in the table.
    rt::Dialogs::respond(rt::Answer::Text("JM Eigen"), "T1050");
    rt::Dialogs::respond(rt::vbOK, "T1046");
    formOptionen.cmdSetFriendlyName_Click(6);
    box.SetText("");
    ASSERT_TRUE(rt::input::TypeText(box, "USB"));
    EXPECT_EQ(OutputDevice(6), usb);
    box.SetText("");
    ASSERT_TRUE(rt::input::TypeText(box, "JM E"));
    EXPECT_EQ(OutputDevice(6), jm);
}

} // namespace
