#pragma once
// Where the library finds its Qt half (qt_half/qt_half.h): linked into the
// program, or the module mirv32qt.so, loaded on first use.
#include "qt_half/qt_half.h"

namespace mirv {

// Whether Qt is mapped into this process. Only then can there be an
// application, a window or a cursor to show progress with, and only then is
// the Qt half worth loading for it.
bool qt_in_process();

// The Qt half, loaded on the first call; null when it cannot be loaded
// (said once on stderr).
const QtHalf* qt_half();

// The Qt half when Qt is mapped into this process, else null.
const QtHalf* qt_half_for_display();

}  // namespace mirv
