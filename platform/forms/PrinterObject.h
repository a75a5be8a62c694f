#pragma once
// The program's printer: one page surface that code draws on as on a form, whose finished
// documents (EndDoc) go to the desktop's print system. The front-end installs that system;
// without one a printer counts as present and documents stay in Printer().Documents().
#include "platform/gfx/Printer.h"

#include <functional>

namespace rt {

gfx::Printer& Printer();

struct PrintSystem {
    std::function<bool()> available;  // a default printer exists
    gfx::PrintSink sink;              // receives each finished document
};
// Installs the print system (an empty one: documents kept in memory).
void SetPrintSystem(PrintSystem system);
// Whether a printer can take a document now.
bool PrinterAvailable();
// A fresh printer, documents dropped, no print system (runtime reset).
void ResetPrinter();

} // namespace rt
