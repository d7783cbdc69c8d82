/*
 * Reads launch details from a parsed desktop entry key file and turns an Exec command line into an
 * argument vector for one file. application_entry accepts only visible "Application" entries with
 * a non-empty Exec, and unescapes Exec and TryExec. split_exec breaks a command line into words
 * and honours double quotes. expand_exec then resolves the percent codes of each word: file codes
 * are replaced by the file, other codes are dropped, and the file is appended when no word held a
 * file code. Expansion works on words that are already separated, so split_exec must run before
 * expand_exec.
 */
#include "platform/ui/desktop_entry.h"

namespace platform::ui {
namespace {

constexpr std::string_view kEntryGroup = "Desktop Entry";

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// %f, %F, %u and %U all become the same single path here, so a list code receives one file just as
// a single-file code does.
bool is_file_code(char c) { return c == 'f' || c == 'F' || c == 'u' || c == 'U'; }

// Resolves the codes of one argument; sets `had_file` when a file code was met.
// Returns nullopt when the argument consisted of dropped codes only.
std::optional<std::string> expand_argument(const std::string& arg, const std::string& file,
                                           bool& had_file) {
    std::string out;
    bool dropped_any = false;
    for (std::size_t i = 0; i < arg.size(); ++i) {
        // A '%' that is the last character has no code after it and is kept as it is, so "50%"
        // stays "50%".
        if (arg[i] != '%' || i + 1 == arg.size()) {
            out += arg[i];
            continue;
        }
        const char code = arg[++i];
        if (code == '%') {
            out += '%';
        } else if (is_file_code(code)) {
            out += file;
            had_file = true;
        } else {
            dropped_any = true;
        }
    }
    // "%i" adds nothing and drops a code, so the whole word vanishes; a plain empty word "" drops
    // no code and survives as an empty argument, and "--x=%c" becomes "--x=".
    if (out.empty() && dropped_any) return std::nullopt;
    return out;
}

}  // namespace

std::optional<DesktopEntry> application_entry(const KeyFile& file) {
    const std::string* type = file.value(kEntryGroup, "Type");
    const std::string* exec = file.value(kEntryGroup, "Exec");
    const std::string* hidden = file.value(kEntryGroup, "Hidden");
    // Any other Type, a missing or empty Exec, or Hidden=true yields nullopt.
    if (!type || *type != "Application" || !exec || exec->empty()) return std::nullopt;
    if (hidden && *hidden == "true") return std::nullopt;
    DesktopEntry entry{unescape_value(*exec), {}};
    if (const std::string* try_exec = file.value(kEntryGroup, "TryExec"))
        entry.try_exec = unescape_value(*try_exec);
    const std::string* terminal = file.value(kEntryGroup, "Terminal");
    // Only the exact value "true" turns the terminal on; a missing key means false.
    entry.terminal = terminal && *terminal == "true";
    return entry;
}

std::optional<std::vector<std::string>> split_exec(std::string_view exec) {
    std::vector<std::string> args;
    std::size_t i = 0;
    while (i < exec.size()) {
        while (i < exec.size() && is_blank(exec[i])) ++i;
        if (i == exec.size()) break;
        std::string arg;
        // Quoted and unquoted pieces join into one word, so a"b c"d gives the single argument "ab
        // cd".
        while (i < exec.size() && !is_blank(exec[i])) {
            if (exec[i] != '"') {
                arg += exec[i++];
                continue;
            }
            ++i;  // opening quote
            while (i < exec.size() && exec[i] != '"') {
                // Inside quotes a backslash makes the next character literal, so \" adds a quote;
                // a trailing backslash is kept and the line then fails the unterminated-quote
                // check.
                if (exec[i] == '\\' && i + 1 < exec.size()) ++i;
                arg += exec[i++];
            }
            if (i == exec.size()) return std::nullopt;  // unterminated quote
            ++i;                                        // closing quote
        }
        args.push_back(std::move(arg));
    }
    // A line of nothing but blanks yields nullopt rather than an empty vector.
    if (args.empty()) return std::nullopt;
    return args;
}

std::vector<std::string> expand_exec(const std::vector<std::string>& args,
                                     const std::string& file) {
    std::vector<std::string> out;
    bool had_file = false;
    for (const std::string& arg : args)
        if (auto expanded = expand_argument(arg, file, had_file))
            out.push_back(std::move(*expanded));
    // With no file code anywhere, the file becomes the last argument: ["viewer"] becomes
    // ["viewer", file].
    if (!had_file) out.push_back(file);
    return out;
}

}  // namespace platform::ui
