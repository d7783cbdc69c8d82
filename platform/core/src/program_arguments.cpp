/*
 * Turns the command-line words into a ProgramArguments and answers the help, version and error
 * requests it carries. argument_bytes gives the words after the program name.
 * parse_program_arguments reads them into an action and operands. answer_program_arguments then
 * prints any message and gives an exit status, or nullopt when the program should go on with its
 * operands.
 */
#include "platform/program_arguments.h"

#include <cstdio>

namespace platform {

ProgramArguments parse_program_arguments(const std::vector<std::string>& words) {
    using Action = ProgramArguments::Action;
    ProgramArguments arguments;
    bool options = true;
    for (const std::string& word : words) {
        // After "--" every word is an operand, even one starting with '-' or a second "--".
        if (options && word == "--") {
            options = false;
            continue;
        }
        // A lone "-" stays an operand. The first option word ends the parse, so "--bogus --help"
        // gives an error while "--help --bogus" gives help.
        if (options && word.size() > 1 && word.front() == '-') {
            if (word == "--help" || word == "-h") return {Action::Help, {}, {}};
            if (word == "--version") return {Action::Version, {}, {}};
            return {Action::Error, {}, "unknown option " + word};
        }
        arguments.operands.push_back(word);
    }
    return arguments;
}

std::vector<std::string> argument_bytes(int argc, char** argv) {
    // A null argv, or no words past the program name, gives an empty list; argv[0] is never
    // included.
    if (argc <= 1 || !argv) return {};
    return std::vector<std::string>(argv + 1, argv + argc);
}

std::optional<int> answer_program_arguments(const ProgramArguments& arguments,
                                            const std::string& program, const std::string& usage,
                                            const std::string& version_line) {
    switch (arguments.action) {
        case ProgramArguments::Action::Help: std::fputs(usage.c_str(), stdout); return 0;
        case ProgramArguments::Action::Version: std::printf("%s\n", version_line.c_str()); return 0;
        case ProgramArguments::Action::Error:
            std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", program.c_str(),
                         arguments.error.c_str(), program.c_str());
            // Exit status 2 marks a usage error, while help and version give 0.
            return 2;
        case ProgramArguments::Action::Open: return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace platform
