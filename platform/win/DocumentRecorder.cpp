/*
 * Routes opened addresses into a list through a lambda holding `this`, until destruction restores
 * the previous opener.
 */
#include "platform/win/DocumentRecorder.h"

namespace win {

DocumentRecorder::DocumentRecorder(bool succeeds) {
    previous_ = SetDocumentOpener([this, succeeds](const std::string& address) {
        opened_.push_back(address);
        return succeeds;
    });
}

DocumentRecorder::~DocumentRecorder() { SetDocumentOpener(std::move(previous_)); }

} // namespace win
