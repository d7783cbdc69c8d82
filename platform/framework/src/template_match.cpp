/*
 * Picks a document template for a file name: the name's last path component, uppercased, is tried
 * against each template's filter, a ';'-separated list of patterns using '*' and '?', and the
 * first template that is not hidden and whose filter matches wins.
 */
#include "platform/framework/template_match.h"

#include "platform/framework/doc_template.h"

namespace {

// ASCII letters only; every other byte passes unchanged.
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

// '*' takes characters up to the next '.' and never past it: "*.FAK" matches "B.FAK" and "*.*"
// matches "README", but "*" alone fails on "A.B" because ".B" is left over.
bool PatternMatches(std::string_view pattern, std::string_view title) {
    std::size_t p = 0;
    std::size_t t = 0;
    while (p < pattern.size()) {
        const char pc = pattern[p];
        if (pc == '*') {
            while (t < title.size() && title[t] != '.') ++t;
            ++p;
            // With the title used up, a "." that follows in the pattern is skipped.
            if (t == title.size() && p < pattern.size() && pattern[p] == '.') ++p;
            continue;
        }
        // A pattern character other than '*' with the title used up fails.
        if (t == title.size()) return false;
        if (pc != '?' && Upper(pc) != Upper(title[t])) return false;
        ++p;
        ++t;
    }
    return t == title.size();
}

bool FilterMatches(std::string_view filter, std::string_view title) {
    while (!filter.empty()) {
        const std::size_t semicolon = filter.find(';');
        const std::string_view pattern = filter.substr(0, semicolon);
        // Empty patterns, as from ";;" or a trailing ';', are skipped.
        if (!pattern.empty() && PatternMatches(pattern, title)) return true;
        if (semicolon == std::string_view::npos) break;
        filter.remove_prefix(semicolon + 1);
    }
    return false;
}

std::string MatchTitle(std::string_view name) {
    const std::size_t slash = name.find_last_of("/\\");
    std::string title(slash == std::string_view::npos ? name : name.substr(slash + 1));
    for (char& c : title) c = Upper(c);
    return title;
}

TDocTemplate* MatchTemplateByFilter(std::span<TDocTemplate* const> templates,
                                    std::string_view name) {
    const std::string title = MatchTitle(name);
    // A name ending in a separator has no title and matches nothing.
    if (title.empty()) return nullptr;
    for (TDocTemplate* tpl : templates) {
        if (tpl->IsFlagSet(dtHidden)) continue;
        if (FilterMatches(tpl->GetFileFilter(), title)) return tpl;
    }
    return nullptr;
}
