/*
 * Carries each device's projector corrections between the global device list and the settings
 * file. A load reads the file once, picks for each usable device a numbered section by ID or name,
 * overlays the values found there on the device's parameters and then rebuilds its colour tables.
 * A save goes the other way: it formats the values, queues them in one batch, and only the final
 * commit writes. Both directions take the colour keys from one shared table, so they spell them
 * the same, and both work directly on the entries of NetDevices.
 */
#include "nettool/workshop/SettingsFile.h"

#include "nettool/driver/NetDevice.h"
#include "platform/win/ProfileFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace zellforn {
namespace {

constexpr size_t kTextBuffer = 256;
constexpr size_t kNameBuffer = 1024;

std::string ReadText(const win::ProfileSectionReader& section, std::string_view key, size_t buffer) {
    return section.String(key, "", buffer);
}

// "%d": a leading decimal number; anything else leaves the value as it was.
bool ReadInt(const win::ProfileSectionReader& section, std::string_view key, int32_t& value) {
    // Text after the digits is ignored, so "12abc" reads as 12.
    const std::string text = ReadText(section, key, kTextBuffer);
    const char* s = text.c_str();
    char* end = nullptr;
    errno = 0;
    // Parsed in 64 bits and then clamped, so a number too large for 32 bits stops at the limit
    // instead of wrapping: 3000000000 becomes 2147483647.
    long long v = std::strtoll(s, &end, 10);
    // Nothing was consumed, so there was no number. Callers rely on this false to keep a present
    // value or to skip the limiting of a count.
    if (end == s) return false;
    value = static_cast<int32_t>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
    return true;
}

// "%f": read in single precision, kept as a double (about seven significant digits survive).
bool ReadReal(const win::ProfileSectionReader& section, std::string_view key, double& value) {
    const std::string text = ReadText(section, key, kTextBuffer);
    const char* s = text.c_str();
    char* end = nullptr;
    float v = std::strtof(s, &end);
    if (end == s) return false;
    value = static_cast<double>(v);
    return true;
}

std::string FormatInt(long long v) { return std::to_string(v); }

// "%f" (the largest double has 309 digits before the point). The library's fixed form with six
// places writes the same text as "%f" in the "C" locale, nan and inf included, without going
// through the format machinery: a save writes thousands of them.
std::string FormatReal(double v) {
    // The longest text is a sign, 309 digits, the point and six places, 317 characters in all, so
    // the buffer has room to spare.
    char buf[512];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6);
    // to_chars writes no terminating zero; the end of the text is r.ptr.
    if (r.ec == std::errc()) return std::string(buf, r.ptr);
    std::snprintf(buf, sizeof buf, "%f", v);
    return buf;
}

