// Palette files (.qdp) through frmHaupt.FarbpaletteLaden. A load that reports a file ending
// early, or whose error box is answered Cancel, leaves the colour table as it was; a load
// without any message saves, reads back and saves to the same bytes.
#include "EditorFuzz.h"
#include "FuzzSupport.h"

#include "editor/core/ShowData.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Runtime.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The colour table as it stood: its bounds and every value's bytes, in room kept from one
// input to the next (a fresh copy of the 100 KB table was a block of fresh pages an input).
struct TableCopy {
    bool dimensioned = false;
    long bounds[4] = {};
    std::vector<double> values;
};

FUZZ_HARNESS_CODE void Take(TableCopy& copy) {
    copy.dimensioned = Farbtabelle.IsDimensioned();
    copy.values.clear();
    if (!copy.dimensioned) return;
    const long bounds[4] = {Farbtabelle.LBound(1), Farbtabelle.UBound(1), Farbtabelle.LBound(2), Farbtabelle.UBound(2)};
    std::copy(std::begin(bounds), std::end(bounds), copy.bounds);
    copy.values.assign(Farbtabelle.data(), Farbtabelle.data() + Farbtabelle.Count());
}

// Whether the table still stands as `before` (bounds and every value's bytes).
bool Unchanged(const TableCopy& before) {
    if (before.dimensioned != Farbtabelle.IsDimensioned()) return false;
    if (!before.dimensioned) return true;
    return before.bounds[0] == Farbtabelle.LBound(1) && before.bounds[1] == Farbtabelle.UBound(1) &&
           before.bounds[2] == Farbtabelle.LBound(2) && before.bounds[3] == Farbtabelle.UBound(2) &&
           before.values.size() == static_cast<std::size_t>(Farbtabelle.Count()) &&
           std::memcmp(before.values.data(), Farbtabelle.data(), before.values.size() * sizeof(double)) == 0;
}

// The colour table as bytes: its bounds, then every value; in room kept from one input to the
// next, valid until the next call.
FUZZ_HARNESS_CODE const std::string& TableBytes() {
    static std::string bytes;
    bytes.clear();
    if (!Farbtabelle.IsDimensioned()) return bytes;
    const long bounds[4] = {Farbtabelle.LBound(1), Farbtabelle.UBound(1), Farbtabelle.LBound(2), Farbtabelle.UBound(2)};
    bytes.reserve(sizeof bounds + Farbtabelle.Count() * sizeof(double));
    bytes.append(reinterpret_cast<const char*>(bounds), sizeof bounds);
    bytes.append(reinterpret_cast<const char*>(Farbtabelle.data()), Farbtabelle.Count() * sizeof(double));
    return bytes;
}

std::string Save(const std::string& path) {
    frmHaupt.DateinameFarbpalette = path;
    frmHaupt.FarbpaletteSpeichern();
    return fuzz::ReadFile(path);
}

} // namespace

namespace {

int Run(const uint8_t* data, size_t size) {
    const fuzz::EditorFile input = fuzz::EditorInputFile(data, size, "in.qdp");
    fuzz::EditorDialogs& dialogs = input.dialogs;
    const std::string_view bytes = input.bytes;
    const std::string& path = input.path;
    static TableCopy before;
    Take(before);

    try {
        fuzz::AllocationScope scope;
        frmHaupt.DateinameFarbpalette = path;
        frmHaupt.FarbpaletteLaden();
        // Every line is held once while the file is taken apart.
        fuzz::RequireProportional(scope, bytes.size(), 4u << 20, 128, "a palette file's memory stays proportional to its size");
    } catch (const rt::ProgramEnded&) {
        return 0;
    }

    bool endedEarly = false;
    for (const std::string& m : dialogs.messages)
        if (m.find("#  62 ") != std::string::npos) endedEarly = true;
    if (endedEarly || (dialogs.button == rt::vbCancel && !dialogs.messages.empty()))
        fuzz::Require(Unchanged(before), "a palette load that failed leaves the colour table as it was");
    if (!dialogs.messages.empty()) return 0;

    // The round trip, once for each table: a save writes nothing but the table, and a load of
    // those bytes gives the same outcome each time (a file whose first line is no palette
    // header makes the standard palette, so most inputs would check that one table again).
    static fuzz::CheckedStates checked;
    const std::string& state = TableBytes();
    if (checked.Contains(state)) return 0;

    // A save writes nothing but the table, so when the table read back is the
    // one saved, saving it again writes the same bytes: only a table that came back different
    // is saved again and compared.
    const std::string oncePath = fuzz::ScratchPath("once.qdp");
    frmHaupt.DateinameFarbpalette = oncePath;
    frmHaupt.FarbpaletteSpeichern();
    static TableCopy saved;
    Take(saved);
    frmHaupt.DateinameFarbpalette = oncePath;
    frmHaupt.FarbpaletteLaden();
    fuzz::Require(dialogs.messages.empty(), "a saved palette loads without a message");
    if (!Unchanged(saved))
        fuzz::Require(Save(fuzz::ScratchPath("twice.qdp")) == fuzz::ReadFile(oncePath),
                      "a palette loaded and saved saves to the same bytes");
    checked.Add(state);
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int result = Run(data, size);
    fuzz::EditorInputDone();
    return result;
}
