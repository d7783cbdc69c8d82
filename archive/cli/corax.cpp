// corax: list, extract, add and delete archive members from the shell,
// through the archive access library's exported functions only.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cli/table.h"
#include "cli/terminal_text.h"
#include "cli/unmatched_names.h"
#include "corax32.h"
#include "corax32_files.h"
#include "corax32_list.h"
#include "listing/listing_date.h"

namespace {

constexpr const char* kUsage =
    "usage: corax list ARCHIVE [NAMES...] [--format=table|tsv]\n"
    "       corax extract ARCHIVE [NAMES...] [-C DIR]\n"
    "       corax add ARCHIVE FILES... [-C DIR]\n"
    "       corax delete ARCHIVE NAMES...\n"
    "\n"
    "Lists, extracts, adds and deletes members of ARC, ARJ, LZH, ZIP, ZOO, RAR\n"
    "and TAR archives, through support modules or the installed packers.\n"
    "\n"
    "  -C DIR     extract into DIR / take the files to add from DIR\n"
    "  --paths    keep directory paths (default: names only)\n"
    "  -v         name each member or file as it is worked on\n"
    "  --         end of options: every word after it is a name (\"-x\")\n"
    "  --format=tsv  list the library's rows as they are: six TAB-ended fields\n"
    "             (name, size, compressed, ratio, date, time) and one line a member\n"
    "  --help     show this text\n"
    "\n"
    "Types this installation can list: %s\n"
    "Types it can add to:              %s\n";

volatile std::sig_atomic_t interrupted = 0;
bool verbose = false;

void on_interrupt(int) { interrupted = 1; }

// A name as it is written to the error stream: escaped on a terminal.
std::string shown_on_stderr(std::string_view name) {
    return corax_cli::is_terminal(stderr) ? corax_cli::escape_nonprinting(name) : std::string(name);
}

int progress(int code, ArchiveRequest* request) {
    if (code == CXCB_POLL) return interrupted ? CXCB_STOP : 0;
    if (code == CXCB_FILE && verbose && request && request->lpstrCurrentFile)
        std::fprintf(stderr, "%s\n", shown_on_stderr(request->lpstrCurrentFile).c_str());
    return 0;
}

struct Command {
    std::string verb;
    std::string archive;
    std::vector<std::string> names;
    std::string directory;
    bool keep_paths = false;
    bool tsv = false;
};

int usage_error(const char* why) {
    std::fprintf(stderr, "corax: %s\nTry 'corax --help'.\n", why);
    return 2;
}

// Parses the command line; returns -1 on success, else the exit code.
int parse(int argc, char** argv, Command& cmd) {
    std::vector<std::string> words;
    bool options_ended = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // After "--" every word is a name, so that a file named "-x" can be given.
        if (options_ended || arg == "--") {
            if (options_ended) words.push_back(arg);
            options_ended = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            std::string list = CxGetExtensionString(0);
            std::string add = CxGetExtensionString(1);
            std::printf(kUsage, list.empty() ? "(none)" : list.c_str(),
                        add.empty() ? "(none)" : add.c_str());
            return 0;
        }
        if (arg == "-C") {
            if (++i >= argc) return usage_error("-C needs a directory");
            cmd.directory = argv[i];
        } else if (arg == "--paths") {
            cmd.keep_paths = true;
        } else if (arg == "-v") {
            verbose = true;
        } else if (arg == "--format=tsv" || arg == "--format=table") {
            cmd.tsv = arg == "--format=tsv";
        } else if (arg.size() > 1 && arg[0] == '-') {
            return usage_error(("unknown option " + arg).c_str());
        } else {
            words.push_back(arg);
        }
    }
    if (words.size() < 2) return usage_error("a command and an archive are needed");
    cmd.verb = words[0];
    cmd.archive = words[1];
    cmd.names.assign(words.begin() + 2, words.end());
    if (cmd.verb != "list" && cmd.verb != "extract" && cmd.verb != "add" && cmd.verb != "delete")
        return usage_error(("unknown command " + cmd.verb).c_str());
    if ((cmd.verb == "add" || cmd.verb == "delete") && cmd.names.empty())
        return usage_error(("'" + cmd.verb + "' needs names").c_str());
    return -1;
}

// The form of the archive's dates; the table shows years counted from 1900
// as whole years.
corax_cli::DateForm date_form(const std::string& archive) {
    return corax::listing_date_form(CxIsArchiv(archive.c_str()));
}

void write_to_stdout(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

void print_listing(const Command& cmd, const std::string& listing) {
    const bool terminal = corax_cli::is_terminal(stdout);
    if (!cmd.tsv)
        corax_cli::write_table(
            listing, date_form(cmd.archive),
            terminal ? corax_cli::CellText::Escaped : corax_cli::CellText::AsStored,
            write_to_stdout);
    else if (terminal)
        write_to_stdout(corax_cli::escaped_listing(listing));
    else
        write_to_stdout(listing);
}

void report_unmatched(const Command& cmd, const std::vector<std::string>& unmatched) {
    for (const std::string& name : unmatched)
        std::fprintf(stderr, "corax: %s: not found in %s\n", shown_on_stderr(name).c_str(),
                     shown_on_stderr(cmd.archive).c_str());
}

int run(const Command& cmd) {
    ArchiveRequest request{};
    request.dwSize = sizeof request;
    request.lpstrArchive = cmd.archive.c_str();
    request.lpstrDirectory = cmd.directory.empty() ? nullptr : cmd.directory.c_str();
    request.dwFlags = cmd.keep_paths ? 0 : ARF_NOPATHS;
    request.lpfnCallback = progress;

    // Member names that select nothing are reported and leave the exit code
    // 1; the operation still runs, once, for the names that do select.
    std::vector<std::string> names = cmd.names;
    bool every_name_found = true;
    if (cmd.verb != "add" && !names.empty()) {
        corax_cli::NameCheck check = corax_cli::check_member_names(request, names);
        if (check.result != 0) {
            CxErrMsg(check.result, &request);
            return 1;
        }
        report_unmatched(cmd, check.unmatched);
        if (check.found.empty()) return 1;
        every_name_found = check.unmatched.empty();
        names = std::move(check.found);
    }
    // Names holding blanks or semicolons go in quotes, so each stays whole.
    const std::string files = cx_join_files(names);
    request.lpstrFiles = names.empty() ? nullptr : files.c_str();

    int result = 0;
    if (cmd.verb == "list") {
        std::string listing;
        result = cx_list_whole(&request, &listing);
        if (result == 0) print_listing(cmd, listing);
    } else if (cmd.verb == "extract") {
        result = CxExtract(&request);
    } else if (cmd.verb == "add") {
        result = CxAppend(&request);
    } else {
        result = CxDelete(&request);
    }
    if (result != 0) {
        CxErrMsg(result, &request);
        return 1;
    }
    return every_name_found ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Command cmd;
    int code = parse(argc, argv, cmd);
    if (code >= 0) return code;
    // Stopped by the terminal, by the system or by a closed session: the
    // work ends in order, as with Ctrl+C (a running packer is ended, a
    // changed archive keeps its old or complete new form).
    for (const int stop_signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(stop_signal, on_interrupt);
    // A file-size limit is an ordinary write error: the library reports it
    // and leaves the old archive as it was.
    std::signal(SIGXFSZ, SIG_IGN);
    return run(cmd);
}
