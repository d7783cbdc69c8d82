/*
 * Turns a text/uri-list payload into local file paths given as raw bytes. uri_list_paths splits
 * the payload into lines, accepts CRLF endings, and skips blank lines and '#' comments. Each
 * remaining line goes to local_path, which accepts only file: URIs whose host is empty,
 * "localhost" or the given host name, and then percent-decodes the path. Lines that are not such
 * URIs are dropped silently, so the result can be shorter than the list.
 */
#include "platform/ui/uri_list.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace platform::ui {
namespace {

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// %XX becomes the byte XX; a '%' not followed by two hex digits stays.
std::string percent_decoded(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 &&
            hex_value(text[i + 2]) >= 0) {
            // "a%20b" becomes "a b"; "100%" and "%2" at the end stay as they are.
            bytes += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
            i += 2;
        } else {
            bytes += text[i];
        }
    }
    return bytes;
}

// The path of one file: URI naming a file on this machine.
std::optional<std::string> local_path(std::string_view uri, std::string_view host_name) {
    constexpr std::string_view kScheme = "file:";
    // The scheme is compared without regard to case, so "FILE:/tmp" is accepted.
    if (uri.size() < kScheme.size() || !equal_ignoring_case(uri.substr(0, 5), kScheme))
        return std::nullopt;
    uri.remove_prefix(kScheme.size());
    uri = uri.substr(0, uri.find_first_of("?#"));  // a query or fragment is no part of the name
    if (uri.starts_with("//")) {
        uri.remove_prefix(2);
        const std::size_t slash = std::min(uri.find('/'), uri.size());
        const std::string_view host = uri.substr(0, slash);
        if (!host.empty() && !equal_ignoring_case(host, "localhost") &&
            !equal_ignoring_case(host, host_name))
            return std::nullopt;
        uri.remove_prefix(slash);
    }
    // A relative form such as "file:tmp/x" is rejected, while the single-slash form "file:/tmp/x"
    // is accepted.
    if (!uri.starts_with('/')) return std::nullopt;
    std::string path = percent_decoded(uri);
    // A %00 in the URI decodes to a zero byte.
    if (path.find('\0') != std::string::npos) return std::nullopt;  // no file has such a name
    return path;
}

}  // namespace

std::vector<std::string> uri_list_paths(std::string_view list, std::string_view host_name) {
    std::vector<std::string> paths;
    while (!list.empty()) {
        const std::size_t end = std::min(list.find('\n'), list.size());
        std::string_view line = list.substr(0, end);
        // A last line without a newline is still read, and min keeps the prefix removal within the
        // string.
        list.remove_prefix(std::min(end + 1, list.size()));
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        if (std::optional<std::string> path = local_path(line, host_name))
            paths.push_back(std::move(*path));
    }
    return paths;
}

}  // namespace platform::ui
