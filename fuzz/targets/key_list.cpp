// The key list Key.ord through frmHaupt.KeyListeLesen. Every slot then names nothing, an
// entry of the figure list or a test picture; the list written from it reads back to the
// same slots and writes the same bytes again.
#include "EditorFuzz.h"
#include "FuzzSupport.h"

#include "editor/core/ShowData.h"
#include "editor/library/frmTestbild.h"
#include "editor/shell/frmHaupt.h"

#include <filesystem>
#include <string>

namespace {

bool Valid(int16_t v) {
    if (v == 0 || v == -1) return true;  // nothing
    if (v >= 1) return v < frmHaupt.lstFiguren.ListCount();
    return v <= -2 && frmTestbild.lblTestbild.Exists(-v);
}

} // namespace

namespace {

int Run(const uint8_t* data, size_t size) {
    fuzz::EditorRuntime();
    const std::string folder = fuzz::KeyListFolder();
    const std::string path = folder + "/Key.ord";
    fuzz::WriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));

    {
        fuzz::AllocationScope scope;
        frmHaupt.KeyListeLesen(path);
        fuzz::RequireProportional(scope, size, 1u << 20, 8, "a key list's memory stays proportional to its size");
    }
    fuzz::Require(KeyFigur.LBound() == 0 && KeyFigur.UBound() == kKeyFigurObergrenze, "the key slots keep their bounds");
    for (int16_t v : KeyFigur) {
        fuzz::Require(Valid(v), "a key slot names nothing, a list entry or a test picture");
    }

    // The round trip, once for each set of slots: what is written and read back depends on
    // the slots and the names alone, which every input sets up the same.
    static fuzz::CheckedStates checked;
    const std::string_view slots(reinterpret_cast<const char*>(KeyFigur.begin()),
                                 static_cast<std::size_t>(KeyFigur.Count()) * sizeof(int16_t));
    if (checked.Contains(slots)) return 0;
    const std::string state(slots);

    // Written, read back and written again: the same bytes ("nothing" has one spelling). A
    // list is written from the slots and the names of the list entries and test pictures
    // alone, which reading leaves as they are: slots read back as they were written (`state`
    // holds them) write the same bytes again, so only slots that came back different are
    // written a second time, and only then is the first writing kept to compare with.
    frmHaupt.cmdSaveKeyList_Click();
    frmHaupt.KeyListeLesen(path);
    const std::string_view back(reinterpret_cast<const char*>(KeyFigur.begin()),
                                static_cast<std::size_t>(KeyFigur.Count()) * sizeof(int16_t));
    if (back == state) {
        checked.Add(state);
        return 0;
    }
    const std::string once = fuzz::ReadFile(path);
    frmHaupt.cmdSaveKeyList_Click();
    fuzz::Require(fuzz::ReadFile(path) == once, "a key list read and written writes the same bytes");
    checked.Add(state);
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int result = Run(data, size);
    fuzz::EditorInputDone();
    return result;
}
