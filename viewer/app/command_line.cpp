/*
 * Builds the --help text: a usage line with the given program name, what each FILE operand opens
 * as, and the three options; the caller prints it.
 */
#include "command_line.h"

namespace tolvane {

// program is inserted as passed, in main argv[0].
std::string usage_text(const std::string& program) {
    return "Usage: " + program +
           " [--] [FILE]...\n"
           "Opens each FILE in its own window: archives (ARC, ARJ, LZH, ZIP, ZOO, RAR, TAR)\n"
           "as tables of their members, texts read-only, pictures as pictures, and anything\n"
           "else with the desktop's program for it.\n"
           "\n"
           "  -h, --help     print this help and exit\n"
           "      --version  print the version and exit\n"
           "      --         end of options; every later argument is a file\n";
}

}  // namespace tolvane
