/*
 * Removes the options that Qt's application object consumes from a word list, keeping the
 * remaining words in order. A word that starts with '-' and has at least two characters loses one
 * or two dashes and is then checked against the two name tables. An option that takes a value
 * drops itself and the next word, or only itself in the name=value form; unknown options and plain
 * words are kept. Everything from "--" on is kept untouched, including the "--" itself.
 */
#include "platform/ui/qt_options.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace platform::ui {
namespace {

// The toolkit's options, as its application object takes them: with one
// dash or two, those with a value as the next word or after "=".
constexpr std::array<std::string_view, 15> kWithValue = {
    "platform",        "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
    "display",         "geometry",           "title",         "name",
    "style",           "stylesheet",         "qmljsdebugger",
};
constexpr std::array<std::string_view, 5> kWithoutValue = {
    "reverse", "widgetcount", "nograb", "dograb", "sync",
};

bool listed(std::string_view name, auto const& names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

std::vector<std::string> without_qt_options(const std::vector<std::string>& words) {
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "--") {
            kept.insert(kept.end(), words.begin() + static_cast<std::ptrdiff_t>(i), words.end());
            break;
        }
        std::string_view name = word;
        // A lone "-" is treated as a plain word.
        if (name.size() < 2 || name[0] != '-') {
            kept.push_back(word);
            continue;
        }
        name.remove_prefix(name.starts_with("--") ? 2 : 1);
        const std::size_t equals = name.find('=');
        if (equals != std::string_view::npos) {
            // "-style=fusion" is dropped, while "--foo=1" and "-sync=1" are kept.
            if (!listed(name.substr(0, equals), kWithValue)) kept.push_back(word);
        } else if (listed(name, kWithValue)) {
            // "-style fusion" drops both words; if the option is the last word, only the option
            // itself is dropped.
            ++i;  // its value
        } else if (!listed(name, kWithoutValue)) {
            kept.push_back(word);
        }
    }
    return kept;
}

}  // namespace platform::ui
