#pragma once
// The small viewer's command line. Everything that is not an option names
// the archive: the words are joined with single blanks, as a command line
// that was split at its blanks is put back together. `--help` and
// `--version` answer and end the program; `--` ends the options, so that an
// archive whose name starts with a dash can be named.
#include <string>
#include <vector>

#include "platform/program_arguments.h"

namespace brisk {

struct CommandLine {
    using Action = platform::ProgramArguments::Action;
    Action action = Action::Open;
    std::string archive;  // the archive's name as bytes; empty opens none
    std::string error;    // for Error: what was wrong
};

// `words`: the arguments after the program name, as the file system's bytes.
CommandLine parse_command_line(const std::vector<std::string>& words);

// The text --help prints.
std::string usage_text(const std::string& program);

}  // namespace brisk
