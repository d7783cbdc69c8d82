// ProBarProc and A0, the window procedures of the progress control and the
// wait box: their windows are Qt widgets, so the Qt half answers them
// (the box's timer and cancel messages reach the progress state through it
// even without a window).
#include "frame/qt_half_loader.h"
#include "mirv32.h"

extern "C" LRESULT ProBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const mirv::QtHalf* qt = window ? mirv::qt_half() : nullptr;
    return qt ? qt->progress_bar_proc(window, message, wParam, lParam) : 0;
}

extern "C" LRESULT A0(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    const mirv::QtHalf* qt = mirv::qt_half();
    return qt ? qt->wait_box_proc(dialog, message, wParam, lParam) : 0;
}
