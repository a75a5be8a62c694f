// Zellforn.ini: which section a device gets, what survives a save and load, and the bytes a
// save writes.
#include "nettool/driver/NetDevice.h"
#include "nettool/workshop/ProjectorParameters.h"
#include "nettool/workshop/SettingsFile.h"
#include "platform/testing/CurrentFolder.h"
#include "platform/win/AtomicFile.h"
#include "platform/win/ProfileFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

using namespace zellforn;
namespace fs = std::filesystem;

namespace {

// Lists made-up devices in the driver's global records, runs Load_Projector_Ini_File or
// Write_Projector_Ini_File on Zellforn.ini in a temporary current folder, and checks the
// parameters or the file's bytes. Devices, handles, their count and GlobalMasterLevel are globals,
// so SetUp resets them before each test. A test calls List before it loads or saves, because both
// work on the listed devices. Text written past the profile functions needs their cache cleared;
// WriteFile does that itself. ExpectedSection builds a section's text on its own, as a second
// opinion on what a save writes.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        win::ClearProfileCache();
        Init_Driver_Records();
        GlobalMasterLevel = 1.0;
        OpenDeviceCount = 0;
    }
    // The driver records outlive the fixture, so the devices listed here are taken out again for
    // whatever runs next in the same program.
    void TearDown() override {
        OpenDeviceCount = 0;
        Init_Driver_Records();
    }
    // A usable device at list position `pos` on slot `slot` (handle slot + 1).
    NetDevice& List(int pos, int slot, const char* id, const char* name, bool usable = true) {
        // Slot and list position are independent: the slot picks the record and the handle, the
        // position picks the place in the open list. A test can so move a device in one without
        // the other.
        NetDevice& d = NetDevices[static_cast<size_t>(slot)];
        HandleTable[static_cast<size_t>(slot)] = slot + 1;
        Rebuild_Slot_Handles();
        d.link_ok = usable ? 1 : 0;
        std::snprintf(d.id_text, sizeof d.id_text, "%s", id);
        std::snprintf(d.friendly_name, sizeof d.friendly_name, "%s", name);
        std::snprintf(d.ip_text, sizeof d.ip_text, "127.0.0.%d", slot + 2);
        OpenDeviceHandles[static_cast<size_t>(pos)] = slot + 1;
        // Taking the maximum lets positions be listed in any order without shrinking the count.
        OpenDeviceCount = std::max(OpenDeviceCount, pos + 1);
        return d;
    }
    static void WriteFile(const std::string& text) {
        // Binary mode keeps the CR LF pairs as given. The stream is a temporary, so the file is
        // closed at the end of this statement, before the cache is cleared.
        std::ofstream("Zellforn.ini", std::ios::binary) << text;
        win::ClearProfileCache();
    }
    static std::string ReadFile() {
        std::ifstream in("Zellforn.ini", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Built before SetUp and destroyed after TearDown, so the bare name Zellforn.ini stays inside
    // this folder for the whole test.
    testing_support::CurrentFolder folder_{"zellforn-ini"};
};

TEST_F(SettingsFile, EachDeviceFindsItsSectionByIdThenByNameInSectionOrder) {
    // The lower-case section and count key also check that names are matched without regard to
    // case; if they were missed, the count of 3 and the level 0.5 would not be found.
    WriteFile("[global]\r\nnumber_of_projectors=3\r\nMaster_Level=0.5\r\n"
              "[Projector_01]\r\nDevice_ID=\r\nDevice_Friendly_Name=Stage\r\ngeo_size_x=0.1\r\n"
              "[Projector_02]\r\nDevice_ID=AAAAAAAA:00000001:00000002\r\nDevice_Friendly_Name=Old\r\ngeo_size_x=0.2\r\n"
              "[Projector_03]\r\nDevice_ID=CCCCCCCC:00000001:00000002\r\ngeo_size_x=0.3\r\n"
              "[Projector_04]\r\nDevice_ID=DDDDDDDD:00000001:00000002\r\ngeo_size_x=0.4\r\n"
              "[Projector_05]\r\nDevice_ID=\r\nDevice_Friendly_Name=\r\ngeo_size_x=0.5\r\n");
    // Position 0 was second when written: found by its ID. Position 1: its name is in
    // section 1 and its ID in section 2 — the lower section wins. Position 2: only section 4
    // names it, which lies beyond Number_Of_Projectors. Position 3: nameless, never matches 5.
    NetDevice& a = List(0, 0, "AAAAAAAA:00000001:00000002", "Lab");
    // Projector_01 matches this device by name before its ID in Projector_03 is reached, so it
    // ends up with 0.1 and not 0.3. The device before it passes over Projector_01 and takes 0.2 by
    // ID, although the name stored there is Old and not Lab.
    NetDevice& b = List(1, 1, "CCCCCCCC:00000001:00000002", "Stage");
    NetDevice& c = List(2, 2, "DDDDDDDD:00000001:00000002", "Far");
    NetDevice& e = List(3, 3, "EEEEEEEE:00000001:00000002", "");
    Load_Projector_Ini_File();
    EXPECT_NEAR(a.ProjectorParameters.geo_size_x, 0.2, 1e-7);
    EXPECT_NEAR(b.ProjectorParameters.geo_size_x, 0.1, 1e-7);
    // No section within the count of 3 fits, so the default size stays and the 0.4 of Projector_04
    // is not taken.
    EXPECT_EQ(c.ProjectorParameters.geo_size_x, 1.0);
    EXPECT_EQ(e.ProjectorParameters.geo_size_x, 1.0);
    EXPECT_EQ(GlobalMasterLevel, 0.5);
    // Tables are built for every listed device, matched or not.
    EXPECT_EQ(c.ProjectorParameters.colors[0].curve_table[200], 200);
    EXPECT_EQ(e.ProjectorParameters.colors[0].hsv_table[0], 255);
}

TEST_F(SettingsFile, HostileCountsAndValuesAreBoundedAndRealsComeBackInSinglePrecision) {
    // Point 007 is the last one inside the curve limit of 8 and point 008 the first one outside,
    // so the second must not be stored. In the same way HSV point 049 is the last inside the limit
    // of 50.
    WriteFile("[Global]\r\nNumber_Of_Projectors=1\r\nMaster_Level=abc\r\n"
              "[Projector_01]\r\nDevice_ID=AAAAAAAA:00000001:00000002\r\n"
              "geo_shift_x=0.123456789\r\ngeo_swap_xy=1xyz\r\ngeo_correction_enabled=yes\r\n"
              "Color_1__curve_points=12\r\nColor_2__curve_points=0\r\nColor_1__HSV_points=60\r\n"
              "Color_1__curve_point_x_007=60000\r\nColor_1__curve_point_x_008=1\r\n"
              "Color_1__HSV_point_y_049=77\r\nsafety_zone_x2=99999999999\r\n");
    NetDevice& a = List(0, 0, "AAAAAAAA:00000001:00000002", "");
    Load_Projector_Ini_File();
    const ProjectorParameters& p = a.ProjectorParameters;
    EXPECT_EQ(GlobalMasterLevel, 1.0) << "unparsable: unchanged";
    // The text is read as a float and then widened, so the value equals 0.123456789f and not the
    // double of the same digits. Comparing with the plain double would fail.
    EXPECT_EQ(p.geo_shift_x, static_cast<double>(0.123456789f));
    EXPECT_NEAR(p.geo_shift_x, 0.1234568, 1e-7);
    // Integers take the leading digits and stop at the first other character: 1xyz gives 1, and
    // yes, which has none, gives 0. An unreadable Master_Level differs, as it keeps its old value.
    EXPECT_EQ(p.geo_swap_xy, 1);
    EXPECT_EQ(p.geo_correction_enabled, 0);
    EXPECT_EQ(p.colors[0].curve_points, 8);
    EXPECT_EQ(p.colors[0].curve_point_x[7], 60000);
    EXPECT_EQ(p.colors[1].curve_points, 2) << "counts below 2 are stored as 2";
    EXPECT_EQ(p.colors[0].HSV_points, 50);
    EXPECT_EQ(p.colors[0].HSV_point_y[49], 77);
    // 99,999,999,999 does not fit 32 bits and is held at the largest value instead of wrapping.
    EXPECT_EQ(p.safety_zone_x2, INT32_MAX);
}

TEST_F(SettingsFile, AHugeSectionCountLooksOnlyAtTheSectionsTheFileHas) {
    // Two thousand million sections named by the count: the load looks at the ones that
    // exist, in number order, spelt as the lookup by number spells them.
    WriteFile("[Global]\r\nNumber_Of_Projectors=2147483647\r\n"
              "[Projector_7]\r\nDevice_ID=AAAAAAAA:00000001:00000002\r\ngeo_size_x=0.7\r\n"
              "[projector_150]\r\nDevice_ID=AAAAAAAA:00000001:00000002\r\ngeo_size_x=0.15\r\n"
              "[Projector_09]\r\nDevice_Friendly_Name=Stage\r\ngeo_size_x=0.9\r\n"
              "[Projector_2147483647]\r\nDevice_Friendly_Name=Far\r\ngeo_size_x=0.2\r\n");
    // Its ID stands in two sections. Number 7 is looked up as Projector_07, so [Projector_7] does
    // not count, and the device gets 0.15 from section 150, whose lower-case spelling does match.
    NetDevice& a = List(0, 0, "AAAAAAAA:00000001:00000002", "Lab");
    NetDevice& b = List(1, 1, "CCCCCCCC:00000001:00000002", "Stage");
    NetDevice& c = List(2, 2, "DDDDDDDD:00000001:00000002", "Far");
    Load_Projector_Ini_File();
    EXPECT_NEAR(a.ProjectorParameters.geo_size_x, 0.15, 1e-7) << "[Projector_7] is not section 7's spelling";
    EXPECT_NEAR(b.ProjectorParameters.geo_size_x, 0.9, 1e-7);
    // This section's number equals the count, so the bound is inclusive. It is also the largest
    // 32-bit int, which a plain loop counter could not step past without overflow.
    EXPECT_NEAR(c.ProjectorParameters.geo_size_x, 0.2, 1e-7);
}

// The section a save writes, built here from the key tables on their own.
std::string ExpectedSection(int nn, const std::string& id, const std::string& ip, const std::string& name,
                            const ProjectorParameters& p) {
    std::string s;
    char buf[512]; // the largest double has 309 digits before the point
    // The order of the calls below is the order of the keys in the file. It matters, because the
    // tests compare whole text and not single keys.
    auto kv = [&](const std::string& k, const std::string& v) { s += k + "=" + v + "\r\n"; };
    auto i = [&](const std::string& k, long v) { kv(k, std::to_string(v)); };
    // Six decimals in fixed notation, formatted by the C library itself, which makes it the
    // reference for how a save writes reals.
    auto r = [&](const std::string& k, double v) {
        std::snprintf(buf, sizeof buf, "%f", v);
        kv(k, buf);
    };
    std::snprintf(buf, sizeof buf, "[Projector_%02d]\r\n", nn);
    s += buf;
    kv("Device_ID", id);
    kv("Device_IP", ip);
    kv("Device_Friendly_Name", name);
    i("geo_correction_enabled", p.geo_correction_enabled);
    i("geo_swap_xy", p.geo_swap_xy);
    r("geo_size_x", p.geo_size_x);
    r("geo_size_y", p.geo_size_y);
    r("geo_shift_x", p.geo_shift_x);
    r("geo_shift_y", p.geo_shift_y);
    r("Master_Level", p.Master_Level);
    i("color_correction_mode", p.color_correction_mode);
    for (int c = 1; c <= 6; ++c) {
        const ColorBlock& b = p.colors[static_cast<size_t>(c - 1)];
        const std::string pre = "Color_" + std::to_string(c) + "__";
        i(pre + "curve_points", b.curve_points);
        i(pre + "mixing_mode", b.mixing_mode);
        for (int m = 1; m <= 6; ++m) r(pre + "mapping_source_" + std::to_string(m), b.mapping_source[static_cast<size_t>(m - 1)]);
        // Only the points in use are written, not the whole array. Their numbers start at 000,
        // while colours and mapping sources count from 1, hence the - 1 in those indexes.
        for (int n = 0; n < b.curve_points; ++n) {
            // Both calls below share this text in buf. That works because i formats with to_string
            // and leaves buf alone; r would overwrite it.
            std::snprintf(buf, sizeof buf, "%03d", n);
            i(pre + "curve_point_x_" + buf, b.curve_point_x[static_cast<size_t>(n)]);
            i(pre + "curve_point_y_" + buf, b.curve_point_y[static_cast<size_t>(n)]);
        }
        i(pre + "HSV_points", b.HSV_points);
        r(pre + "HSV_saturation_damping", b.HSV_saturation_damping);
        for (int n = 0; n < b.HSV_points; ++n) {
            std::snprintf(buf, sizeof buf, "%03d", n);
            i(pre + "HSV_point_x_" + buf, b.HSV_point_x[static_cast<size_t>(n)]);
            i(pre + "HSV_point_y_" + buf, b.HSV_point_y[static_cast<size_t>(n)]);
        }
        // The first entry spells out the pair type so that the compiler can deduce the type of the
        // list; the others can then be bare braces.
        for (auto [k, v] : {std::pair<const char*, double>{"t_rise", b.t_rise}, {"t_fall", b.t_fall}, {"factor_fix", b.factor_fix},
                            {"factor_cor", b.factor_cor}, {"limit_cor", b.limit_cor}, {"blankshift_on", b.blankshift_on},
                            {"blankshift_off", b.blankshift_off}, {"shift_filter_fac", b.shift_filter_fac}})
            r(pre + k, v);
    }
    i("safety_action", p.safety_action);
    r("safety_minimum_speed", p.safety_minimum_speed);
    r("safety_speed_increment_limit", p.safety_speed_increment_limit);
    r("safety_point_increment", p.safety_point_increment);
    r("safety_point_decrement", p.safety_point_decrement);
    i("safety_zone_mode", p.safety_zone_mode);
    i("safety_zone_x1", p.safety_zone_x1);
    i("safety_zone_x2", p.safety_zone_x2);
    i("safety_zone_y1", p.safety_zone_y1);
    i("safety_zone_y2", p.safety_zone_y2);
    i("overload_action", p.overload_action);
    r("overload_factor", p.overload_factor);
    r("overload_limit", p.overload_limit);
    i("DetectLdsStop", p.DetectLdsStop);
    return s;
}

TEST_F(SettingsFile, ASaveWritesTheKeyTablesAndLoadsBackOnAnotherPosition) {
    NetDevice& a = List(0, 0, "AAAAAAAA:00000001:00000002", "Lab");
    // An unusable device still counts and gets its controlled_by line, but neither a connected_to
    // line nor a section. The numbers are not closed up, so the file holds Projector_01 and
    // Projector_03.
    List(1, 5, "BBBBBBBB:00000001:00000002", "Off", /*usable=*/false);
    // A name made of this single byte is expected to come out as an empty Device_Friendly_Name.
    NetDevice& c = List(2, 2, "CCCCCCCC:00000001:00000002", "\xFF");
    // The three words are joined by exclusive or in connected_to: 11111111 ^ 22222222 = 33333333,
    // and ^ 0000FFFF gives 3333CCCC. For the other device 1 ^ 2 ^ 4 = 7.
    a.identity = {0x11111111, 0x22222222, 0x0000FFFF};
    c.identity = {1, 2, 4};
    // -0.75 is exact both in six decimals and as a float, so the reloaded value can be compared
    // for equality.
    a.ProjectorParameters.geo_size_x = -0.75;
    a.ProjectorParameters.colors[2].curve_points = 3;
    a.ProjectorParameters.colors[2].curve_point_x = {0, 30000, 65535};
    a.ProjectorParameters.colors[2].curve_point_y = {0, 50000, 65535};
    GlobalMasterLevel = 0.25;
    // A copy, because the driver records are reset later and the expected text should not depend
    // on anything the save might change.
    const ProjectorParameters saved = a.ProjectorParameters;
    Write_Projector_Ini_File();

    const std::string global = "[Global]\r\nInifile_Version=1\r\nTool_Version=139\r\nMaster_Level=0.250000\r\n"
                               "Number_of_Projectors=3\r\n"
                               "Physical_Device_01_controlled_by=01\r\nPhysical_Device_01_connected_to=3333CCCC\r\n"
                               "Physical_Device_02_controlled_by=02\r\n"
                               "Physical_Device_03_controlled_by=03\r\nPhysical_Device_03_connected_to=00000007\r\n";
    const std::string expected = global + ExpectedSection(1, "AAAAAAAA:00000001:00000002", "127.0.0.2", "Lab", saved) +
                                 ExpectedSection(3, "CCCCCCCC:00000001:00000002", "127.0.0.4", "", c.ProjectorParameters);
    EXPECT_EQ(ReadFile(), expected);

    // Next run: the device is listed first now, on another slot; it gets its own values back.
    OpenDeviceCount = 0;
    Init_Driver_Records();
    GlobalMasterLevel = 1.0;
    NetDevice& again = List(0, 7, "AAAAAAAA:00000001:00000002", "Lab");
    // Makes the load read the file from disk and not what the save may have left in the cache.
    win::ClearProfileCache();
    Load_Projector_Ini_File();
    EXPECT_EQ(GlobalMasterLevel, 0.25);
    const ProjectorParameters& p = again.ProjectorParameters;
    EXPECT_EQ(p.geo_size_x, -0.75);
    EXPECT_EQ(p.colors[2].curve_points, 3);
    EXPECT_EQ(p.colors[2].curve_point_y[1], 50000);
    // Entry 0x80 stands for input 32768, between the points at 30000 and 65535. Linear
    // interpolation gives 50000 + 15535 * 2768 / 35535, about 51210, and the high byte of that is
    // 200.
    EXPECT_EQ(p.colors[2].curve_table[0x80], static_cast<uint8_t>((50000 + (15535.0 * (32768 - 30000) / 35535)) / 256));
    EXPECT_EQ(p.colors[0].HSV_points, 6);
    // The file holds 0.700000, which is read back as the float nearest to 0.7 and then widened.
    EXPECT_EQ(p.safety_point_decrement, static_cast<double>(0.7f));
}

// A save replaces the file once, whatever the number of keys, and keeps what else the file
// holds; a save that cannot replace the file says so and leaves the old one whole.
TEST_F(SettingsFile, ASaveReplacesTheFileOnceAndAFailedSaveKeepsTheOldOne) {
    List(0, 0, "AAAAAAAA:00000001:00000002", "Lab");
    List(1, 1, "BBBBBBBB:00000001:00000002", "Bench");
    WriteFile("; kept\r\n[Mine]\r\nx=1\r\n");
    int replacements = 0;
    // Counts the rename steps, one per replacement of the file; returning false lets each step go
    // ahead.
    win::SetAtomicWriteFailureHook([&](win::AtomicWriteStep s) {
        replacements += s == win::AtomicWriteStep::Rename;
        return false;
    });
    EXPECT_TRUE(Write_Projector_Ini_File());
    // The hook refers to the local counter, so it must be gone before this test ends. Removing it
    // here also keeps the later save out of the count.
    win::SetAtomicWriteFailureHook({});
    EXPECT_EQ(replacements, 1);
    const std::string written = ReadFile();
    // The old text stays in front, comment included, and the new sections follow it.
    EXPECT_TRUE(written.starts_with("; kept\r\n[Mine]\r\nx=1\r\n[Global]\r\n")) << written.substr(0, 80);
    EXPECT_NE(written.find("[Projector_02]\r\nDevice_ID=BBBBBBBB:00000001:00000002\r\n"), std::string::npos);

    // Changes what the next save would write. Without it, the old and new contents would be the
    // same and the comparison at the end would prove nothing.
    NetDevices[0].ProjectorParameters.geo_shift_x = 0.5;
    {
        win::ScopedAtomicWriteFailure fail(win::AtomicWriteStep::Write);
        EXPECT_FALSE(Write_Projector_Ini_File());
    }
    EXPECT_EQ(ReadFile(), written);
}

// Every real is written as "%f" writes it: signs of zero and of values that round to zero,
// halfway cases at the sixth place (to the even digit), the largest and smallest doubles, inf
// and nan with their signs.
TEST_F(SettingsFile, RealsAreWrittenAsPercentFWritesThem) {
    List(0, 0, "AAAAAAAA:00000001:00000002", "Lab");
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 0.0078125 and 0.0234375 are exact in binary and so true halfway cases: they become 0.007812
    // and 0.023438, each with an even last digit. 5e-7 is not exact and rounds by its real value.
    // -1e-9 must come out as -0.000000.
    const std::vector<double> values = {
        0.0, -0.0, 1.0, -1.0, 0.1, static_cast<double>(0.7f), 1e-7, -1e-9, 5e-7, 4.9999999e-7, 1.5e-6,
        0.0078125, 0.0234375, -0.0078125, 0.5078125, 2.0000005, 9.5367431640625e-07, 0.9999995, 999999.9999995,
        123456789.123456789, 1e15, 4503599627370497.5, static_cast<double>(std::numeric_limits<float>::max()), 1e300,
        std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
        std::numeric_limits<double>::denorm_min(), inf, -inf, nan, -nan, static_cast<double>(std::strtof("-nan", nullptr)),
    };
    for (size_t round = 0; round < 4; ++round) {
        ProjectorParameters& p = NetDevices[0].ProjectorParameters;
        // Each round starts 7 places further on in the list of 33 values and wraps round, so a
        // field meets a different entry in each of the four rounds.
        size_t next = round * 7;
        const auto take = [&](double& v) { v = values[next++ % values.size()]; };
        for (double* v : {&p.geo_size_x, &p.geo_size_y, &p.geo_shift_x, &p.geo_shift_y, &p.Master_Level, &p.safety_minimum_speed,
                          &p.safety_speed_increment_limit, &p.safety_point_increment, &p.safety_point_decrement,
                          &p.overload_factor, &p.overload_limit})
            take(*v);
        for (ColorBlock& b : p.colors) {
            for (double& v : b.mapping_source) take(v);
            for (double* v : {&b.HSV_saturation_damping, &b.t_rise, &b.t_fall, &b.factor_fix, &b.factor_cor, &b.limit_cor,
                              &b.blankshift_on, &b.blankshift_off, &b.shift_filter_fac})
                take(*v);
        }
        ASSERT_TRUE(Write_Projector_Ini_File());
        const std::string written = ReadFile();
        // With one listed device its section comes last, so comparing from here to the end also
        // shows that nothing follows it and that no section of an earlier round is left behind.
        const size_t at = written.find("[Projector_01]");
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(written.substr(at), ExpectedSection(1, "AAAAAAAA:00000001:00000002", "127.0.0.2", "Lab", p)) << "round " << round;
    }
}

} // namespace
