// The timeline's event list file (.seq) through frmSequenzer.LoadSequenz: version 5 and the
// four older forms a user's old shows hold.
//
// Choices: byte 0 answers the error box (odd: OK, even: Cancel); bytes 1 and 2 are the show's
// length in tenths of a second. The rest is the file.
//
// A file is taken only when it holds every record it names (else one message naming the file
// and the list's events stay as they were); taken, the list has the file's count plus one
// elements, every start is 10 ms or later, and the memory stays proportional to the file. A
// written file is exactly 5 + 23 × (N + 1) bytes, and from the second reading of our own file
// on, reading and writing gives the same bytes (the first can still change an end time: the
// 10 ms raise follows the end times, so a raised start may pass its old end once).
#include "EditorFuzz.h"
#include "FuzzSupport.h"

#include "editor/sequencer/TimelineData.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shows/Sequence.h"
#include "editor/shows/ShowGlobals.h"

#include <cmath>
#include <cstring>
#include <string>
#include <utility>

namespace {

// The list a refused file must leave alone (its events; times may be raised and ended).
void KnownList() {
    Sequence.ReDim(0, 2);
    Sequence(1) = SequenceEvent{50, 0, 7, 175, 1, 3};
    Sequence(2) = SequenceEvent{70, 0, 20, 143, 565, 127};
}

bool KnownEventsKept() {
    return Sequence.UBound() == 2 && Sequence(1).Spur == 7 && Sequence(1).Wert == 3 && Sequence(2).Spur == 20 &&
           Sequence(2).Taste == 565;
}

int Run(const uint8_t* data, size_t size) {
    fuzz::EditorDialogs& dialogs = fuzz::EditorRuntime();
    fuzz::Input in(data, size);
    dialogs.button = (in.Byte() & 1) ? 1 : 2;
    const int low = in.Byte();
    const int high = in.Byte();
    ShowLaenge = (low | high << 8) * 100.0;
    const std::string bytes(in.Rest());
    const std::string path = fuzz::ScratchPath("fuzz.seq");
    fuzz::WriteFile(path, bytes);

    // The timeline window's first load opens no media for a show that has some.
    SoundName = "fuzz.mp3";
    KnownList();
    {
        fuzz::AllocationScope scope;
        frmSequenzer.LoadSequenz(path);
        // Old records of 12 bytes become elements of 32.
        fuzz::RequireProportional(scope, size, 1u << 20, 4, "a .seq file's list stays proportional to its size");
    }
    int32_t n = 0;
    if (bytes.size() >= 4) std::memcpy(&n, bytes.data(), 4);
    const uint8_t form = bytes.size() >= 5 ? static_cast<uint8_t>(bytes[4]) : 0;
    if (!dialogs.messages.empty()) {
        fuzz::Require(dialogs.messages.size() == 1, "a refused file gives one message");
        fuzz::Require(dialogs.messages[0].find(path) != std::string::npos, "the message names the file");
        fuzz::Require(KnownEventsKept(), "a refused file leaves the list's events");
    } else if (form > 5) {
        fuzz::Require(KnownEventsKept(), "another version reads nothing");
    } else {
        fuzz::Require(n >= 0 && Sequence.LBound() == 0 && Sequence.UBound() == n, "the list has the file's count");
        for (long i = 0; i <= Sequence.UBound(); ++i)
            fuzz::Require(std::isnan(Sequence(i).StartZeit) || Sequence(i).StartZeit >= 10, "no start before 10 ms");
    }
    dialogs.messages.clear();

    // Written and read until it settles: the same bytes.
    const std::string once = fuzz::ScratchPath("once.seq");
    frmSequenzer.SaveSequenz(once);
    const std::string a = fuzz::ReadFile(once);
    fuzz::Require(a.size() == 5 + 23 * (static_cast<std::size_t>(Sequence.UBound()) + 1), "a written file has its layout's size");
    // Read and written up to three times; from the second reading on, the bytes must stay.
    // A reading takes nothing from the list before it (it replaces the whole list) and the
    // show's length stays, so a round that gives back the bytes it read settles it: every
    // further round would give them again.
    std::string vorher = a;
    for (int runde = 1; runde <= 3; ++runde) {
        frmSequenzer.LoadSequenz(once);
        frmSequenzer.SaveSequenz(once);
        std::string jetzt = fuzz::ReadFile(once);
        if (jetzt == vorher) break;
        fuzz::Require(runde < 3, "a list read twice, written, read and written gives the same bytes");
        vorher = std::move(jetzt);
    }
    fuzz::Require(dialogs.messages.empty(), "our own file reads without a message");
    ResetSequence();
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int result = Run(data, size);
    fuzz::EditorInputDone();
    return result;
}
