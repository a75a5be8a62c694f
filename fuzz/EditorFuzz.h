#pragma once
// The window runtime for the editor's readers, as the tests run it: virtual clock, test
// mode, data folders inside the scratch folder. Every dialog is answered by the fuzzer's
// choice and remembered, so a target can tell a quiet load from one that reported trouble.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

struct EditorDialogs {
    std::vector<std::string> messages; // prompts of the message boxes shown
    int button = 1;                    // how message boxes are answered: vbOK (1) or vbCancel (2)
    std::string inputText;             // what input boxes get ("" is Cancel)
};

// Sets the runtime up on first use: the start-up's texts and the standard palette with every
// output's copy and curve, built once. Each later call puts back what the readers change —
// show data, ILDA buffers, the library list, texts, the palette and its output copies and
// curves, open files, the dialogs — writing only what differs, so an input costs what its
// reader does and the reader sees what a load in the running program sees.
EditorDialogs& EditorRuntime();

// Puts back at the end of an input what EditorRuntime puts back at its start, so that what an
// input allocated is freed within it: libFuzzer takes an input that leaves more allocated
// than it found for a possible leak and runs it once more with a heap scan. The next input's
// reader sees the same state either way.
void EditorInputDone();

// The standard palette with every output's copy and curve, as the start-up built it
// (what frmHaupt.Standard_QDL_Palette_erstellen makes, without building it again).
void StandardPalette();

// A reader's input on a fresh runtime: the first byte chooses how message boxes are answered
// (odd: OK, even: Cancel), the rest is the file, written to the scratch file `name`. `bytes`
// views the fuzzer's input (valid for the input's run): a copy of a palette-sized input was
// a fresh block of a third of a megabyte every input.
struct EditorFile {
    EditorDialogs& dialogs;
    std::string_view bytes;
    std::string path;
};
EditorFile EditorInputFile(const uint8_t* data, std::size_t size, const char* name);

// The show folder of the key-list target and its seeds, made the library's folder, with the
// same six list entries (duplicates and a name with a backslash among them); returns its path.
std::string KeyListFolder();

} // namespace fuzz
