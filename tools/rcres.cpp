// rcres: compiles a folder of resource files into one C++ source that
// defines `const platform::ResourceTable resources::<symbol>`.
//
// usage: rcres FOLDER SYMBOL OUTPUT [DEPFILE]
//
// Every file of FOLDER (not its subfolders) whose name ends in one of the
// extensions below is read, in name order; other files are left alone.
// Lines are items; blank lines and lines starting with '#' are ignored.
// Numbers are decimal (or 0x hex); texts stand in double quotes with the C
// escapes \n \t \r \a \b \f \v \" \\ \xHH (not \x00); files are UTF-8. Any
// error (a bad line, a number used twice) stops with FILE:LINE: reason.
//
// *.strings    string table, one string a line:
//                  <id> "<text>"
// *.menus      menus; a popup's items follow it up to its "end":
//                  menu <id>
//                  popup "<text>" [grayed]
//                  item <id> "<text>" [grayed]
//                  separator
//                  end                       (closes a popup, then the menu)
// *.accel      accelerator tables:
//                  accelerators <id>
//                  key <command> <key> [shift] [ctrl] [alt]
//                  char <command> <character code>
//                  end
//              <key> is a virtual key: Back Tab Return Esc Space PgUp PgDn
//              End Home Left Up Right Down Ins Del, F1 to F24, A to Z,
//              0 to 9, or vk<number>.
// *.images     images; <file> is relative to FOLDER, PNG or XPM:
//                  bitmap <id> "<file>"
//                  icon <id> "<file>"
//                  cursor <id> "<file>" <hot spot x> <hot spot y>
// *.dialogs    dialogs in dialog units; controls in tab order:
//                  dialog <id> <x> <y> <width> <height> "<caption>" "<font>" <points>
//                  <kind> <control id> <x> <y> <width> <height> "<text>"
//                  end
//              <kind> is ltext, ctext, rtext, icon (text: the icon's id),
//              button or defbutton; a control without an id has id -1.
// *.version    the version resource, stored in the ELF section
//              ".tolvane_version" of the program that links the table:
//                  fileversion <a> <b> <c> <d>
//                  productversion <a> <b> <c> <d>
//                  filetype <number>             (default 1, an application)
//                  translation <language> <code page>
//                  string "<key>" "<value>"
//              The block is a tree of nodes: wLength, wValueLength, wType
//              (16 bits each, little-endian), the key as zero-terminated
//              8-bit text, padding to 4 bytes, the value, padding to 4
//              bytes, the children. Root "VS_VERSION_INFO" holds the 52-byte
//              fixed information, then "StringFileInfo" with one string
//              block named by the translation ("040904E4") and
//              "VarFileInfo" with "Translation" (language, code page).
//
// With DEPFILE, the image files read are written there as Makefile
// dependencies of OUTPUT.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------- errors

struct Where {
    std::string file;
    int line = 0;
};

[[noreturn]] void fail(const Where& at, const std::string& why) {
    std::cerr << at.file << ":" << at.line << ": " << why << "\n";
    std::exit(1);
}

// ---------------------------------------------------------------- tokens

struct Token {
    std::string text;
    bool quoted = false;
};

char hex_value(const Where& at, char c) {
    if (c >= '0' && c <= '9') return static_cast<char>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<char>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<char>(c - 'A' + 10);
    fail(at, "bad \\x escape");
}

char escape(const Where& at, const std::string& line, std::size_t& i) {
    if (i >= line.size()) fail(at, "dangling backslash");
    switch (line[i]) {
        case 'n': return '\n';
        case 't': return '\t';
        case 'r': return '\r';
        case 'a': return '\a';
        case 'b': return '\b';
        case 'f': return '\f';
        case 'v': return '\v';
        case '"': return '"';
        case '\\': return '\\';
        case 'x': {
            if (i + 2 >= line.size()) fail(at, "bad \\x escape");
            const int value = hex_value(at, line[i + 1]) * 16 + hex_value(at, line[i + 2]);
            if (value == 0) fail(at, "\\x00 would end the text");
            i += 2;
            return static_cast<char>(value);
        }
        default: fail(at, "unknown escape");
    }
}

