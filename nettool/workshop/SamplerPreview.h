#pragma once
// The recorder's view of a sampler's receive ring: the statistics text and the drawing of
// its newest samples, fading from the oldest (dark) to the newest (full colour). The window
// gives a pen that draws on its preview image; tests give one that counts.
#include "nettool/driver/NetDevice.h"

#include <cstdint>
#include <string>

namespace zellforn {

// The entries of the preview mode list: "off", "2k low", "2k high", "4k low", "4k high",
// "8k low", "8k high", "16k low", "32k low". Low modes draw every sixth sample.
struct SamplerPreviewMode {
    std::uint32_t samples = 0; // 0: off
    std::uint32_t step = 1;
};
SamplerPreviewMode Sampler_Preview_Mode(int list_index);

class SamplerPreviewPen {
public:
    virtual ~SamplerPreviewPen() = default;
    virtual void MoveTo(double x, double y) = 0;
    virtual void LineTo(double x, double y, std::int32_t color) = 0;
};

// Draws the last `mode.samples` samples before the ring's write position onto a surface of
// `width` × `height` (X mirrored, Y down); a sample is joined to the one drawn before when
// both are lit (a faded channel above 20), else the pen moves to it. Returns how many
// samples were drawn.
std::uint32_t Draw_Sampler_Preview(const SampleRing& ring, SamplerPreviewMode mode, double width, double height,
                                   SamplerPreviewPen& pen);

// The statistics memo's text: time since the recording started, the device's time span, the
// sample index span, samples and packets received, lost and restored packets, and the sample
// at the start of the ring's data.
std::string Sampler_Statistics_Text(const SampleRing& ring, std::uint32_t now_ms, std::uint32_t record_start_ms);

} // namespace zellforn
