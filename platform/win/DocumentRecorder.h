#pragma once
// The recording backend of OpenDocument: while a recorder lives, every address handed to
// OpenDocument is noted here and nothing is started. Tests read what a command would have
// opened without a browser. Recorders nest; each puts back the backend it replaced.
#include "platform/win/Shell.h"

#include <string>
#include <vector>

namespace win {

class DocumentRecorder {
public:
    // `succeeds`: what OpenDocument reports for each address while this recorder is in place.
    explicit DocumentRecorder(bool succeeds = true);
    ~DocumentRecorder();
    DocumentRecorder(const DocumentRecorder&) = delete;
    DocumentRecorder& operator=(const DocumentRecorder&) = delete;

    // The addresses in the order they were handed over.
    const std::vector<std::string>& Opened() const noexcept { return opened_; }
    void Clear() { opened_.clear(); }

private:
    std::vector<std::string> opened_;
    DocumentOpener previous_;
};

} // namespace win
