// tolvane32: the archive viewer. Every command-line argument names a file
// to open; see command_line.h.
#include <QApplication>

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/resource_ids.h"
#include "app/tolvane_app.h"
#include "platform/msgbox.h"
#include "platform/program_arguments.h"
#include "platform/ui/message_box_qt.h"
#include "platform/ui/qt_options.h"
#include "tolvane32_resources.h"

int main(int argc, char** argv) {
    const char* program = argc > 0 ? argv[0] : "tolvane32";
    const std::string usage = tolvane::usage_text(program);
    const std::string version = std::string("tolvane32 ") + TOLVANE_VERSION;
    // --help, --version and a mistake are answered without a display; the
    // toolkit's own options are left for it.
    const platform::ProgramArguments first = platform::parse_program_arguments(
        platform::ui::without_qt_options(platform::argument_bytes(argc, argv)));
    if (std::optional<int> code =
            platform::answer_program_arguments(first, program, usage, version))
        return *code;
    // Qt takes its own options (-platform, -style, ...) out of argv here.
    QApplication qt(argc, argv);
    const platform::ProgramArguments arguments =
        platform::parse_program_arguments(platform::argument_bytes(argc, argv));
    if (std::optional<int> code =
            platform::answer_program_arguments(arguments, program, usage, version))
        return *code;
    platform::ui::install_qt_message_box();
    platform::Resources resources(resources::tolvane32);
    try {
        tolvaneApp app(resources, arguments.operands);
        return app.Run();
    } catch (const std::exception& error) {
        platform::message_box(nullptr, error.what(), "Exception", MB_OK);
    } catch (...) {
        platform::message_box(nullptr, "Unknown error", "Exception", MB_OK);
    }
    return -1;
}
