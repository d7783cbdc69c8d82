#pragma once
// Matching a file name against the templates' filters. A filter is a list of
// patterns separated by ";" ("*.TXT;*.DOC"). A pattern matches a title when
// both end together: letters compare without regard to case, "?" matches
// any one character, "*" matches a run of characters up to, not including,
// the title's next "." or its end, and when the title has ended a "." that
// follows in the pattern is skipped. So "*.*" matches README and A.TXT but
// not A.B.TXT. An empty filter matches nothing.
#include <span>
#include <string>
#include <string_view>

#include "platform/framework/api.h"

class TDocTemplate;

// Whether one pattern matches `title` (already upper-cased or not: letters
// compare without case).
FRAMEWORK_API bool PatternMatches(std::string_view pattern, std::string_view title);

// Whether any pattern of `filter` matches `title`.
FRAMEWORK_API bool FilterMatches(std::string_view filter, std::string_view title);

// The file title of `name` (its last path component, "/" or "\" separated)
// upper-cased; empty when there is none.
FRAMEWORK_API std::string MatchTitle(std::string_view name);

// The first template, in order, that is not hidden and whose filter matches
// the title of `name`; nullptr for none. Open documents are not considered
// here (TDocManager::MatchTemplate adds that rule).
FRAMEWORK_API TDocTemplate* MatchTemplateByFilter(std::span<TDocTemplate* const> templates,
                                                  std::string_view name);
