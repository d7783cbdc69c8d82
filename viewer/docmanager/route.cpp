#include "route.h"

#include <array>
#include <string_view>

namespace tolvane {
namespace {

// Extensions that a compressed file's name ending in '_' may stand for, in
// the order they are tried; a later match replaces an earlier one.
constexpr std::array<std::string_view, 9> kCompressedExtensions{"HLP", "WRI", "DOC", "CRD", "TXT",
                                                                "ME",  "BMP", "TIF", "PAS"};

// The position of the dot that starts the extension of the name's last path
// component; npos when that component has none. A dot in a folder name
// (~/.cache/README) is not an extension.
std::size_t extension_dot(const std::string& name) {
    const std::size_t separator = name.find_last_of("/\\");
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) return dot;
    if (separator != std::string::npos && dot < separator) return std::string::npos;
    return dot;
}

}  // namespace

std::string complete_compressed_extension(const std::string& name) {
    const std::size_t dot = extension_dot(name);
    if (dot == std::string::npos) return name;
    const std::string_view extension = std::string_view(name).substr(dot + 1);
    if (extension.empty() || extension.back() != '_') return name;
    std::string completed = std::string(extension);
    for (std::string_view candidate : kCompressedExtensions)
        if (extension.size() >= 2 && candidate.substr(0, 2) == extension.substr(0, 2))
            completed = candidate;
    return name.substr(0, dot + 1) + completed;
}

TemplateNumber route_name(const std::string& name, const RouteLookups& lookups) {
    if (extension_dot(name) == std::string::npos) return TemplateNumber::Text;
    const std::string copy = complete_compressed_extension(name);
    const TemplateNumber matched = lookups.match_patterns(copy);
    if (matched != TemplateNumber::ExternalViewer) return matched;
    if (lookups.picture_type_known(copy)) return TemplateNumber::Bitmap;
    if (lookups.program_associated(copy)) return TemplateNumber::HelpFile;
    return TemplateNumber::Text;
}

}  // namespace tolvane