std::vector<Token> tokenize(const Where& at, const std::string& line) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        Token token;
        if (line[i] == '"') {
            token.quoted = true;
            for (++i;; ++i) {
                if (i >= line.size()) fail(at, "text without closing quote");
                if (line[i] == '"') break;
                token.text += line[i] == '\\' ? escape(at, line, ++i) : line[i];
            }
            ++i;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
                   line[i] != '"')
                token.text += line[i++];
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

// A line of tokens, read from the front.
class Line {
public:
    Line(Where at, std::vector<Token> tokens) : at_(std::move(at)), tokens_(std::move(tokens)) {}

    const Where& at() const { return at_; }
    bool done() const { return next_ == tokens_.size(); }
    const std::string& peek_word() const {
        static const std::string none;
        return done() || tokens_[next_].quoted ? none : tokens_[next_].text;
    }

    std::string word(const char* what) {
        if (done() || tokens_[next_].quoted) fail(at_, std::string("expected ") + what);
        return tokens_[next_++].text;
    }
    std::string text(const char* what) {
        if (done() || !tokens_[next_].quoted)
            fail(at_, std::string("expected ") + what + " in double quotes");
        return tokens_[next_++].text;
    }
    long long number(const char* what, long long low, long long high) {
        const std::string w = word(what);
        const bool hex = w.size() > 2 && w[0] == '0' && (w[1] == 'x' || w[1] == 'X');
        const bool negative = !hex && !w.empty() && w[0] == '-';
        const std::string digits = hex ? w.substr(2) : negative ? w.substr(1) : w;
        const std::string allowed = hex ? "0123456789abcdefABCDEF" : "0123456789";
        if (digits.empty() || digits.size() > 12 ||
            digits.find_first_not_of(allowed) != std::string::npos)
            fail(at_, std::string("bad number for ") + what + ": " + w);
        long long value = std::stoll(digits, nullptr, hex ? 16 : 10);
        if (negative) value = -value;
        if (value < low || value > high) fail(at_, std::string(what) + " out of range: " + w);
        return value;
    }
    unsigned id(const char* what = "id") { return static_cast<unsigned>(number(what, 0, 65535)); }
    void end() {
        if (!done()) fail(at_, "unexpected '" + tokens_[next_].text + "' at the end of the line");
    }

private:
    Where at_;
    std::vector<Token> tokens_;
    std::size_t next_ = 0;
};

std::vector<Line> read_lines(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) fail({file.string(), 0}, "cannot open");
    std::vector<Line> lines;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        const Where at{file.string(), number};
        const std::size_t start = text.find_first_not_of(" \t\r");
        if (start == std::string::npos || text[start] == '#') continue;
        lines.emplace_back(at, tokenize(at, text));
    }
    return lines;
}

// ---------------------------------------------------------------- model

struct Menu {
    struct Item {
        unsigned id;
        std::string text;
        unsigned flags;
        unsigned depth;
    };
    std::vector<Item> items;
};

struct Accelerators {
    struct Entry {
        unsigned flags, key, command;
    };
    std::vector<Entry> entries;
};

struct Image {
    std::string kind;  // "Bitmap", "Icon", "Cursor"
    unsigned id;
    std::vector<unsigned char> bytes;
    int hot_x = 0, hot_y = 0;
};

struct Dialog {
    struct Control {
        int id;
        std::string kind;
        int x, y, width, height;
        std::string text;
    };
    int x, y, width, height;
    std::string caption, font;
    int points;
    std::vector<Control> controls;
};

struct Version {
    unsigned file[4] = {0, 0, 0, 0};
    unsigned product[4] = {0, 0, 0, 0};
    unsigned file_type = 1;
    std::optional<std::pair<unsigned, unsigned>> translation;
    std::vector<std::pair<std::string, std::string>> strings;
};

struct Resources {
    std::map<unsigned, std::string> strings;
    std::map<unsigned, Menu> menus;
    std::map<unsigned, Accelerators> accelerators;
    std::map<std::pair<int, unsigned>, Image> images;  // (kind order, id)
    std::map<unsigned, Dialog> dialogs;
    std::optional<Version> version;
    std::set<std::string> image_files;
};

