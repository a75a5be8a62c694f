#pragma once
// A stand-in for the players' audio device that writes down every step it is asked for and
// answers from what the test set: whether a file opens, its length, and a position that
// seeks move and the test moves by hand as the sound would play on.
#include "nettool/workshop/ShowAudio.h"

#include <optional>
#include <string>
#include <vector>

namespace audiotest {

class RecordingAudio final : public zellforn::ShowAudio {
public:
    bool opens = true;
    int64_t length = 0;
    int64_t position = 0;

    void Close() override {
        Note("close");
        open_ = false;
    }
    bool Open(const std::string& path) override {
        Note("open " + path);
        open_ = opens;
        position = 0;
        return open_;
    }
    void Set_Time_Format_Milliseconds() override { Note("time format ms"); }
    std::optional<int64_t> Status_Length() override {
        Note("status length");
        if (!open_) return std::nullopt;
        return length;
    }
    std::optional<int64_t> Status_Position() override {
        if (!open_) return std::nullopt;
        return position; // asked every tenth of a second: not written down
    }
    void Play() override { Note("play"); }
    void Pause() override { Note("pause"); }
    void Stop() override { Note("stop"); }
    void Seek_To_Start() override {
        Note("seek to start");
        position = 0;
    }
    void Seek_To(int64_t ms) override {
        Note("seek to " + std::to_string(ms));
        position = ms;
    }
    void Set_Volume(int volume) override { Note("volume " + std::to_string(volume)); }

    // The steps since the last call.
    std::vector<std::string> Take() {
        std::vector<std::string> s;
        s.swap(steps_);
        return s;
    }

private:
    void Note(std::string step) { steps_.push_back(std::move(step)); }
    std::vector<std::string> steps_;
    bool open_ = false;
};

} // namespace audiotest
