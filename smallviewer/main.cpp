// brisk32: the small archive viewer. The command line names the archive to
// open; see command_line.h.
#include <unistd.h>
#include <QApplication>
#include <QFile>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/message_box_qt.h"
#include "src/command_line.h"
#include "src/viewer_window.h"

namespace {

// The arguments after the program name, as the bytes the system gave them:
// a name that is not valid UTF-8 must reach the file system unchanged.
std::vector<std::string> argument_bytes(int argc, char** argv) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

// Answers --help and --version; nullopt when the program goes on.
std::optional<int> answer(const brisk::CommandLine& line, const char* program) {
    switch (line.action) {
        case brisk::CommandLine::Action::Help:
            std::fputs(brisk::usage_text(program).c_str(), stdout);
            return 0;
        case brisk::CommandLine::Action::Version:
            std::printf("brisk32 %s\n", TOLVANE_VERSION);
            return 0;
        case brisk::CommandLine::Action::Error:
            std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", program,
                         line.error.c_str(), program);
            return 2;
        case brisk::CommandLine::Action::Open: return std::nullopt;
    }
    return std::nullopt;
}

// This program's path for starting a second copy, read from the system so
// that no byte of it is lost to a text conversion.
std::string own_program() {
    std::string path(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length > 0 && static_cast<std::size_t>(length) < path.size()) {
        path.resize(static_cast<std::size_t>(length));
        return path;
    }
    return QFile::encodeName(QApplication::applicationFilePath()).toStdString();
}

}  // namespace

int main(int argc, char** argv) {
    const char* program = argc > 0 ? argv[0] : "brisk32";
    // --help and --version work without a display.
    const brisk::CommandLine first = brisk::parse_command_line(argument_bytes(argc, argv));
    if (first.action != brisk::CommandLine::Action::Error)
        if (std::optional<int> code = answer(first, program)) return *code;
    // Qt takes its own options (-platform, -style, ...) out of argv here.
    QApplication app(argc, argv);
    const brisk::CommandLine line = brisk::parse_command_line(argument_bytes(argc, argv));
    if (std::optional<int> code = answer(line, program)) return *code;
    platform::ui::install_qt_message_box();
    brisk::ViewerServices services{brisk::system_launcher(), own_program(),
                                   brisk::ask_archive_name};
    brisk::ViewerWindow window(std::move(services), line.archive);
    window.show();
    return app.exec();
}
