// Writes "No.mp3", the media of a show without music: ten minutes of silence, encoded with
// GStreamer at the build (no sound file is kept in the sources).
//
//   SilenceWriter <path of No.mp3>
#include "platform/media/Encoder.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    // An option such as --help gets the usage, not a file or folder of that name.
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: SilenceWriter <file.mp3>\n");
        return 2;
    }
    const std::string target = argv[1];
    const std::string temporary = target + ".part";
    // 8 kHz mono at 8 kbit/s: 600 s in about 600 KB; a constant bit rate lets a player read the
    // length from the file's size.
    const std::string description =
        "audiotestsrc wave=silence samplesperbuffer=800 num-buffers=6000 ! audio/x-raw,rate=8000,channels=1 ! "
        "audioconvert ! lamemp3enc target=bitrate cbr=true bitrate=8 ! filesink name=out";
    std::string error;
    if (!media::WriteEncoded(description, temporary, error)) {
        std::fprintf(stderr, "SilenceWriter: %s\n", error.c_str());
        std::filesystem::remove(temporary);
        return 1;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        std::fprintf(stderr, "SilenceWriter: %s\n", ec.message().c_str());
        return 1;
    }
    return 0;
}
