#pragma once
// Why a file could not be written, said in the session's language: one wording for every
// save that reports its failure in one box (a figure, an undo snapshot).
#include <string>

namespace vb {
class VbError;
}

namespace Bibliothek {

// Texts 1302 … 1305 for a full disk, no right to write, a missing folder and a failing disk;
// anything else as text 1306 with the error's number and description.
std::string SchreibFehlerGrund(const vb::VbError& e);

} // namespace Bibliothek
