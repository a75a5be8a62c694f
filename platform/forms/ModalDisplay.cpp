#include "platform/forms/ModalDisplay.h"

#include "platform/forms/EventLoop.h"

namespace rt {
namespace {

int depth = 0;
// The modal display depth at which the innermost DeferUserInput began; -1: none.
int deferredAt = -1;

} // namespace

int ModalDisplayDepth() { return depth; }

ModalDisplay::ModalDisplay() {
    ++depth;
    EventSourceChanged();
}

ModalDisplay::~ModalDisplay() {
    --depth;
    EventSourceChanged();
}

DeferUserInput::DeferUserInput() : before_(deferredAt) { deferredAt = depth; }

DeferUserInput::~DeferUserInput() { deferredAt = before_; }

bool UserInputDeferred() { return deferredAt >= 0 && deferredAt == depth; }

} // namespace rt
