/*
 * Writes a sampler show as INI sections gathered in one ProfileBatch and committed at the end. For
 * a new recording, the first pass numbers the recording samplers as streams, the second gives each
 * output fed by one a projector section, and the third adds projectors for streams that feed
 * nobody. The passes must keep this order, since the later ones read stream_numbers and feeds_one.
 * For a loaded show only the second pass runs, and the stream sections are left alone.
 */
#include "nettool/workshop/SamplerShowFile.h"

#include "platform/vb/Paths.h"
#include "platform/win/ProfileFile.h"

#include <charconv>
#include <cstdio>

namespace zellforn {

namespace {

std::string Numbered(const char* format, int n) {
    char text[32];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

// "%f" with a point, whatever the process's locale.
std::string Fixed6(double value) {
    char text[64];
    const auto r = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    // A value too long for 64 characters, such as 1e100, does not fit and is written as 1.000000;
    // 1.5 becomes "1.500000".
    return r.ec == std::errc() ? std::string(text, r.ptr) : std::string("1.000000");
}

void Identity(win::ProfileBatch& batch, const std::string& section, const SamplerShowDevice& d) {
    batch.Write(section, "Device_ID", d.id);
    batch.Write(section, "Device_IP", d.ip);
    batch.Write(section, "Device_Friendly_Name", d.name);
}

} // namespace

SamplerShowWritten Write_Sampler_Show_File(const std::string& path, const SamplerShowContent& content) {
    SamplerShowWritten result;
    // Without a path nothing is written, and the result keeps ok false and an empty
    // stream_numbers.
    if (path.empty()) return result;
    const std::string file = vb::NativePath(path);
    win::ProfileBatch batch(file);
    const bool fresh = content.new_recording;
    // A new recording's file starts empty: every section of an old file goes.
    if (fresh)
        for (const std::string& section : win::GetPrivateProfileSectionNames(file)) batch.Write(section, std::nullopt, std::nullopt);

    batch.Write("Show", "Inifile_Version", "1");
    batch.Write("Show", "Audio_File", content.audio_file);
    batch.Write("Show", "Audio_Offset", std::to_string(content.audio_offset));

    // Sized for both kinds of save, so a caller can index it by sampler row; in a loaded show all
    // entries stay 0.
    result.stream_numbers.assign(content.samplers.size(), 0);
    if (fresh) {
        for (size_t i = 0; i < content.samplers.size(); ++i) {
            const SamplerShowSampler& s = content.samplers[i];
            if (!s.recording) continue;
            // Rows that do not record take no number: if rows 0 and 2 of three record, the numbers
            // are 1, 0, 2.
            result.stream_numbers[i] = ++result.streams;
            const std::string section = Numbered("Stream_%02d", result.streams);
            batch.Write(section, "Laser_File", s.laser_file);
            Identity(batch, section, s.device);
        }
        batch.Write("Show", "Number_of_Streams", std::to_string(result.streams));
    }

    // Interfaces that play a source, in list order.
    std::vector<bool> feeds_one(content.samplers.size(), false);
    for (const SamplerShowOutput& o : content.outputs) {
        // For a new recording `source` is a sampler row and goes through stream_numbers, so row 2
        // in the example above plays stream 2. For a loaded show it is already a zero-based stream
        // index, and 0 becomes stream 1.
        int stream = 0;
        if (fresh) {
            if (o.source < 0 || static_cast<size_t>(o.source) >= content.samplers.size()) continue;
            stream = result.stream_numbers[static_cast<size_t>(o.source)];
            if (stream == 0) continue; // fed by a sampler that records nothing
            feeds_one[static_cast<size_t>(o.source)] = true;
        } else {
            if (o.source < 0) continue;
            stream = o.source + 1;
        }
        // The counter moves only for outputs that got past the checks above, so the section
        // numbers run from 01 without gaps.
        const std::string section = Numbered("Projector_%02d", ++result.projectors);
        batch.Write(section, "Source_Stream", Numbered("%02d", stream));
        Identity(batch, section, o.device);
        batch.Write(section, "geo_swap_xy", std::to_string(o.swap_xy));
        batch.Write(section, "geo_size_x", Fixed6(o.size_x));
        batch.Write(section, "geo_size_y", Fixed6(o.size_y));
    }
    // A recording sampler that feeds nobody still gets a projector: its own.
    if (fresh) {
        for (size_t i = 0; i < content.samplers.size(); ++i) {
            // Skips samplers that record nothing and those already played by an output. No
            // geometry keys are written for the projectors added here.
            if (result.stream_numbers[i] == 0 || feeds_one[i]) continue;
            const std::string section = Numbered("Projector_%02d", ++result.projectors);
            batch.Write(section, "Source_Stream", Numbered("%02d", result.stream_numbers[i]));
            Identity(batch, section, content.samplers[i].device);
        }
    }
    // The total is known only now that both projector passes are done.
    batch.Write("Show", "Number_of_Projectors", std::to_string(result.projectors));
    result.ok = batch.Commit();
    return result;
}

} // namespace zellforn
