#pragma once
// The sampler show file's writer: an INI file naming the audio file and its offset, the
// recorded streams ([Stream_NN]: recording file and source interface) and which interface
// plays which stream ([Projector_NN]). A new recording writes the file from scratch; saving
// a loaded show rewrites [Show] and the projector sections and keeps the stream sections.
#include <string>
#include <vector>

namespace zellforn {

struct SamplerShowDevice {
    std::string id;   // "%08X:%08X:%08X"
    std::string ip;   // dotted
    std::string name; // friendly name, may be empty
};

// One row of the active-sampler list, in list order.
struct SamplerShowSampler {
    SamplerShowDevice device;
    bool recording = false;  // has a recording file open
    std::string laser_file;  // its full path
};

// One interface of the device list, in list order.
struct SamplerShowOutput {
    SamplerShowDevice device;
    // New recording: the row of the sampler that feeds it (index into the samplers), -1 none.
    // Otherwise: the player's stream index of the interface, -1 none.
    int source = -1;
    int swap_xy = 0;
    double size_x = 1.0, size_y = 1.0; // the interface's sample-show geometry
};

struct SamplerShowContent {
    bool new_recording = false;
    std::string audio_file;
    int audio_offset = 0;
    std::vector<SamplerShowSampler> samplers;
    std::vector<SamplerShowOutput> outputs;
};

struct SamplerShowWritten {
    bool ok = false;
    // New recording: each sampler row's stream number (1, 2, ...; 0 for rows not recording).
    std::vector<int> stream_numbers;
    int streams = 0;
    int projectors = 0;
};

// Writes the show file at `path` (a system path) in one atomic replacement; ok false leaves
// the old file as it was.
SamplerShowWritten Write_Sampler_Show_File(const std::string& path, const SamplerShowContent& content);

} // namespace zellforn
