/*
 * Connects the framework's template matching to the viewer's routing. MatchTemplate passes the
 * name to route_name along with the framework's own pattern match, turned into a template number,
 * and two outside lookups. The number that comes back is mapped to a registered template.
 */
#include "docmanager/doc_manager.h"

#include <algorithm>
#include <array>

#include "mirv32.h"
#include "platform/ui/association.h"

TTolvaneDocManager::OutsideLookups TTolvaneDocManager::SystemLookups() {
    return {
        [](const std::string& name) {
            // The path of a matching installed filter is not needed here.
            std::array<char, 260> filter_path{};
            // The 260-byte buffer receives a filter path that is thrown away; only a nonzero type
            // counts as known.
            return ipTypFromName(name.c_str(), filter_path.data()) != 0;
        },
        [](const std::string& name) { return platform::ui::find_executable(name).has_value(); }};
}

TTolvaneDocManager::TTolvaneDocManager(OutsideLookups lookups) : lookups_(std::move(lookups)) {}

TDocTemplate* TTolvaneDocManager::MatchTemplate(const char* path) {
    // A null path matches no template.
    if (!path) return nullptr;
    const tolvane::RouteLookups route{
        [this](const std::string& name) { return NumberOf(MatchTemplateDefault(name.c_str())); },
        lookups_.picture_type_known, lookups_.program_associated};
    return TemplateByNumber(tolvane::route_name(path, route));
}

TDocTemplate* TTolvaneDocManager::TemplateByNumber(tolvane::TemplateNumber number) const {
    // Numbers are 1-based: Archive (1) is index 0, while None (0) gives -1 and so nullptr.
    const int index = static_cast<int>(number) - 1;
    const auto& templates = GetTemplates();
    if (index < 0 || index >= static_cast<int>(templates.size())) return nullptr;
    return templates[static_cast<std::size_t>(index)];
}

tolvane::TemplateNumber TTolvaneDocManager::NumberOf(const TDocTemplate* tpl) const {
    const auto& templates = GetTemplates();
    const auto it = std::find(templates.begin(), templates.end(), tpl);
    // A null or unregistered template gives None. Otherwise the number is the index plus one: the
    // third template registered is Source (3).
    if (!tpl || it == templates.end()) return tolvane::TemplateNumber::None;
    return static_cast<tolvane::TemplateNumber>(it - templates.begin() + 1);
}
