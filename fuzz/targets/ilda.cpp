// ILDA files through the import (frmHaupt.IldaLaden). Whatever the bytes, the figure holds
// no more points than the file's records (and the placeholder point of each frame), and
// the reading holds memory in proportion to the file. A file read without any message, saved
// as format 5 and read again, saves to the same bytes.
#include "EditorFuzz.h"
#include "FuzzSupport.h"

#include "editor/core/ShowData.h"
#include "editor/library/FigureSavedState.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Runtime.h"

#include <string>

namespace {

const Figure& Edited() { return Figures(Tracks(EditorSpur).Figur); }

bool NoEmptyFrame(const Figure& f) {
    for (const FigureFrame& frame : f.Frames)
        if (frame.Punkte.UBound() < 1) return false;
    return true;
}

// Saves the edited figure as format 5 (the export's choice 5) and returns the file's bytes.
std::string Export(fuzz::EditorDialogs& dialogs, const std::string& path) {
    dialogs.inputText = "5";
    frmHaupt.DateiNameIlda = path;
    frmHaupt.IldaSpeichern();
    return fuzz::ReadFile(path);
}

} // namespace

namespace {

int Run(const uint8_t* data, size_t size) {
    const fuzz::EditorFile input = fuzz::EditorInputFile(data, size, "in.ild");
    fuzz::EditorDialogs& dialogs = input.dialogs;
    const std::string_view bytes = input.bytes;
    const std::string& path = input.path;
    frmHaupt.DateiNameIlda = path;

    try {
        fuzz::AllocationScope scope;
        frmHaupt.IldaLaden();
        // Each frame header (32 bytes) may place its frame anywhere up to 65535, and every
        // frame before it then holds its placeholder point.
        fuzz::RequireProportional(scope, bytes.size(), 32u << 20, 64, "an ILDA file's memory stays proportional to its size");
    } catch (const rt::ProgramEnded&) {
        return 0;
    }

    // A record takes 6 bytes at least and a colour-table entry 3, and each is counted
    // against the file once: frames that end before their count keep their count's points.
    const Figure& f = Edited();
    long eintraege = 0;
    for (const FigureFrame& frame : f.Frames) eintraege += frame.Punkte.UBound();
    if (Tracks(EditorSpur).Figur != 0)
        for (const FigureFrame& frame : Figures(0).Frames) eintraege += frame.Punkte.UBound();
    fuzz::Require(eintraege * 3 <= static_cast<long>(bytes.size()),
                  "frames and colour tables hold no more entries than the file has records");

    if (!dialogs.messages.empty() || !NoEmptyFrame(f) || f.Frames.UBound() > 65535) return 0;
    try {
        fuzz::StandardPalette();
        const std::string once = Export(dialogs, fuzz::ScratchPath("once.ild"));
        fuzz::Require(dialogs.messages.empty(), "a figure read without a message saves without one");
        // Read back and saved again once for each saved file: the standard palette is put
        // back before each export, so the same bytes read and save the same way.
        static fuzz::CheckedStates checked;
        if (checked.Contains(once)) return 0;
        frmHaupt.DateiNameIlda = fuzz::ScratchPath("once.ild");
        // The first reading is kept as saved: a new figure over unsaved work would ask first.
        FigurStand::Merken(0);
        frmHaupt.IldaLaden();
        fuzz::Require(dialogs.messages.empty(), "a saved ILDA file reads without a message");
        const std::string twice = Export(dialogs, fuzz::ScratchPath("twice.ild"));
        fuzz::Require(once == twice, "an ILDA file read and saved saves to the same bytes again");
        checked.Add(once);
    } catch (const rt::ProgramEnded&) {
        fuzz::Require(false, "saving and reading a figure does not end the program");
    }
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int result = Run(data, size);
    fuzz::EditorInputDone();
    return result;
}