template <class Map, class Key>
void claim(Map& map, const Key& key, const Where& at, const char* what) {
    if (map.count(key)) fail(at, std::string(what) + " id used twice");
}

// ---------------------------------------------------------------- readers

void read_strings(const fs::path& file, Resources& out) {
    for (Line& line : read_lines(file)) {
        const unsigned id = line.id();
        std::string text = line.text("the string");
        line.end();
        claim(out.strings, id, line.at(), "string");
        out.strings.emplace(id, std::move(text));
    }
}

unsigned grayed_flag(Line& line) {
    if (line.done()) return 0;
    if (line.word("'grayed'") != "grayed") fail(line.at(), "only 'grayed' may follow the text");
    line.end();
    return 0x04;
}

void read_menus(const fs::path& file, Resources& out) {
    Menu* menu = nullptr;
    unsigned menu_id = 0;
    unsigned depth = 0;
    Where opened;
    for (Line& line : read_lines(file)) {
        const std::string word = line.word("a keyword");
        if (!menu) {
            if (word != "menu") fail(line.at(), "expected 'menu <id>'");
            menu_id = line.id();
            line.end();
            claim(out.menus, menu_id, line.at(), "menu");
            menu = &out.menus[menu_id];
            depth = 0;
            opened = line.at();
        } else if (word == "popup") {
            std::string text = line.text("the popup's text");
            const unsigned flags = 0x01 | grayed_flag(line);
            menu->items.push_back({0, std::move(text), flags, depth++});
        } else if (word == "item") {
            const unsigned id = line.id("command id");
            std::string text = line.text("the item's text");
            const unsigned flags = grayed_flag(line);
            menu->items.push_back({id, std::move(text), flags, depth});
        } else if (word == "separator") {
            line.end();
            menu->items.push_back({0, "", 0x02, depth});
        } else if (word == "end") {
            line.end();
            if (depth == 0) {
                if (menu->items.empty()) fail(line.at(), "empty menu");
                menu = nullptr;
            } else {
                --depth;
            }
        } else {
            fail(line.at(), "unknown menu line '" + word + "'");
        }
    }
    if (menu) fail(opened, "menu without 'end'");
}

