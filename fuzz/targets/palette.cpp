// Palette files (.qdp) through frmHaupt.FarbpaletteLaden. A load that reports a file ending
// early, or whose error box is answered Cancel, leaves the colour table as it was; a load
// without any message saves, reads back and saves to the same bytes.
#include "EditorFuzz.h"
#include "FuzzSupport.h"

#include "editor/core/ShowData.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Runtime.h"
#include "platform/vb/Records.h"

#include <string>

namespace {

std::string Table() { return vb::ToBytes(Farbtabelle); }

std::string Save(const std::string& path) {
    frmHaupt.DateinameFarbpalette = path;
    frmHaupt.FarbpaletteSpeichern();
    return fuzz::ReadFile(path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::EditorFile input = fuzz::EditorInputFile(data, size, "in.qdp");
    fuzz::EditorDialogs& dialogs = input.dialogs;
    const std::string& bytes = input.bytes;
    const std::string& path = input.path;
    const std::string before = Table();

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
        fuzz::Require(Table() == before, "a palette load that failed leaves the colour table as it was");
    if (!dialogs.messages.empty()) return 0;

    const std::string once = Save(fuzz::ScratchPath("once.qdp"));
    frmHaupt.DateinameFarbpalette = fuzz::ScratchPath("once.qdp");
    frmHaupt.FarbpaletteLaden();
    fuzz::Require(dialogs.messages.empty(), "a saved palette loads without a message");
    fuzz::Require(Save(fuzz::ScratchPath("twice.qdp")) == once, "a palette loaded and saved saves to the same bytes");
    return 0;
}
