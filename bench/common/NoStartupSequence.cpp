// Linked into every benchmark program. Loading the main window there gives a plain window
// without the start-up sequence: that sequence shows the language window of a first start,
// modal, and a benchmark has nobody to answer it (the first progress paint of an import
// loads the main window, so an import benchmark would wait for ever).
#include "editor/shell/Startup.h"

namespace {
const bool kOhneStartAblauf = [] {
    StartAblaufBeimLaden = false;
    return true;
}();
} // namespace
