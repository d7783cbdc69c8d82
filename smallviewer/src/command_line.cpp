/*
 * Turns the program's words into a CommandLine: the platform parser finds the options, its
 * operands are joined into one archive name, and usage_text supplies the --help text.
 */
#include "command_line.h"

namespace brisk {

CommandLine parse_command_line(const std::vector<std::string>& words) {
    const platform::ProgramArguments arguments = platform::parse_program_arguments(words);
    CommandLine line{arguments.action, {}, arguments.error};
    if (arguments.action != CommandLine::Action::Open) return line;
    // The words "My" and "Archive.zip" give "My Archive.zip"; no operands leave archive empty,
    // which opens none.
    for (const std::string& word : arguments.operands) {
        if (!line.archive.empty()) line.archive += ' ';
        line.archive += word;
    }
    return line;
}

std::string usage_text(const std::string& program) {
    return "Usage: " + program +
           " [--] [ARCHIVE]\n"
           "Shows the members of an ARC, ARJ, LZH, ZIP, ZOO, RAR or TAR archive in a window;\n"
           "members can be viewed and deleted, and files dropped on the window are added.\n"
           "\n"
           "  -h, --help     print this help and exit\n"
           "      --version  print the version and exit\n"
           "      --         end of options; the rest names the archive\n";
}

}  // namespace brisk
