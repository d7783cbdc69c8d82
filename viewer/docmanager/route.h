#pragma once
// Which of the eight document templates a file name goes to. The decision
// is made on a copy of the name: a compressed file's extension ("TX_") is
// completed first, then the templates' own patterns decide, and names that
// only the catch-all template would take go to the picture template when
// the graphics library knows them, to the external viewer when the desktop
// has a program for them, and to the text template otherwise.
#include <functional>
#include <string>

namespace tolvane {

// The templates, numbered in their registration order.
enum class TemplateNumber : int {
    None = 0,
    Archive = 1,
    Text = 2,
    Source = 3,
    Readme = 4,
    Bitmap = 5,
    Picture = 6,
    HelpFile = 7,
    ExternalViewer = 8,
};

struct RouteLookups {
    // The templates' pattern match for a name (None when none matches).
    std::function<TemplateNumber(const std::string&)> match_patterns;
    // Whether the graphics library knows the name's type.
    std::function<bool(const std::string&)> picture_type_known;
    // Whether the desktop associates a program with the name.
    std::function<bool(const std::string&)> program_associated;
};

// The name with a compressed file's extension completed: an extension whose
// last character is '_' takes every entry of HLP, WRI, DOC, CRD, TXT, ME,
// BMP, TIF, PAS whose first two characters equal its own (case-sensitive);
// the last such entry wins. Other names come back unchanged.
std::string complete_compressed_extension(const std::string& name);

// The template for a name; never ExternalViewer (that one is reached only
// through the open dialog).
TemplateNumber route_name(const std::string& name, const RouteLookups& lookups);

}  // namespace tolvane
