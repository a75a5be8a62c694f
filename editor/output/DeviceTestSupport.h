#pragma once
// GoogleTest fixture for tests of the device table, the family start-ups and the opening and
// closing of devices (header only: include it from test programs).
//
// On top of editortest::EditorTest: simulated DACs back to their defaults (every library
// present, no devices), the device table as the start-up creates it, the core services
// started (the debug log is open), and the message texts the device routines show set to
// short test texts.
#include "editor/core/EditorTestSupport.h"
#include "editor/output/Beep.h"
#include "editor/output/DeviceTable.h"
#include "editor/shell/frmHaupt.h"
#include "platform/dac/Simulation.h"
#include "platform/vb/Strings.h"

#include <regex>
#include <string>
#include <vector>

namespace devicetest {

class DeviceTest : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        dac::sim::Reset();
        ResetDeviceTable();
        ResetBeepCount();
        frmHaupt.IniFileReset = false;
        StartCoreServices();
        MessageTable.Set(Sprache, 593, "Alte Version");
        MessageTable.Set(Sprache, 1175, "USB-Geraet nicht offen");
        MessageTable.Set(Sprache, 1192, "Achtung");
    }

    void TearDown() override {
        UnregisterOutputStopHook();
        dac::sim::Reset();
        ResetDeviceTable();
        EditorTest::TearDown();
    }

    // The debug log's lines (closes the log); a device routine's entry (time stamp and 19
    // blanks) shows as its text alone.
    std::vector<std::string> LogTexts() {
        static const std::regex entry(R"(^-?\d+ {19}(\S.*)$)");
        std::vector<std::string> out;
        for (const std::string& line : DebugLogLines()) {
            std::smatch m;
            out.push_back(std::regex_match(line, m, entry) ? m[1].str() : line);
        }
        return out;
    }

    // The texts of every message box shown so far.
    static std::vector<std::string> Boxes() {
        std::vector<std::string> out;
        for (const auto& shown : rt::Dialogs::Shown())
            if (shown.kind == rt::DialogRecord::Kind::MsgBox) out.push_back(shown.text);
        return out;
    }

    // Every field of an entry, in record order, "|"-separated (flags as 1/0).
    // The entry's fields as they are compared: kind, names, family, capabilities, handle, DMX
    // and TTL, universes and library index, joined by "|" (FieldsAre names a differing one).
    static std::string Fields(const DeviceEntry& e) {
        auto num = [](double v) { return vb::CStr(v); };
        return num(e.Kind) + "|" + e.InternerName + "|" + e.Name + "|" + num(e.NameSetzbar) + "|" + e.Familie + "|" +
               num(e.Farbkanaele) + "|" + num(e.MinSpeed) + "|" + num(e.MaxSpeed) + "|" + num(e.SpeedStep) + "|" +
               num(e.MaxFrameSize) + "|" + num(e.Handle) + "|" + num(e.DmxIn) + "|" + num(e.DmxOut) + "|" +
               num(e.TtlOut) + "|" + num(e.DmxOutUniverse) + "|" + num(e.DmxInUniverse) + "|" +
               num(e.TtlOutUniverse) + "|" + num(e.DllIndex);
    }

    // Whether `e` has the fields `expected` lists (as Fields writes them); a failure names
    // every field that differs with both values.
    static ::testing::AssertionResult FieldsAre(const DeviceEntry& e, const std::string& expected) {
        static const char* const kNames[] = {"Kind",         "InternerName",   "Name",          "NameSetzbar",
                                             "Familie",      "Farbkanaele",    "MinSpeed",      "MaxSpeed",
                                             "SpeedStep",    "MaxFrameSize",   "Handle",        "DmxIn",
                                             "DmxOut",       "TtlOut",         "DmxOutUniverse", "DmxInUniverse",
                                             "TtlOutUniverse", "DllIndex"};
        const std::vector<std::string> want = vb::Split(expected, "|");
        const std::vector<std::string> have = vb::Split(Fields(e), "|");
        constexpr size_t kCount = sizeof kNames / sizeof kNames[0];
        if (want.size() != kCount)
            return ::testing::AssertionFailure() << "the expectation lists " << want.size() << " fields, not " << kCount;
        std::string differences;
        for (size_t i = 0; i < kCount; ++i)
            if (want[i] != have[i])
                differences += std::string("\n  ") + kNames[i] + ": expected \"" + want[i] + "\", is \"" + have[i] + "\"";
        if (differences.empty()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "device entry " << e.InternerName << " differs in" << differences;
    }

    // InternerName of every entry after the two fixed ones.
    static std::vector<std::string> FoundDevices() {
        std::vector<std::string> out;
        for (long i = 2; i <= Devices.UBound(); ++i) out.push_back(Devices(i).InternerName);
        return out;
    }

    // Appends a device entry of a family with an open-call identity (no driver involved).
    static long AddDevice(int16_t kind, int16_t dllIndex, const std::string& name = "") {
        DeviceEntry e;
        e.Kind = kind;
        e.InternerName = e.Name = name;
        e.Handle = -1;
        e.DllIndex = dllIndex;
        return AppendDevice(e);
    }
};

} // namespace devicetest