std::optional<unsigned> virtual_key(const std::string& name) {
    static const std::map<std::string, unsigned> named = {
        {"Back", 0x08}, {"Tab", 0x09},   {"Return", 0x0D}, {"Esc", 0x1B},  {"Space", 0x20},
        {"PgUp", 0x21}, {"PgDn", 0x22},  {"End", 0x23},    {"Home", 0x24}, {"Left", 0x25},
        {"Up", 0x26},   {"Right", 0x27}, {"Down", 0x28},   {"Ins", 0x2D},  {"Del", 0x2E},
    };
    if (auto it = named.find(name); it != named.end()) return it->second;
    if (name.size() == 1 &&
        ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9')))
        return static_cast<unsigned char>(name[0]);
    const auto numbered = [&](const char* prefix, unsigned low, unsigned high,
                              unsigned base) -> std::optional<unsigned> {
        const std::string p = prefix;
        if (name.size() <= p.size() || name.compare(0, p.size(), p) != 0) return std::nullopt;
        const std::string digits = name.substr(p.size());
        if (digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        const unsigned n = static_cast<unsigned>(std::stoul(digits));
        if (n < low || n > high) return std::nullopt;
        return base + n;
    };
    if (auto f = numbered("F", 1, 24, 0x70 - 1)) return f;
    return numbered("vk", 1, 254, 0);
}

void read_accelerators(const fs::path& file, Resources& out) {
    Accelerators* table = nullptr;
    Where opened;
    for (Line& line : read_lines(file)) {
        const std::string word = line.word("a keyword");
        if (!table) {
            if (word != "accelerators") fail(line.at(), "expected 'accelerators <id>'");
            const unsigned id = line.id();
            line.end();
            claim(out.accelerators, id, line.at(), "accelerator table");
            table = &out.accelerators[id];
            opened = line.at();
        } else if (word == "key") {
            const unsigned command = line.id("command id");
            const std::string name = line.word("a key name");
            const std::optional<unsigned> key = virtual_key(name);
            if (!key) fail(line.at(), "unknown key '" + name + "'");
            unsigned flags = 0x01;
            while (!line.done()) {
                const std::string modifier = line.word("a modifier");
                const unsigned bit = modifier == "shift"  ? 0x04
                                     : modifier == "ctrl" ? 0x08
                                     : modifier == "alt"  ? 0x10
                                                          : 0;
                if (!bit || (flags & bit)) fail(line.at(), "bad modifier '" + modifier + "'");
                flags |= bit;
            }
            table->entries.push_back({flags, *key, command});
        } else if (word == "char") {
            const unsigned command = line.id("command id");
            const unsigned code = static_cast<unsigned>(line.number("character code", 1, 255));
            line.end();
            table->entries.push_back({0, code, command});
        } else if (word == "end") {
            line.end();
            if (table->entries.empty()) fail(line.at(), "empty accelerator table");
            table = nullptr;
        } else {
            fail(line.at(), "unknown accelerator line '" + word + "'");
        }
    }
    if (table) fail(opened, "accelerator table without 'end'");
}

std::vector<unsigned char> read_bytes(const Where& at, const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) fail(at, "cannot read " + file.string());
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    if (bytes.empty()) fail(at, "empty image " + file.string());
    if (bytes.size() > (16u << 20)) fail(at, "image larger than 16 MiB: " + file.string());
    return bytes;
}

void read_images(const fs::path& file, Resources& out) {
    const fs::path folder = file.parent_path();
    for (Line& line : read_lines(file)) {
        const std::string word = line.word("bitmap, icon or cursor");
        int order;
        Image image;
        if (word == "bitmap") {
            order = 0, image.kind = "Bitmap";
        } else if (word == "icon") {
            order = 1, image.kind = "Icon";
        } else if (word == "cursor") {
            order = 2, image.kind = "Cursor";
        } else {
            fail(line.at(), "unknown image kind '" + word + "'");
        }
        image.id = line.id();
        const fs::path source = folder / line.text("the image file");
        if (order == 2) {
            image.hot_x = static_cast<int>(line.number("hot spot x", 0, 255));
            image.hot_y = static_cast<int>(line.number("hot spot y", 0, 255));
        }
        line.end();
        claim(out.images, std::make_pair(order, image.id), line.at(), image.kind.c_str());
        image.bytes = read_bytes(line.at(), source);
        out.image_files.insert(fs::absolute(source).lexically_normal().string());
        out.images.emplace(std::make_pair(order, image.id), std::move(image));
    }
}

void read_dialogs(const fs::path& file, Resources& out) {
    static const std::map<std::string, std::string> kinds = {
        {"ltext", "LeftText"}, {"ctext", "CentredText"}, {"rtext", "RightText"},
        {"icon", "Icon"},      {"button", "PushButton"}, {"defbutton", "DefaultPushButton"},
    };
    Dialog* dialog = nullptr;
    Where opened;
    const auto coordinate = [](Line& line, const char* what) {
        return static_cast<int>(line.number(what, 0, 32767));
    };
    for (Line& line : read_lines(file)) {
        const std::string word = line.word("a keyword");
        if (!dialog) {
            if (word != "dialog") fail(line.at(), "expected 'dialog <id> ...'");
            const unsigned id = line.id();
            Dialog d{};
            d.x = coordinate(line, "x");
            d.y = coordinate(line, "y");
            d.width = coordinate(line, "width");
            d.height = coordinate(line, "height");
            d.caption = line.text("the caption");
            d.font = line.text("the font");
            d.points = static_cast<int>(line.number("point size", 1, 72));
            line.end();
            claim(out.dialogs, id, line.at(), "dialog");
            dialog = &out.dialogs.emplace(id, std::move(d)).first->second;
            opened = line.at();
        } else if (word == "end") {
            line.end();
            dialog = nullptr;
        } else if (auto kind = kinds.find(word); kind != kinds.end()) {
            Dialog::Control c;
            c.kind = kind->second;
            c.id = static_cast<int>(line.number("control id", -1, 65535));
            c.x = coordinate(line, "x");
            c.y = coordinate(line, "y");
            c.width = coordinate(line, "width");
            c.height = coordinate(line, "height");
            c.text = line.text("the control's text");
            line.end();
            for (const Dialog::Control& other : dialog->controls)
                if (c.id != -1 && other.id == c.id) fail(line.at(), "control id used twice");
            dialog->controls.push_back(std::move(c));
        } else {
            fail(line.at(), "unknown dialog line '" + word + "'");
        }
    }
    if (dialog) fail(opened, "dialog without 'end'");
}

void read_version(const fs::path& file, Resources& out) {
    if (out.version) fail({file.string(), 1}, "a second version file");
    Version v;
    std::set<std::string> seen;
    for (Line& line : read_lines(file)) {
        const std::string word = line.word("a keyword");
        const auto once = [&](const std::string& what) {
            if (!seen.insert(what).second) fail(line.at(), what + " given twice");
        };
        if (word == "fileversion" || word == "productversion") {
            once(word);
            unsigned* parts = word == "fileversion" ? v.file : v.product;
            for (int i = 0; i < 4; ++i) parts[i] = line.id("version part");
        } else if (word == "filetype") {
            once(word);
            v.file_type = static_cast<unsigned>(line.number("file type", 0, 0xFFFFFFFF));
        } else if (word == "translation") {
            once(word);
            const unsigned language = line.id("language");
            const unsigned code_page = line.id("code page");
            v.translation = std::make_pair(language, code_page);
        } else if (word == "string") {
            std::string key = line.text("the key");
            std::string value = line.text("the value");
            if (key.empty()) fail(line.at(), "empty key");
            for (const auto& [other, unused] : v.strings)
                if (other == key) fail(line.at(), "key used twice");
            v.strings.emplace_back(std::move(key), std::move(value));
        } else {
            fail(line.at(), "unknown version line '" + word + "'");
        }
        line.end();
    }
    if (!v.translation) fail({file.string(), 1}, "version without translation");
    out.version = std::move(v);
}

// ---------------------------------------------------------------- version block

class Node {
public:
    Node(std::string key, std::vector<unsigned char> value, unsigned value_length, bool text)
        : key_(std::move(key)),
          value_(std::move(value)),
          value_length_(value_length),
          text_(text) {}
    void add(Node child) { children_.push_back(std::move(child)); }

    std::vector<unsigned char> bytes(const Where& at) const {
        std::vector<unsigned char> out(6, 0);
        for (char c : key_) out.push_back(static_cast<unsigned char>(c));
        out.push_back(0);
        pad(out);
        out.insert(out.end(), value_.begin(), value_.end());
        for (const Node& child : children_) {
            pad(out);
            const std::vector<unsigned char> b = child.bytes(at);
            out.insert(out.end(), b.begin(), b.end());
        }
        if (out.size() > 0xFFFF) fail(at, "version block larger than 64 KiB");
        put16(out, 0, static_cast<unsigned>(out.size()));
        put16(out, 2, value_length_);
        put16(out, 4, text_ ? 1 : 0);
        return out;
    }

private:
    static void pad(std::vector<unsigned char>& out) {
        while (out.size() % 4) out.push_back(0);
    }
    static void put16(std::vector<unsigned char>& out, std::size_t at, unsigned v) {
        out[at] = static_cast<unsigned char>(v & 0xFF);
        out[at + 1] = static_cast<unsigned char>(v >> 8);
    }

    std::string key_;
    std::vector<unsigned char> value_;
    unsigned value_length_;
    bool text_;
    std::vector<Node> children_;
};

void put32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

std::vector<unsigned char> version_block(const Version& v, const Where& at) {
    std::vector<unsigned char> fixed;
    put32(fixed, 0xFEEF04BD);                     // signature
    put32(fixed, 0x00010000);                     // structure version
    put32(fixed, (v.file[0] << 16) | v.file[1]);  // file version
    put32(fixed, (v.file[2] << 16) | v.file[3]);
    put32(fixed, (v.product[0] << 16) | v.product[1]);  // product version
    put32(fixed, (v.product[2] << 16) | v.product[3]);
    put32(fixed, 0x3F);         // flags mask
    put32(fixed, 0);            // flags
    put32(fixed, 0x00000004);   // operating system: 32-bit Windows
    put32(fixed, v.file_type);  // file type
    put32(fixed, 0);            // subtype
    put32(fixed, 0);            // date
    put32(fixed, 0);
    Node root("VS_VERSION_INFO", fixed, static_cast<unsigned>(fixed.size()), false);

    char name[16];
    std::snprintf(name, sizeof name, "%04X%04X", v.translation->first, v.translation->second);
    Node table(name, {}, 0, true);
    for (const auto& [key, value] : v.strings) {
        std::vector<unsigned char> bytes(value.begin(), value.end());
        bytes.push_back(0);
        const unsigned length = static_cast<unsigned>(bytes.size());
        table.add(Node(key, std::move(bytes), length, true));
    }
    Node strings("StringFileInfo", {}, 0, true);
    strings.add(std::move(table));
    root.add(std::move(strings));

    std::vector<unsigned char> translation = {
        static_cast<unsigned char>(v.translation->first & 0xFF),
        static_cast<unsigned char>(v.translation->first >> 8),
        static_cast<unsigned char>(v.translation->second & 0xFF),
        static_cast<unsigned char>(v.translation->second >> 8)};
    Node vars("VarFileInfo", {}, 0, true);
    vars.add(Node("Translation", std::move(translation), 4, false));
    root.add(std::move(vars));
    return root.bytes(at);
}

// ---------------------------------------------------------------- output

std::string c_literal(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c >= 0x7f || c == '?') {
            // Octal escapes, so that no following digit joins them and no
            // trigraph forms.
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

void write_bytes(std::ostream& out, const std::vector<unsigned char>& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out << (i % 16 == 0 ? "\n    " : " ") << static_cast<unsigned>(bytes[i]) << ",";
    }
    out << "\n";
}

std::string generate(const Resources& r, const std::string& folder, const std::string& symbol,
                     const Where& version_at) {
    std::ostringstream out;
    out << "// Generated by rcres from " << folder << "; do not edit.\n"
        << "#include \"platform/resource_table.h\"\n\n"
        << "namespace resources {\nnamespace {\n\n"
        << "using namespace platform;\n\n";

    out << "const StringResource strings[] = {\n";
    for (const auto& [id, text] : r.strings)
        out << "    {" << id << ", " << c_literal(text) << "},\n";
    if (r.strings.empty()) out << "    {0, nullptr},\n";
    out << "};\n\n";

    for (const auto& [id, menu] : r.menus) {
        out << "const MenuItem menu_" << id << "[] = {\n";
        for (const Menu::Item& item : menu.items)
            out << "    {" << item.id << ", " << c_literal(item.text) << ", " << item.flags << ", "
                << item.depth << "},\n";
        out << "};\n";
    }
    out << "const MenuResource menus[] = {\n";
    for (const auto& [id, menu] : r.menus)
        out << "    {" << id << ", menu_" << id << ", " << menu.items.size() << "},\n";
    if (r.menus.empty()) out << "    {0, nullptr, 0},\n";
    out << "};\n\n";

    for (const auto& [id, table] : r.accelerators) {
        out << "const AcceleratorEntry accel_" << id << "[] = {\n";
        for (const auto& e : table.entries)
            out << "    {" << e.flags << ", " << e.key << ", " << e.command << "},\n";
        out << "};\n";
    }
    out << "const AcceleratorTable accelerators[] = {\n";
    for (const auto& [id, table] : r.accelerators)
        out << "    {" << id << ", accel_" << id << ", " << table.entries.size() << "},\n";
    if (r.accelerators.empty()) out << "    {0, nullptr, 0},\n";
    out << "};\n\n";

    for (const auto& [key, image] : r.images) {
        out << "const unsigned char image_" << key.first << "_" << image.id << "[] = {";
        write_bytes(out, image.bytes);
        out << "};\n";
    }
    out << "const ImageResource images[] = {\n";
    for (const auto& [key, image] : r.images)
        out << "    {ImageKind::" << image.kind << ", " << image.id << ", image_" << key.first
            << "_" << image.id << ", sizeof image_" << key.first << "_" << image.id << ", "
            << image.hot_x << ", " << image.hot_y << "},\n";
    if (r.images.empty()) out << "    {ImageKind::Bitmap, 0, nullptr, 0, 0, 0},\n";
    out << "};\n\n";

    for (const auto& [id, dialog] : r.dialogs) {
        out << "const DialogControl dialog_" << id << "[] = {\n";
        for (const auto& c : dialog.controls)
            out << "    {" << c.id << ", ControlKind::" << c.kind << ", " << c.x << ", " << c.y
                << ", " << c.width << ", " << c.height << ", " << c_literal(c.text) << "},\n";
        if (dialog.controls.empty()) out << "    {-1, ControlKind::LeftText, 0, 0, 0, 0, \"\"},\n";
        out << "};\n";
    }
    out << "const DialogResource dialogs[] = {\n";
    for (const auto& [id, d] : r.dialogs)
        out << "    {" << id << ", " << c_literal(d.caption) << ", " << c_literal(d.font) << ", "
            << d.points << ", " << d.x << ", " << d.y << ", " << d.width << ", " << d.height
            << ", dialog_" << id << ", " << d.controls.size() << "},\n";
    if (r.dialogs.empty()) out << "    {0, nullptr, nullptr, 0, 0, 0, 0, 0, nullptr, 0},\n";
    out << "};\n\n}  // namespace\n\n";

    if (r.version) {
        // Kept in the linked file even though nothing refers to it: the
        // version reader finds it by section name in the file.
        out << "// The version resource, read back from the program's file.\n"
            << "extern const unsigned char " << symbol << "_version[];\n"
            << "__attribute__((section(\".tolvane_version\"), used, aligned(4)))\n"
            << "const unsigned char " << symbol << "_version[] = {";
        write_bytes(out, version_block(*r.version, version_at));
        out << "};\n\n";
    }

    out << "extern const ResourceTable " << symbol << ";\n"
        << "const ResourceTable " << symbol << "{\n"
        << "    {strings, " << r.strings.size() << "},\n"
        << "    menus, " << r.menus.size() << ",\n"
        << "    accelerators, " << r.accelerators.size() << ",\n"
        << "    images, " << r.images.size() << ",\n"
        << "    dialogs, " << r.dialogs.size() << ",\n"
        << "};\n\n}  // namespace resources\n";
    return out.str();
}

void write_file(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out.flush()) fail({path, 0}, "cannot write");
}

