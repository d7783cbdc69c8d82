#include "platform/framework/lock_keys.h"

#include <dlfcn.h>

#include <QGuiApplication>

namespace {

// XkbGetIndicatorState from libX11, loaded at run time so that the framework
// needs no X11 development files and runs on any display.
using GetIndicatorState = int (*)(void* display, unsigned device, unsigned* state);
constexpr unsigned kUseCoreKeyboard = 0x0100;

GetIndicatorState LoadGetIndicatorState() {
    static GetIndicatorState function = [] {
        void* lib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
        return lib ? reinterpret_cast<GetIndicatorState>(dlsym(lib, "XkbGetIndicatorState"))
                   : nullptr;
    }();
    return function;
}

}  // namespace

std::optional<TLockKeys> ReadLockKeys() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display()) return std::nullopt;
    GetIndicatorState get_state = LoadGetIndicatorState();
    if (!get_state) return std::nullopt;
    unsigned state = 0;
    if (get_state(x11->display(), kUseCoreKeyboard, &state) != 0) return std::nullopt;
    // The core keyboard's usual indicator bits: Caps 1, Num 2, Scroll 4.
    return TLockKeys{(state & 1u) != 0, (state & 2u) != 0, (state & 4u) != 0};
}
