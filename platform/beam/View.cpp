/*
 * Routes view creation through one replaceable process-wide factory, or the software backend while
 * none is set.
 */
#include "platform/beam/View.h"

#include <utility>

namespace beam {
namespace {
Factory& Installed() {
    static Factory f;
    return f;
}
} // namespace

Factory SetFactory(Factory factory) { return std::exchange(Installed(), std::move(factory)); }

std::unique_ptr<View> Create(rt::Form& form) {
    // The factory's nullptr goes straight to the caller, with no software fallback.
    if (Installed()) return Installed()(form);
    return CreateSoftware(form);
}

} // namespace beam
