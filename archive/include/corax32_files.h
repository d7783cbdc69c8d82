#pragma once
// The file lists of archive requests (lpstrFiles).
//
// A list holds entries separated by blanks (the packer rows also take
// semicolons and TABs). An entry that holds a separator is written
// in double quotes: "dir sp/ok.txt". Its quotes end at a double quote that
// is followed by a separator or the end of the list, so a name may itself
// hold double quotes; a quote that is never closed that way is an ordinary
// character. Unquoted entries read exactly as they always did.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

// The blanks that separate the entries of every list.
inline constexpr std::string_view CX_FILE_SEPARATORS = " ";

// The index of the double quote that closes the entry opening at
// `open`, or npos when none does.
inline std::size_t cx_closing_quote(std::string_view files, std::size_t open,
                                    std::string_view separators) {
    for (std::size_t quote = files.find('"', open + 1); quote != std::string_view::npos;
         quote = files.find('"', quote + 1)) {
        if (quote + 1 == files.size() ||
            separators.find(files[quote + 1]) != std::string_view::npos)
            return quote;
    }
    return std::string_view::npos;
}

// The entries of `files`, without their quotes. An empty pair of
// quotes names nothing and gives no entry.
inline std::vector<std::string> cx_split_files(std::string_view files,
                                               std::string_view separators = CX_FILE_SEPARATORS) {
    std::vector<std::string> specs;
    std::size_t at = files.find_first_not_of(separators);
    while (at != std::string_view::npos) {
        const std::size_t close =
            files[at] == '"' ? cx_closing_quote(files, at, separators) : std::string_view::npos;
        std::size_t end;
        if (close != std::string_view::npos) {
            if (close > at + 1) specs.emplace_back(files.substr(at + 1, close - at - 1));
            end = close + 1;
        } else {
            end = std::min(files.find_first_of(separators, at), files.size());
            specs.emplace_back(files.substr(at, end - at));
        }
        at = files.find_first_not_of(separators, end);
    }
    return specs;
}

// One entry as it stands in a list: quoted when it holds a
// separator of `separators` or starts with a double quote.
inline std::string cx_quote_file(std::string_view name,
                                 std::string_view separators = CX_FILE_SEPARATORS) {
    if (name.find_first_of(separators) == std::string_view::npos && !name.starts_with('"'))
        return std::string(name);
    std::string quoted;
    quoted.reserve(name.size() + 2);
    quoted.append(1, '"').append(name).append(1, '"');
    return quoted;
}

// A list of `names`, each quoted where it needs it. Quoting for the packer
// rows' separators (blank, semicolon, TAB) keeps a name whole for every server.
inline std::string cx_join_files(const std::vector<std::string>& names,
                                 std::string_view separators = " ;\t") {
    std::string files;
    for (const std::string& name : names) {
        if (!files.empty()) files += ' ';
        files += cx_quote_file(name, separators);
    }
    return files;
}
