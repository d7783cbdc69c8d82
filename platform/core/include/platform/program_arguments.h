#pragma once
// The command-line conventions the programs share: `--help` (or `-h`) and
// `--version` answer and end the program, `--` ends the options, any other
// word that starts with a dash (but a lone "-") is an unknown option, and
// every other word is an operand, kept in order as the system's bytes.
#include <optional>
#include <string>
#include <vector>

#include "platform/api.h"

namespace platform {

struct ProgramArguments {
    enum class Action { Open, Help, Version, Error };
    Action action = Action::Open;
    std::vector<std::string> operands;
    std::string error;  // for Error: what was wrong
};

// `words`: the arguments after the program name.
PLATFORM_API ProgramArguments parse_program_arguments(const std::vector<std::string>& words);

// The arguments after the program name, as the bytes the system gave them:
// a name that is not valid UTF-8 must reach the file system unchanged.
PLATFORM_API std::vector<std::string> argument_bytes(int argc, char** argv);

// Answers Help (prints `usage`), Version (prints `version_line`) and Error
// (the mistake and a hint to --help on stderr) and returns the exit status
// (0, 0 and 2); nullopt when the program goes on.
PLATFORM_API std::optional<int> answer_program_arguments(const ProgramArguments& arguments,
                                                         const std::string& program,
                                                         const std::string& usage,
                                                         const std::string& version_line);

}  // namespace platform
