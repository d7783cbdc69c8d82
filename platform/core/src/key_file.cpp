/*
 * Parses desktop-style key files into groups of key/value strings, and reads them from disk with a
 * size cap. read_key_file reads the whole file through read_text_file, then parse_key_file walks
 * it line by line and adds each entry to the group opened by the last "[...]" header. Values are
 * stored trimmed but still escaped; unescape_value and split_list turn such a raw value into text
 * or into a list. value looks an entry up by group and key.
 */
#include "platform/key_file.h"

#include <fstream>
#include <iterator>

#include "ini_text.h"

namespace platform {
using ini::trim;

// Null when either the group or the key is missing; otherwise it points at the value held in the
// file itself.
const std::string* KeyFile::value(std::string_view group, std::string_view key) const {
    auto g = groups.find(group);
    if (g == groups.end()) return nullptr;
    auto k = g->second.find(key);
    return k == g->second.end() ? nullptr : &k->second;
}

KeyFile parse_key_file(std::string_view text) {
    KeyFile file;
    KeyGroup* current = nullptr;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = trim(text.substr(0, end));
        // Without a newline the rest of the text is the last line, so the loop ends after it; the
        // '\r' of a CRLF line end is removed by trim.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            std::size_t close = line.find(']');
            // A header without ']' leaves no current group, so the entries after it are dropped
            // until a valid header. A repeated header reopens the same group and adds to it.
            current = close == std::string_view::npos
                          ? nullptr
                          : &file.groups[std::string(line.substr(1, close - 1))];
            continue;
        }
        std::size_t equals = line.find('=');
        // Entries before any header, and lines without '=', are skipped.
        if (!current || equals == std::string_view::npos) continue;
        std::string_view key = trim(line.substr(0, equals));
        if (key.empty()) continue;
        // Key and value are trimmed on both sides: "Name = a b " stores key "Name" with value "a
        // b".
        current->emplace(std::string(key), std::string(trim(line.substr(equals + 1))));
    }
    return file;
}

std::optional<std::string> read_text_file(const std::string& path, std::size_t max_bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    char chunk[4096];
    // The condition also takes the short last read, where read fails but gcount is above zero. The
    // cap is checked after each chunk, so at most one chunk beyond max_bytes is read before giving
    // up.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (text.size() > max_bytes) return std::nullopt;
    }
    return text;
}

std::optional<KeyFile> read_key_file(const std::string& path, std::size_t max_bytes) {
    std::optional<std::string> text = read_text_file(path, max_bytes);
    if (!text) return std::nullopt;
    return parse_key_file(*text);
}

std::string unescape_value(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // A lone backslash at the very end is kept as it is.
        if (raw[i] != '\\' || i + 1 == raw.size()) {
            out += raw[i];
            continue;
        }
        switch (raw[++i]) {
            case 's': out += ' '; break;
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case '\\': out += '\\'; break;
            default:  // not a value escape: kept for the reader of the value
                out += '\\';
                out += raw[i];
        }
    }
    return out;
}

// Splits at each unescaped ';'. "\;" becomes a ';' inside the item, and other escape pairs are
// kept whole so that unescape_value decodes them per item. Empty items are dropped, so "a;;b;"
// gives "a" and "b".
std::vector<std::string> split_list(std::string_view raw) {
    std::vector<std::string> items;
    std::string item;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\\' && i + 1 < raw.size()) {
            // An escape pair stays together; only "\;" becomes a plain ';'.
            if (raw[i + 1] == ';')
                item += ';';
            else
                item.append(raw.substr(i, 2));
            ++i;
        } else if (raw[i] == ';') {
            if (!item.empty()) items.push_back(unescape_value(item));
            item.clear();
        } else {
            item += raw[i];
        }
    }
    if (!item.empty()) items.push_back(unescape_value(item));
    return items;
}

}  // namespace platform