std::string make_escape(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == ' ' || c == '#' || c == '\\') out += '\\';
        if (c == '$') out += '$';
        out += c;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::cerr << "usage: rcres FOLDER SYMBOL OUTPUT [DEPFILE]\n";
        return 2;
    }
    const fs::path folder = argv[1];
    const std::string symbol = argv[2];
    std::error_code error;
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (entry.is_regular_file()) files.push_back(entry.path());
    if (error) fail({folder.string(), 0}, "cannot read the folder: " + error.message());
    std::sort(files.begin(), files.end());

    using Reader = void (*)(const fs::path&, Resources&);
    const std::map<std::string, Reader> readers = {
        {".strings", read_strings}, {".menus", read_menus},     {".accel", read_accelerators},
        {".images", read_images},   {".dialogs", read_dialogs}, {".version", read_version},
    };
    Resources resources;
    Where version_at;
    for (const fs::path& file : files) {
        auto reader = readers.find(file.extension().string());
        if (reader == readers.end()) continue;
        if (reader->first == ".version") version_at = {file.string(), 1};
        reader->second(file, resources);
    }

    write_file(argv[3], generate(resources, folder.string(), symbol, version_at));
    if (argc == 5) {
        std::string deps = make_escape(argv[3]) + ":";
        for (const std::string& image : resources.image_files)
            deps += " \\\n  " + make_escape(image);
        write_file(argv[4], deps + "\n");
    }
    return 0;
}
