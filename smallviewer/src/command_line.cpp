#include "command_line.h"

namespace brisk {

CommandLine parse_command_line(const std::vector<std::string>& words) {
    CommandLine line;
    bool options = true;
    for (const std::string& word : words) {
        if (options && word == "--") {
            options = false;
            continue;
        }
        if (options && word.size() > 1 && word.front() == '-') {
            if (word == "--help" || word == "-h") return {CommandLine::Action::Help, {}, {}};
            if (word == "--version") return {CommandLine::Action::Version, {}, {}};
            return {CommandLine::Action::Error, {}, "unknown option " + word};
        }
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
