// Display power through X11's DPMS extension. The libraries are loaded when first needed, so
// the programs neither link nor need X11: without a display this backend is simply absent.
#include "platform/win/DisplayPower.h"

#include <cstdlib>
#include <dlfcn.h>

namespace win {

namespace {

// The few X11 entry points used, by their C signatures (opaque pointers for the display).
using OpenDisplayFn = void* (*)(const char*);
using CloseDisplayFn = int (*)(void*);
using FlushFn = int (*)(void*);
using DefaultRootFn = unsigned long (*)(void*);
using QueryPointerFn = int (*)(void*, unsigned long, unsigned long*, unsigned long*, int*, int*, int*, int*,
                               unsigned int*);
using DpmsCapableFn = int (*)(void*);
using DpmsEnableFn = int (*)(void*);
using DpmsForceLevelFn = int (*)(void*, unsigned short);

// The DPMS power levels.
constexpr unsigned short kDpmsOn = 0, kDpmsStandby = 1, kDpmsOff = 3;

// Methods other than the destructor rely on Load() having returned true: they use the display and
// the function pointers without checking them.
class X11DisplayPower final : public DisplayPower {
public:
    // Also runs after a Load() that stopped halfway, hence the null checks. The display goes first
    // because close_ points into libX11, which must still be loaded then.
    ~X11DisplayPower() override {
        if (display_ && close_) close_(display_);
        if (xext_) dlclose(xext_);
        if (x11_) dlclose(x11_);
    }

    bool Load() {
        if (!std::getenv("DISPLAY")) return false;
        // RTLD_NOW resolves the library's symbols here, so an unresolved one makes dlopen fail
        // instead of surfacing at a later call.
        x11_ = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        xext_ = dlopen("libXext.so.6", RTLD_NOW | RTLD_LOCAL);
        if (!x11_ || !xext_) return false;
        auto open = reinterpret_cast<OpenDisplayFn>(dlsym(x11_, "XOpenDisplay"));
        close_ = reinterpret_cast<CloseDisplayFn>(dlsym(x11_, "XCloseDisplay"));
        flush_ = reinterpret_cast<FlushFn>(dlsym(x11_, "XFlush"));
        root_ = reinterpret_cast<DefaultRootFn>(dlsym(x11_, "XDefaultRootWindow"));
        query_ = reinterpret_cast<QueryPointerFn>(dlsym(x11_, "XQueryPointer"));
        auto capable = reinterpret_cast<DpmsCapableFn>(dlsym(xext_, "DPMSCapable"));
        enable_ = reinterpret_cast<DpmsEnableFn>(dlsym(xext_, "DPMSEnable"));
        force_ = reinterpret_cast<DpmsForceLevelFn>(dlsym(xext_, "DPMSForceLevel"));
        // Checked before the display is opened, so a missing entry point leaves no connection
        // behind.
        if (!open || !close_ || !flush_ || !root_ || !query_ || !capable || !enable_ || !force_) return false;
        display_ = open(nullptr);
        // A display without DPMS also gives false; the destructor then closes its connection.
        return display_ && capable(display_);
    }

    bool Set(MonitorPower state) override {
        // MonitorPower's numbers are not DPMS levels and must be mapped: On -1 becomes 0, LowPower
        // 1 stays 1, Off 2 becomes 3.
        const unsigned short level = state == MonitorPower::On ? kDpmsOn
                                     : state == MonitorPower::LowPower ? kDpmsStandby
                                                                       : kDpmsOff;
        // The X server refuses to force a level while DPMS is disabled, so enabling comes first.
        enable_(display_);
        const bool ok = force_(display_, level) != 0;
        // Xlib buffers requests; without the flush the switch could wait until some later X call.
        flush_(display_);
        return ok;
    }

    std::optional<std::pair<int, int>> Pointer() override {
        unsigned long root = 0, child = 0;
        int rx = 0, ry = 0, wx = 0, wy = 0;
        unsigned int mask = 0;
        // XQueryPointer reports false when the pointer is on another screen than this root window.
        if (!query_(display_, root_(display_), &root, &child, &rx, &ry, &wx, &wy, &mask)) return std::nullopt;
        return std::make_pair(rx, ry);
    }

private:
    void* x11_ = nullptr;
    void* xext_ = nullptr;
    void* display_ = nullptr;
    CloseDisplayFn close_ = nullptr;
    FlushFn flush_ = nullptr;
    DefaultRootFn root_ = nullptr;
    QueryPointerFn query_ = nullptr;
    DpmsEnableFn enable_ = nullptr;
    DpmsForceLevelFn force_ = nullptr;
};

} // namespace

std::unique_ptr<DisplayPower> MakeX11DisplayPower() {
    auto power = std::make_unique<X11DisplayPower>();
    if (!power->Load()) return nullptr;
    return power;
}

} // namespace win
