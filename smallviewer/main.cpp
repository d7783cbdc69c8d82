// brisk32: the small archive viewer. The command line names the archive to
// open; see command_line.h.
#include <unistd.h>
#include <QApplication>
#include <QFile>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/program_arguments.h"
#include "platform/ui/message_box_qt.h"
#include "platform/ui/qt_options.h"
#include "src/command_line.h"
#include "src/viewer_window.h"

namespace {

// Answers --help, --version and mistakes; nullopt when the program goes on.
std::optional<int> answer(const brisk::CommandLine& line, const char* program) {
    const platform::ProgramArguments arguments{line.action, {}, line.error};
    return platform::answer_program_arguments(arguments, program, brisk::usage_text(program),
                                              std::string("brisk32 ") + TOLVANE_VERSION);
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
    // --help, --version and a mistake are answered without a display; the
    // toolkit's own options are left for it.
    const brisk::CommandLine first = brisk::parse_command_line(
        platform::ui::without_qt_options(platform::argument_bytes(argc, argv)));
    if (std::optional<int> code = answer(first, program)) return *code;
    // Qt takes its own options (-platform, -style, ...) out of argv here.
    QApplication app(argc, argv);
    const brisk::CommandLine line = brisk::parse_command_line(platform::argument_bytes(argc, argv));
    if (std::optional<int> code = answer(line, program)) return *code;
    platform::ui::install_qt_message_box();
    brisk::ViewerServices services{brisk::system_launcher(), own_program(),
                                   brisk::ask_archive_name};
    brisk::ViewerWindow window(std::move(services), line.archive);
    window.show();
    return app.exec();
}
