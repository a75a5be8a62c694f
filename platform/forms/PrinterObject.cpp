/*
 * Keeps one printer and one print system in function-local statics. The printer is built on first
 * use and takes the sink then, or later when a new system is installed.
 */
#include "platform/forms/PrinterObject.h"

#include <memory>

namespace rt {

namespace {

std::unique_ptr<gfx::Printer>& DruckerZeiger() {
    static std::unique_ptr<gfx::Printer> drucker;
    return drucker;
}

PrintSystem& DruckSystem() {
    static PrintSystem system;
    return system;
}

} // namespace

gfx::Printer& Printer() {
    auto& p = DruckerZeiger();
    if (!p) {
        p = std::make_unique<gfx::Printer>();
        p->SetSink(DruckSystem().sink);
    }
    return *p;
}

void SetPrintSystem(PrintSystem system) {
    DruckSystem() = std::move(system);
    if (DruckerZeiger()) DruckerZeiger()->SetSink(DruckSystem().sink);
}

bool PrinterAvailable() {
    const auto& pruefen = DruckSystem().available;
    return !pruefen || pruefen();
}

void ResetPrinter() {
    DruckSystem() = {};
    // References obtained earlier from Printer() dangle after this; the next call builds a new
    // one.
    DruckerZeiger().reset();
}

} // namespace rt
