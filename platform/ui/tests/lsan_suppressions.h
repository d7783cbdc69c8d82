#pragma once
// Under LeakSanitizer: leaks reported from inside Qt and the libraries it
// loads (fontconfig, the platform plugin) are theirs, not ours. Included by
// the one file of a test program that defines its main.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
    return "leak:libQt6Core.so\n"
           "leak:libQt6Gui.so\n"
           "leak:libQt6Widgets.so\n"
           "leak:libfontconfig.so\n"
           "leak:libqoffscreen.so\n";
}
