#pragma once
// Writing a media file with GStreamer: a pipeline description of our own (a source and its
// encoders) that ends in an element named "out" whose "location" is set to `path` here, so
// a path is never parsed as part of the description. Used by the build (the silent "No.mp3")
// and by tests that need compressed files.
#include <string>

namespace media {

// Runs the pipeline to its end; false with `error` set when it failed or took longer than a
// minute.
bool WriteEncoded(const std::string& description, const std::string& path, std::string& error);

} // namespace media
