#include "nettool/workshop/SettingsFile.h"

#include "nettool/driver/NetDevice.h"
#include "platform/win/ProfileFile.h"

#include <algorithm>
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

std::string ReadText(std::string_view section, std::string_view key, size_t buffer, const win::ProfileReader& file) {
    return file.String(section, key, "", buffer);
}

// "%d": a leading decimal number; anything else leaves the value as it was.
bool ReadInt(std::string_view section, std::string_view key, int32_t& value, const win::ProfileReader& file) {
    const std::string text = ReadText(section, key, kTextBuffer, file);
    const char* s = text.c_str();
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(s, &end, 10);
    if (end == s) return false;
    value = static_cast<int32_t>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
    return true;
}

// "%f": read in single precision, kept as a double (about seven significant digits survive).
bool ReadReal(std::string_view section, std::string_view key, double& value, const win::ProfileReader& file) {
    const std::string text = ReadText(section, key, kTextBuffer, file);
    const char* s = text.c_str();
    char* end = nullptr;
    float v = std::strtof(s, &end);
    if (end == s) return false;
    value = static_cast<double>(v);
    return true;
}

std::string FormatInt(long long v) { return std::to_string(v); }

std::string FormatReal(double v) {
    char buf[512];
    std::snprintf(buf, sizeof buf, "%f", v);
    return buf;
}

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
        if (name.size() <= kPrefix.size() || !win::ProfileNamesEqual(std::string_view(name).substr(0, kPrefix.size()), kPrefix))
            continue;
        const char* first = name.data() + kPrefix.size();
        const char* last = name.data() + name.size();
        int j = 0;
        const auto r = std::from_chars(first, last, j);
        if (r.ec != std::errc() || r.ptr != last || j < 1 || j > count) continue;
        // Only the spelling the lookup by number uses ("Projector_07", not "Projector_7").
        if (!win::ProfileNamesEqual(name, Numbered("Projector_%02d", j))) continue;
        found.push_back(j);
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

// A colour block's key, "Color_<n>__<rest>", with a node number "%03d" or a source number
// "%d" after it; built in place, since a load and a save go through thousands of them.
class ColorKey {
public:
    ColorKey(int color, const char* rest) { Format("Color_%d__%s", color, rest); }
    ColorKey(int color, const char* rest, int number, bool node) {
        Format(node ? "Color_%d__%s%03d" : "Color_%d__%s%d", color, rest, number);
    }
    operator std::string_view() const { return {text_, length_}; }

private:
    template <typename... Args>
    void Format(const char* format, Args... args) {
        const int n = std::snprintf(text_, sizeof text_, format, args...);
        length_ = n < 0 ? 0 : std::min(static_cast<size_t>(n), sizeof text_ - 1);
    }
    char text_[64];
    size_t length_ = 0;
};

ColorKey NodeKey(int color, const char* rest, int node) { return ColorKey(color, rest, node, true); }
ColorKey SourceKey(int color, int source) { return ColorKey(color, "mapping_source_", source, false); }

std::string FriendlyNameOf(const NetDevice& d) {
    const auto first = static_cast<unsigned char>(d.friendly_name[0]);
    if (first == 0 || first == 255) return {};
    return std::string(d.friendly_name, strnlen(d.friendly_name, sizeof d.friendly_name));
}

std::string IdTextOf(const NetDevice& d) { return std::string(d.id_text, strnlen(d.id_text, sizeof d.id_text)); }

// The device of list position `pos`, or nullptr when it is not usable.
NetDevice* ListedDevice(int pos) {
    const int32_t slot = Get_Device_Index(Get_Device_Handle(pos));
    if (slot == kNoDevice) return nullptr;
    return &NetDevices[static_cast<size_t>(slot)];
}

