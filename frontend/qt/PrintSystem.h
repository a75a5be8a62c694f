#pragma once
// The desktop's print system behind the runtime's printer: finished documents go to the
// default printer through Qt print support (CUPS on Linux), or to a PDF file.
#include "platform/forms/PrinterObject.h"

#include <string>

namespace qtfe {

// Prints every page of `doc` on its paper size: on the default printer, or into the PDF file
// `pdfPath` when one is given. False when no printer exists or the output fails.
bool PrintDocument(const gfx::PrintedDocument& doc, const std::string& pdfPath = {});
// Whether the desktop names a default printer.
bool DefaultPrinterExists();
// The print system the front-end installs into the runtime.
rt::PrintSystem DesktopPrintSystem();

} // namespace qtfe