// The pattern must hold exactly one int conversion. "%02d" sets a minimum width only: 7 becomes
// "07" and 123 stays "123". A result over 63 characters would be cut.
std::string Numbered(const char* pattern, int n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

// The numbers 1 .. count whose [Projector_NN] section the file holds, ascending. The count is
// only a number in the file: the search goes through the sections the file has, so a count
// of two thousand million costs no more than the file's size.
std::vector<int> ProjectorSections(const win::ProfileReader& file, int32_t count) {
    static constexpr std::string_view kPrefix = "Projector_";
    std::vector<int> found;
    for (const std::string& name : file.SectionNames()) {
        // At least one character must follow the prefix, otherwise there is no number to parse.
        if (name.size() <= kPrefix.size() || !win::ProfileNamesEqual(std::string_view(name).substr(0, kPrefix.size()), kPrefix))
            continue;
        const char* first = name.data() + kPrefix.size();
        const char* last = name.data() + name.size();
        int j = 0;
        const auto r = std::from_chars(first, last, j);
        // The number must fill the whole rest of the name: "Projector_07x" stops early and is
        // dropped, and one too large for an int reports an error. With a count of 0 or less
        // nothing passes, and the list stays empty.
        if (r.ec != std::errc() || r.ptr != last || j < 1 || j > count) continue;
        // Only the spelling the lookup by number uses ("Projector_07", not "Projector_7").
        if (!win::ProfileNamesEqual(name, Numbered("Projector_%02d", j))) continue;
        found.push_back(j);
    }
    // The file may hold its sections in any order, but the load takes the first one that matches,
    // so ascending numbers decide which wins. The sort also brings equal numbers together, which
    // unique needs in order to drop repeats.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

// A colour block's keys, "Color_<n>__<rest>" with a node number "%03d" or a source number
// "%d" after it. A load and a save go through thousands of them, always the same: they are
// spelled once for the run.
struct ColorKeyNames {
    // Node arrays are indexed by the number in the key, from 0, while mapping sources count from 1
    // in the key: element 0 of block 2 is "Color_2__curve_point_x_000" in one and
    // "Color_2__mapping_source_1" in the other.
    std::string curve_points, mixing_mode, HSV_points, HSV_saturation_damping;
    std::array<std::string, kColorBlocks> mapping_source;
    std::array<std::string, kMaxCurvePoints> curve_point_x, curve_point_y;
    std::array<std::string, kMaxHsvPoints> HSV_point_x, HSV_point_y;
    std::string t_rise, t_fall, factor_fix, factor_cor, limit_cor, blankshift_on, blankshift_off, shift_filter_fac;
};

// One argument list serves all the formats: a format without a last conversion simply ignores
// `number`.
std::string ColorKeyText(const char* format, int color, const char* rest, int number = 0) {
    char text[64];
    const int n = std::snprintf(text, sizeof text, format, color, rest, number);
    // snprintf returns the length the full text would have had, so it is held to the 63 characters
    // the buffer can carry; an error gives an empty key.
    return std::string(text, n < 0 ? 0 : std::min(static_cast<size_t>(n), sizeof text - 1));
}

// `color` counts from 1 to kColorBlocks and is not checked here. The table is built on the first
// call and lives until the program ends, so the returned reference stays valid.
const ColorKeyNames& ColorKeys(int color) {
    static const std::array<ColorKeyNames, kColorBlocks> keys = [] {
        std::array<ColorKeyNames, kColorBlocks> all;
        for (int c = 1; c <= kColorBlocks; ++c) {
            ColorKeyNames& k = all[static_cast<size_t>(c - 1)];
            const auto plain = [c](const char* rest) { return ColorKeyText("Color_%d__%s", c, rest); };
            const auto node = [c](const char* rest, int n) { return ColorKeyText("Color_%d__%s%03d", c, rest, n); };
            k.curve_points = plain("curve_points");
            k.mixing_mode = plain("mixing_mode");
            k.HSV_points = plain("HSV_points");
            k.HSV_saturation_damping = plain("HSV_saturation_damping");
            for (int s = 1; s <= kColorBlocks; ++s)
                k.mapping_source[static_cast<size_t>(s - 1)] = ColorKeyText("Color_%d__%s%d", c, "mapping_source_", s);
            for (int n = 0; n < kMaxCurvePoints; ++n) {
                k.curve_point_x[static_cast<size_t>(n)] = node("curve_point_x_", n);
                k.curve_point_y[static_cast<size_t>(n)] = node("curve_point_y_", n);
            }
            for (int n = 0; n < kMaxHsvPoints; ++n) {
                k.HSV_point_x[static_cast<size_t>(n)] = node("HSV_point_x_", n);
                k.HSV_point_y[static_cast<size_t>(n)] = node("HSV_point_y_", n);
            }
            k.t_rise = plain("t_rise");
            k.t_fall = plain("t_fall");
            k.factor_fix = plain("factor_fix");
            k.factor_cor = plain("factor_cor");
            k.limit_cor = plain("limit_cor");
            k.blankshift_on = plain("blankshift_on");
            k.blankshift_off = plain("blankshift_off");
            k.shift_filter_fac = plain("shift_filter_fac");
        }
        return all;
    }();
    return keys[static_cast<size_t>(color - 1)];
}

// A name whose first byte is 0 or 255 counts as no name and is saved as an empty text. The load
// never matches an empty name, so such a section can be found again only by its ID.
std::string FriendlyNameOf(const NetDevice& d) {
    // Plain char may be signed, and byte 255 would then compare as -1.
    const auto first = static_cast<unsigned char>(d.friendly_name[0]);
    if (first == 0 || first == 255) return {};
    return std::string(d.friendly_name, strnlen(d.friendly_name, sizeof d.friendly_name));
}

// The length is bounded by the array because a text that fills it completely has no terminating
// zero.
std::string IdTextOf(const NetDevice& d) { return std::string(d.id_text, strnlen(d.id_text, sizeof d.id_text)); }

// The device of list position `pos`, or nullptr when it is not usable.
NetDevice* ListedDevice(int pos) {
    // List positions and slots in NetDevices are different numberings; the handle links them. The
    // pointer refers to the global entry itself, so what a caller changes through it is changed in
    // the device.
    const int32_t slot = Get_Device_Index(Get_Device_Handle(pos));
    if (slot == kNoDevice) return nullptr;
    return &NetDevices[static_cast<size_t>(slot)];
}

void ReadColor(const win::ProfileSectionReader& sec, int color, ColorBlock& b) {
    const ColorKeyNames& k = ColorKeys(color);
    // The count has to come before the nodes, since it sets how many are read. It is limited at
    // once because it also bounds the array index below: a count of 20 in the file becomes 8.
    if (ReadInt(sec, k.curve_points, b.curve_points)) b.curve_points = std::clamp<int32_t>(b.curve_points, 2, kMaxCurvePoints);
    ReadInt(sec, k.mixing_mode, b.mixing_mode);
    for (size_t s = 0; s < kColorBlocks; ++s) ReadReal(sec, k.mapping_source[s], b.mapping_source[s]);
    // Nodes at and beyond the count are not looked up and keep the values they had.
    for (int i = 0; i < b.curve_points; ++i) {
        const auto n = static_cast<size_t>(i);
        ReadInt(sec, k.curve_point_x[n], b.curve_point_x[n]);
        ReadInt(sec, k.curve_point_y[n], b.curve_point_y[n]);
    }
    if (ReadInt(sec, k.HSV_points, b.HSV_points)) b.HSV_points = std::clamp<int32_t>(b.HSV_points, 2, kMaxHsvPoints);
    ReadReal(sec, k.HSV_saturation_damping, b.HSV_saturation_damping);
    for (int i = 0; i < b.HSV_points; ++i) {
        const auto n = static_cast<size_t>(i);
        ReadInt(sec, k.HSV_point_x[n], b.HSV_point_x[n]);
        ReadInt(sec, k.HSV_point_y[n], b.HSV_point_y[n]);
    }
    ReadReal(sec, k.t_rise, b.t_rise);
    ReadReal(sec, k.t_fall, b.t_fall);
    ReadReal(sec, k.factor_fix, b.factor_fix);
    ReadReal(sec, k.factor_cor, b.factor_cor);
    ReadReal(sec, k.limit_cor, b.limit_cor);
    ReadReal(sec, k.blankshift_on, b.blankshift_on);
    ReadReal(sec, k.blankshift_off, b.blankshift_off);
    ReadReal(sec, k.shift_filter_fac, b.shift_filter_fac);
}

// Overlays the section on `p`: a key without a readable number leaves its field alone, so a
// section holding only some of the keys changes only those.
void ReadSection(const win::ProfileSectionReader& sec, ProjectorParameters& p) {
    ReadInt(sec, "geo_correction_enabled", p.geo_correction_enabled);
    ReadInt(sec, "geo_swap_xy", p.geo_swap_xy);
    ReadReal(sec, "geo_size_x", p.geo_size_x);
    ReadReal(sec, "geo_size_y", p.geo_size_y);
    ReadReal(sec, "geo_shift_x", p.geo_shift_x);
    ReadReal(sec, "geo_shift_y", p.geo_shift_y);
    ReadReal(sec, "Master_Level", p.Master_Level);
    ReadInt(sec, "color_correction_mode", p.color_correction_mode);
    for (int c = 1; c <= kColorBlocks; ++c) ReadColor(sec, c, p.colors[static_cast<size_t>(c - 1)]);
    ReadInt(sec, "safety_action", p.safety_action);
    ReadReal(sec, "safety_minimum_speed", p.safety_minimum_speed);
    ReadReal(sec, "safety_speed_increment_limit", p.safety_speed_increment_limit);
    ReadReal(sec, "safety_point_increment", p.safety_point_increment);
    ReadReal(sec, "safety_point_decrement", p.safety_point_decrement);
    ReadInt(sec, "safety_zone_mode", p.safety_zone_mode);
    ReadInt(sec, "safety_zone_x1", p.safety_zone_x1);
    ReadInt(sec, "safety_zone_x2", p.safety_zone_x2);
    ReadInt(sec, "safety_zone_y1", p.safety_zone_y1);
    ReadInt(sec, "safety_zone_y2", p.safety_zone_y2);
    ReadInt(sec, "overload_action", p.overload_action);
    ReadReal(sec, "overload_factor", p.overload_factor);
    ReadReal(sec, "overload_limit", p.overload_limit);
    ReadInt(sec, "DetectLdsStop", p.DetectLdsStop);
}

// Queues the keys of one section; the save writes the whole file once.
class SectionWriter {
public:
    // Keeps its own copy of the section name, as callers pass temporaries, but only a reference to
    // the batch, which must outlive the writer.
    SectionWriter(std::string section, win::ProfileBatch& batch) : section_(std::move(section)), batch_(batch) {}
    void Text(std::string_view key, const std::string& value) { batch_.Write(section_, key, value); }
    void Int(std::string_view key, long long v) { Text(key, FormatInt(v)); }
    void Real(std::string_view key, double v) { Text(key, FormatReal(v)); }

private:
    std::string section_;
    win::ProfileBatch& batch_;
};

void WriteColor(SectionWriter& w, int color, const ColorBlock& b) {
    const ColorKeyNames& k = ColorKeys(color);
    // The loops use limited copies of the counts so that they stay inside the arrays, while the
    // keys get the stored counts. A stored 12 is written as 12, followed by nodes 0 to 7 only.
    const int curve = std::clamp<int32_t>(b.curve_points, 0, kMaxCurvePoints);
    const int hsv = std::clamp<int32_t>(b.HSV_points, 0, kMaxHsvPoints);
    w.Int(k.curve_points, b.curve_points);
    w.Int(k.mixing_mode, b.mixing_mode);
    for (size_t s = 0; s < kColorBlocks; ++s) w.Real(k.mapping_source[s], b.mapping_source[s]);
    for (size_t n = 0; n < static_cast<size_t>(curve); ++n) {
        w.Int(k.curve_point_x[n], b.curve_point_x[n]);
        w.Int(k.curve_point_y[n], b.curve_point_y[n]);
    }
    w.Int(k.HSV_points, b.HSV_points);
    w.Real(k.HSV_saturation_damping, b.HSV_saturation_damping);
    for (size_t n = 0; n < static_cast<size_t>(hsv); ++n) {
        w.Int(k.HSV_point_x[n], b.HSV_point_x[n]);
        w.Int(k.HSV_point_y[n], b.HSV_point_y[n]);
    }
    w.Real(k.t_rise, b.t_rise);
    w.Real(k.t_fall, b.t_fall);
    w.Real(k.factor_fix, b.factor_fix);
    w.Real(k.factor_cor, b.factor_cor);
    w.Real(k.limit_cor, b.limit_cor);
    w.Real(k.blankshift_on, b.blankshift_on);
    w.Real(k.blankshift_off, b.blankshift_off);
    w.Real(k.shift_filter_fac, b.shift_filter_fac);
}

} // namespace

std::string Settings_File_Path() {
    // The working folder into a buffer of our own: the library's form allocates a page for
    // every call, and a load and a save ask for the path several times.
    char folder[PATH_MAX];
    // getcwd fails when the folder's path does not fit the buffer; the library's form has no such
    // fixed limit.
    if (!getcwd(folder, sizeof folder)) return (std::filesystem::current_path() / "Zellforn.ini").string();
    std::string path(folder);
    // The root folder already ends in a slash, and a second one must not be added.
    if (path.empty() || path.back() != '/') path += '/';
    return path + "Zellforn.ini";
}

void Load_Projector_Ini_File() {
    // Read once for the thousands of look-ups that follow.
    const win::ProfileReader file(Settings_File_Path());
    const win::ProfileSectionReader global = file.Section("Global");
    double master = 0;
    // Without a readable value the present master level stays in force.
    if (ReadReal(global, "Master_Level", master)) GlobalMasterLevel = master;
    int32_t sections = 0;
    // With no count no section is considered, yet the loop below still runs and rebuilds the
    // tables of each usable device.
    if (!ReadInt(global, "Number_Of_Projectors", sections)) sections = 0;
    const std::vector<int> numbers = ProjectorSections(file, sections);
    for (int pos = 0; pos < OpenDeviceCount; ++pos) {
        NetDevice* d = ListedDevice(pos);
        if (!d) continue;
        const std::string id = IdTextOf(*d);
        const std::string name(d->friendly_name, strnlen(d->friendly_name, sizeof d->friendly_name));
        // Both tests are made on one section before the next is tried, so a lower-numbered section
        // that matches by name is taken ahead of a higher one that matches by ID. A section is not
        // used up by a match: two devices of the same name can both load it.
        for (const int j : numbers) {
            const win::ProfileSectionReader sec = file.Section(Numbered("Projector_%02d", j));
            const std::string sid = ReadText(sec, "Device_ID", kNameBuffer);
            // An empty ID is no match, or a device without one would take the first section that
            // lacks it too.
            bool match = !sid.empty() && sid == id;
            if (!match) {
                const std::string sname = ReadText(sec, "Device_Friendly_Name", kNameBuffer);
                match = !sname.empty() && sname == name;
            }
            if (!match) continue;
            ReadSection(sec, d->ProjectorParameters);
            break;
        }
        // Has to follow ReadSection, because the tables are computed from the parameters just
        // loaded.
        Build_Color_Tables(d->ProjectorParameters);
    }
}

bool Write_Projector_Ini_File() {
    win::ProfileBatch batch(Settings_File_Path());
    SectionWriter global("Global", batch);
    global.Int("Inifile_Version", 1);
    global.Int("Tool_Version", 139);
    global.Real("Master_Level", GlobalMasterLevel);
    // Counts every list position, usable or not, so no section number exceeds it: with three
    // devices and the second unusable, sections 01 and 03 are written under a count of 3.
    global.Int("Number_of_Projectors", OpenDeviceCount);
    for (int pos = 0; pos < OpenDeviceCount; ++pos) {
        const std::string nn = Numbered("%02d", pos + 1);
        global.Text("Physical_Device_" + nn + "_controlled_by", nn);
        if (const NetDevice* d = ListedDevice(pos)) {
            char hex[16];
            // The three identity words folded into eight hex digits: 1, 2 and 4 give "00000007".
            // Different devices can share a value, and the load does not read it; devices are
            // matched by Device_ID or name.
            std::snprintf(hex, sizeof hex, "%08X", d->identity[0] ^ d->identity[1] ^ d->identity[2]);
            global.Text("Physical_Device_" + nn + "_connected_to", hex);
        }
    }
    for (int pos = 0; pos < OpenDeviceCount; ++pos) {
        const NetDevice* d = ListedDevice(pos);
        // Nothing is queued for an unusable position, and the numbers after it do not move up.
        if (!d) continue;
        const ProjectorParameters& p = d->ProjectorParameters;
        // The number is only the device's place in the list at the time of the save. The load
        // compares ID and name instead, so devices may come back in another order.
        SectionWriter w(Numbered("Projector_%02d", pos + 1), batch);
        w.Text("Device_ID", IdTextOf(*d));
        w.Text("Device_IP", std::string(d->ip_text, strnlen(d->ip_text, sizeof d->ip_text)));
        w.Text("Device_Friendly_Name", FriendlyNameOf(*d));
        w.Int("geo_correction_enabled", p.geo_correction_enabled);
        w.Int("geo_swap_xy", p.geo_swap_xy);
        w.Real("geo_size_x", p.geo_size_x);
        w.Real("geo_size_y", p.geo_size_y);
        w.Real("geo_shift_x", p.geo_shift_x);
        w.Real("geo_shift_y", p.geo_shift_y);
        w.Real("Master_Level", p.Master_Level);
        w.Int("color_correction_mode", p.color_correction_mode);
        for (int c = 1; c <= kColorBlocks; ++c) WriteColor(w, c, p.colors[static_cast<size_t>(c - 1)]);
        w.Int("safety_action", p.safety_action);
        w.Real("safety_minimum_speed", p.safety_minimum_speed);
        w.Real("safety_speed_increment_limit", p.safety_speed_increment_limit);
        w.Real("safety_point_increment", p.safety_point_increment);
        w.Real("safety_point_decrement", p.safety_point_decrement);
        w.Int("safety_zone_mode", p.safety_zone_mode);
        w.Int("safety_zone_x1", p.safety_zone_x1);
        w.Int("safety_zone_x2", p.safety_zone_x2);
        w.Int("safety_zone_y1", p.safety_zone_y1);
        w.Int("safety_zone_y2", p.safety_zone_y2);
        w.Int("overload_action", p.overload_action);
        w.Real("overload_factor", p.overload_factor);
        w.Real("overload_limit", p.overload_limit);
        w.Int("DetectLdsStop", p.DetectLdsStop);
    }
    return batch.Commit();
}

} // namespace zellforn
