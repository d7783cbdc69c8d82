/*
 * Finds the applications that handle a MIME type by reading the XDG association files in priority
 * order. association_files lists the files for the user's config home, then each config dir, then
 * each application dir, and finally every mimeinfo.cache, keeping only files that exist.
 * application_candidates reads that list once. Default entries build up freely, while added and
 * cached ids are skipped if a file read earlier removed them. The result keeps defaults apart from
 * the other associated ids, with no repeats.
 */
#include "platform/ui/mime_apps.h"

#include <algorithm>
#include <set>

#include "platform/key_file.h"
#include "platform/path.h"

namespace platform::ui {
namespace {

constexpr std::string_view kDefaults = "Default Applications";
constexpr std::string_view kAdded = "Added Associations";
constexpr std::string_view kRemoved = "Removed Associations";
constexpr std::string_view kCache = "MIME Cache";

void add_list_files(std::vector<AssociationFile>& files, const std::string& dir,
                    const std::vector<std::string>& desktops) {
    for (const std::string& desktop : desktops)
        files.push_back({dir + "/" + desktop + "-mimeapps.list", false});
    files.push_back({dir + "/mimeapps.list", false});
}

std::vector<std::string> ids_in(const KeyFile& file, std::string_view group,
                                std::string_view mime_type) {
    const std::string* value = file.value(group, mime_type);
    return value ? split_list(*value) : std::vector<std::string>{};
}

void append_unique(std::vector<std::string>& out, const std::vector<std::string>& ids,
                   const std::set<std::string>& removed) {
    for (const std::string& id : ids)
        if (!removed.contains(id) && std::find(out.begin(), out.end(), id) == out.end())
            out.push_back(id);
}

}  // namespace

std::vector<AssociationFile> association_files(const XdgPaths& paths) {
    std::vector<AssociationFile> files;
    add_list_files(files, paths.config_home, paths.desktops);
    for (const std::string& dir : paths.config_dirs) add_list_files(files, dir, paths.desktops);
    for (const std::string& dir : paths.application_dirs()) {
        add_list_files(files, dir, paths.desktops);
        files.push_back({dir + "/defaults.list", false});
    }
    // Caches come after all list files, so their ids rank below every explicit association.
    for (const std::string& dir : paths.application_dirs())
        files.push_back({dir + "/mimeinfo.cache", true});
    std::erase_if(files, [](const AssociationFile& f) { return !regular_file_exists(f.path); });
    return files;
}

ApplicationCandidates application_candidates(const XdgPaths& paths, std::string_view mime_type) {
    std::vector<std::string> defaults;
    std::vector<std::string> associated;
    std::set<std::string> removed;
    for (const AssociationFile& entry : association_files(paths)) {
        std::optional<KeyFile> file = read_key_file(entry.path);
        if (!file) continue;
        if (entry.is_cache) {
            append_unique(associated, ids_in(*file, kCache, mime_type), removed);
            continue;
        }
        // Defaults ignore removals entirely.
        append_unique(defaults, ids_in(*file, kDefaults, mime_type), {});
        append_unique(associated, ids_in(*file, kAdded, mime_type), removed);
        // Removals are recorded after this file's Added entries, so they hide ids only in files
        // read later.
        for (std::string& id : ids_in(*file, kRemoved, mime_type)) removed.insert(std::move(id));
    }
    std::vector<std::string> others;
    // Associated ids that are also defaults are left out: defaults [a] and associated [b, a, c]
    // give others [b, c].
    append_unique(others, associated, std::set<std::string>(defaults.begin(), defaults.end()));
    return {std::move(defaults), std::move(others)};
}

std::vector<std::string> candidate_applications(const XdgPaths& paths, std::string_view mime_type) {
    ApplicationCandidates candidates = application_candidates(paths, mime_type);
    std::vector<std::string> all = std::move(candidates.defaults);
    all.insert(all.end(), candidates.associated.begin(), candidates.associated.end());
    return all;
}

}  // namespace platform::ui