void ReadColor(const std::string& sec, int color, ColorBlock& b, const win::ProfileReader& file) {
    if (ReadInt(sec, ColorKey(color, "curve_points"), b.curve_points, file))
        b.curve_points = std::clamp<int32_t>(b.curve_points, 2, kMaxCurvePoints);
    ReadInt(sec, ColorKey(color, "mixing_mode"), b.mixing_mode, file);
    for (int s = 1; s <= kColorBlocks; ++s)
        ReadReal(sec, SourceKey(color, s), b.mapping_source[static_cast<size_t>(s - 1)], file);
    for (int n = 0; n < b.curve_points; ++n) {
        ReadInt(sec, NodeKey(color, "curve_point_x_", n), b.curve_point_x[static_cast<size_t>(n)], file);
        ReadInt(sec, NodeKey(color, "curve_point_y_", n), b.curve_point_y[static_cast<size_t>(n)], file);
    }
    if (ReadInt(sec, ColorKey(color, "HSV_points"), b.HSV_points, file))
        b.HSV_points = std::clamp<int32_t>(b.HSV_points, 2, kMaxHsvPoints);
    ReadReal(sec, ColorKey(color, "HSV_saturation_damping"), b.HSV_saturation_damping, file);
    for (int n = 0; n < b.HSV_points; ++n) {
        ReadInt(sec, NodeKey(color, "HSV_point_x_", n), b.HSV_point_x[static_cast<size_t>(n)], file);
        ReadInt(sec, NodeKey(color, "HSV_point_y_", n), b.HSV_point_y[static_cast<size_t>(n)], file);
    }
    ReadReal(sec, ColorKey(color, "t_rise"), b.t_rise, file);
    ReadReal(sec, ColorKey(color, "t_fall"), b.t_fall, file);
    ReadReal(sec, ColorKey(color, "factor_fix"), b.factor_fix, file);
    ReadReal(sec, ColorKey(color, "factor_cor"), b.factor_cor, file);
    ReadReal(sec, ColorKey(color, "limit_cor"), b.limit_cor, file);
    ReadReal(sec, ColorKey(color, "blankshift_on"), b.blankshift_on, file);
    ReadReal(sec, ColorKey(color, "blankshift_off"), b.blankshift_off, file);
    ReadReal(sec, ColorKey(color, "shift_filter_fac"), b.shift_filter_fac, file);
}

void ReadSection(const std::string& sec, ProjectorParameters& p, const win::ProfileReader& file) {
    ReadInt(sec, "geo_correction_enabled", p.geo_correction_enabled, file);
    ReadInt(sec, "geo_swap_xy", p.geo_swap_xy, file);
    ReadReal(sec, "geo_size_x", p.geo_size_x, file);
    ReadReal(sec, "geo_size_y", p.geo_size_y, file);
    ReadReal(sec, "geo_shift_x", p.geo_shift_x, file);
    ReadReal(sec, "geo_shift_y", p.geo_shift_y, file);
    ReadReal(sec, "Master_Level", p.Master_Level, file);
    ReadInt(sec, "color_correction_mode", p.color_correction_mode, file);
    for (int c = 1; c <= kColorBlocks; ++c) ReadColor(sec, c, p.colors[static_cast<size_t>(c - 1)], file);
    ReadInt(sec, "safety_action", p.safety_action, file);
    ReadReal(sec, "safety_minimum_speed", p.safety_minimum_speed, file);
    ReadReal(sec, "safety_speed_increment_limit", p.safety_speed_increment_limit, file);
    ReadReal(sec, "safety_point_increment", p.safety_point_increment, file);
    ReadReal(sec, "safety_point_decrement", p.safety_point_decrement, file);
    ReadInt(sec, "safety_zone_mode", p.safety_zone_mode, file);
    ReadInt(sec, "safety_zone_x1", p.safety_zone_x1, file);
    ReadInt(sec, "safety_zone_x2", p.safety_zone_x2, file);
    ReadInt(sec, "safety_zone_y1", p.safety_zone_y1, file);
    ReadInt(sec, "safety_zone_y2", p.safety_zone_y2, file);
    ReadInt(sec, "overload_action", p.overload_action, file);
    ReadReal(sec, "overload_factor", p.overload_factor, file);
    ReadReal(sec, "overload_limit", p.overload_limit, file);
    ReadInt(sec, "DetectLdsStop", p.DetectLdsStop, file);
}

// Queues the keys of one section; the save writes the whole file once.
class SectionWriter {
public:
    SectionWriter(std::string section, win::ProfileBatch& batch) : section_(std::move(section)), batch_(batch) {}
    void Text(std::string_view key, const std::string& value) { batch_.Write(section_, key, value); }
    void Int(std::string_view key, long long v) { Text(key, FormatInt(v)); }
    void Real(std::string_view key, double v) { Text(key, FormatReal(v)); }

private:
    std::string section_;
    win::ProfileBatch& batch_;
};

