// mirvqt.so, the mirv command's module for metafiles: the offscreen GUI
// application that rendering their text needs, their bytes, their deletion.
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#include "platform/gdi/metafile.h"

namespace {

QGuiApplication* application = nullptr;

// Qt's own chatter (missing runtime directory and the like) is no message
// of this command.
void quiet_qt(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

#define MIRVQT_API extern "C" __attribute__((visibility("default")))

// A command shows no windows, so the offscreen platform serves.
MIRVQT_API void mirvqt_start(char* program) {
    if (application) return;
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler(quiet_qt);
    static int argc = 1;
    static char* argv[] = {program, nullptr};
    application = new QGuiApplication(argc, argv);
}

MIRVQT_API void mirvqt_stop() {
    delete application;
    application = nullptr;
}

MIRVQT_API unsigned mirvqt_metafile_bytes(HMETAFILE metafile) {
    return GetMetaFileBitsEx(metafile, 0, nullptr);
}

MIRVQT_API void mirvqt_delete_metafile(HMETAFILE metafile) { DeleteMetaFile(metafile); }
