// The network tool's ILDA reader (Read_Ilda_File) into an animation slot or a projector's
// frame store, and the animation-image readers (setup files and SD-card files) on the same
// bytes. The first byte chooses the load mode and the destination. Whatever the bytes, a
// slot holds at most 32 frames whose points come from records inside the file, the reading
// holds memory in proportion to the file, and an image built from what was read reads back
// and builds to the same bytes.
#include "FuzzSupport.h"

#include "nettool/workshop/AnimationImage.h"
#include "nettool/workshop/AnimationSlots.h"
#include "nettool/workshop/FrameStore.h"
#include "nettool/workshop/NetIldaReader.h"

#include <string>
#include <vector>

using namespace zellforn;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const uint8_t choice = in.Byte();
    const std::string bytes(in.Rest());
    const std::string path = fuzz::ScratchPath("in.ild");
    fuzz::WriteFile(path, bytes);

    Reset_Animations();
    // A projector's frames are loaded into a cleared store, as the show's loading clears them
    // all before it loads each projector's file.
    const int projector = choice & 15;
    if (choice & 0x80) Clear_Frame_Store(projector, 25);
    std::vector<std::string> said;
    const auto say = [&](const std::string& s) { said.push_back(s); };
    const int mode = choice % 3;
    {
        fuzz::AllocationScope scope;
        if (choice & 0x80)
            Read_Ilda_File(projector, path, nullptr, mode, say);
        else
            Read_Ilda_File(0, path, &AnimationSlots[0], mode, say);
        // The work buffer, and each 6-byte record as one 20-byte point (held twice while a
        // frame is handed over).
        fuzz::RequireProportional(scope, bytes.size(), 1u << 20, 8, "the reader's memory stays proportional to the file");
    }
    fuzz::Require(said.size() <= 2, "at most one stop and the frame limit are reported");
    const AnimationSlot& slot = AnimationSlots[0];
    fuzz::Require(slot.frame_count <= kAnimationFrames, "a slot holds at most 32 frames");
    size_t points = 0;
    for (uint32_t f = 0; f < slot.frame_count; ++f) {
        fuzz::Require(slot.frames[f].points.size() == slot.frames[f].point_count, "a frame holds its counted points");
        points += slot.frames[f].point_count;
    }
    fuzz::Require(points * 6 <= bytes.size(), "every point comes from a record inside the file");

    if (slot.frame_count > 0) {
        AnimationSlots[0].scan_speed = 1 + choice % 60;
        AnimationSlots[0].time_per_frame = 20;
        AnimationSlots[0].flags = 0;
        AnimationIds[0] = 0;
        std::vector<uint8_t> once, twice;
        Build_Animation_Image(once, -1);
        fuzz::Require(Read_Animation_Image(once.data(), once.size()) == 0, "an image we built reads back");
        Build_Animation_Image(twice, -1);
        fuzz::Require(once == twice, "an image read back builds to the same bytes");
    }

    // The same bytes as a setup file and as an SD-card file.
    Reset_Animations();
    const auto* raw = reinterpret_cast<const uint8_t*>(bytes.data());
    const std::vector<uint8_t> exact(raw, raw + bytes.size()); // a buffer of exactly the file's length
    if (Read_Animation_Image(exact.data(), exact.size()) != 0)
        for (const AnimationSlot& s : AnimationSlots) fuzz::Require(s.frame_count == 0, "a damaged image changes no slot");
    std::vector<NetPoint> preview;
    if (First_Image_Frame(exact.data(), exact.size(), preview))
        fuzz::Require(preview.size() * 6 <= exact.size(), "the previewed points lie inside the file");
    // Each input frees what it read: libFuzzer looks for leaks (a slow scan of the heap)
    // after every input that ends with more blocks than it began with.
    Reset_Animations();
    if (choice & 0x80) Clear_Frame_Store(projector, 25);
    return 0;
}