void WriteColor(SectionWriter& w, int color, const ColorBlock& b) {
    const int curve = std::clamp<int32_t>(b.curve_points, 0, kMaxCurvePoints);
    const int hsv = std::clamp<int32_t>(b.HSV_points, 0, kMaxHsvPoints);
    w.Int(ColorKey(color, "curve_points"), b.curve_points);
    w.Int(ColorKey(color, "mixing_mode"), b.mixing_mode);
    for (int s = 1; s <= kColorBlocks; ++s)
        w.Real(SourceKey(color, s), b.mapping_source[static_cast<size_t>(s - 1)]);
    for (int n = 0; n < curve; ++n) {
        w.Int(NodeKey(color, "curve_point_x_", n), b.curve_point_x[static_cast<size_t>(n)]);
        w.Int(NodeKey(color, "curve_point_y_", n), b.curve_point_y[static_cast<size_t>(n)]);
    }
    w.Int(ColorKey(color, "HSV_points"), b.HSV_points);
    w.Real(ColorKey(color, "HSV_saturation_damping"), b.HSV_saturation_damping);
    for (int n = 0; n < hsv; ++n) {
        w.Int(NodeKey(color, "HSV_point_x_", n), b.HSV_point_x[static_cast<size_t>(n)]);
        w.Int(NodeKey(color, "HSV_point_y_", n), b.HSV_point_y[static_cast<size_t>(n)]);
    }
    w.Real(ColorKey(color, "t_rise"), b.t_rise);
    w.Real(ColorKey(color, "t_fall"), b.t_fall);
    w.Real(ColorKey(color, "factor_fix"), b.factor_fix);
    w.Real(ColorKey(color, "factor_cor"), b.factor_cor);
    w.Real(ColorKey(color, "limit_cor"), b.limit_cor);
    w.Real(ColorKey(color, "blankshift_on"), b.blankshift_on);
    w.Real(ColorKey(color, "blankshift_off"), b.blankshift_off);
    w.Real(ColorKey(color, "shift_filter_fac"), b.shift_filter_fac);
}

} // namespace

std::string Settings_File_Path() {
    // The working folder into a buffer of our own: the library's form allocates a page for
    // every call, and a load and a save ask for the path several times.
    char folder[PATH_MAX];
    if (!getcwd(folder, sizeof folder)) return (std::filesystem::current_path() / "Zellforn.ini").string();
    std::string path(folder);
    if (path.empty() || path.back() != '/') path += '/';
    return path + "Zellforn.ini";
}

void Load_Projector_Ini_File() {
    // Read once for the thousands of look-ups that follow.
    const win::ProfileReader file(Settings_File_Path());
    double master = 0;
    if (ReadReal("Global", "Master_Level", master, file)) GlobalMasterLevel = master;
    int32_t sections = 0;
    if (!ReadInt("Global", "Number_Of_Projectors", sections, file)) sections = 0;
    const std::vector<int> numbers = ProjectorSections(file, sections);
    for (int pos = 0; pos < OpenDeviceCount; ++pos) {
        NetDevice* d = ListedDevice(pos);
        if (!d) continue;
        const std::string id = IdTextOf(*d);
        const std::string name(d->friendly_name, strnlen(d->friendly_name, sizeof d->friendly_name));
        for (const int j : numbers) {
            const std::string sec = Numbered("Projector_%02d", j);
            const std::string sid = ReadText(sec, "Device_ID", kNameBuffer, file);
            bool match = !sid.empty() && sid == id;
            if (!match) {
                const std::string sname = ReadText(sec, "Device_Friendly_Name", kNameBuffer, file);
                match = !sname.empty() && sname == name;
            }
            if (!match) continue;
            ReadSection(sec, d->ProjectorParameters, file);
            break;
        }
        Build_Color_Tables(d->ProjectorParameters);
    }
}

bool Write_Projector_Ini_File() {
    win::ProfileBatch batch(Settings_File_Path());
    SectionWriter global("Global", batch);
    global.Int("Inifile_Version", 1);
    global.Int("Tool_Version", 139);
    global.Real("Master_Level", GlobalMasterLevel);
    global.Int("Number_of_Projectors", OpenDeviceCount);
    for (int pos = 0; pos < OpenDeviceCount; ++pos) {
        const std::string nn = Numbered("%02d", pos + 1);
        global.Text("Physical_Device_" + nn + "_controlled_by", nn);
        if (const NetDevice* d = ListedDevice(pos)) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "%08X", d->identity[0] ^ d->identity[1] ^ d->identity[2]);
            global.Text("Physical_Device_" + nn + "_connected_to", hex);
        }
    }
    for (int pos = 0; pos < OpenDeviceCount; ++pos) {
        const NetDevice* d = ListedDevice(pos);
        if (!d) continue;
        const ProjectorParameters& p = d->ProjectorParameters;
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
