#pragma once
// The libFuzzer initialisation of a target whose pictures render text: text
// rendering needs a GUI application, started here on the offscreen
// platform so that no display is needed. A target includes this header
// once, in its one source file, instead of defining LLVMFuzzerInitialize.
#include <QGuiApplication>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}
