#pragma once
// The wait cursor while a converter runs, where the process has a GUI
// application to show it in; elsewhere (a command-line program) nothing,
// and Qt stays unloaded.
#include "qt_half/qt_half.h"

namespace mirv {

class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    const QtHalf* qt_ = nullptr;
    void* cursor_ = nullptr;
};

}  // namespace mirv
