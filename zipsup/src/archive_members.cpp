/*
 * Builds the member list that a request works on. Each member of the opened archive is described
 * in archive order, the request's lpstrFiles patterns are matched against all their names at once,
 * and only the chosen descriptions are returned.
 */
#include "archive_members.h"

#include "failure.h"
#include "member_selection.h"
#include "platform/path.h"

namespace zipsup {
namespace {

std::vector<MemberInfo> all_members(const ZipArchive& archive) {
    std::vector<MemberInfo> members;
    const zip_uint64_t count = archive.entry_count();
    for (zip_uint64_t i = 0; i < count; ++i) {
        std::optional<MemberInfo> info = member_info(archive.get(), i);
        // A member that libzip cannot describe ends the whole request with CX_BROKEN_ARCHIVE. Such
        // a member is never skipped.
        if (!info) fail(CX_BROKEN_ARCHIVE, archive.path());
        members.push_back(std::move(*info));
    }
    return members;
}

std::vector<std::string> names_of(const std::vector<MemberInfo>& members) {
    std::vector<std::string> names;
    names.reserve(members.size());
    for (const MemberInfo& m : members) names.push_back(m.name);
    return names;
}

}  // namespace

std::string archive_path(const ArchiveRequest& request) {
    // A null or empty archive name is rejected with CX_ILLEGAL_PARAMETERS and an empty detail.
    if (!request.lpstrArchive || !*request.lpstrArchive) fail(CX_ILLEGAL_PARAMETERS, "");
    return platform::native_path(request.lpstrArchive);
}

std::vector<MemberInfo> selected_members(const ZipArchive& archive, const char* files) {
    std::vector<MemberInfo> members = all_members(archive);
    // select gives one flag per name in the same order, so index i refers to the same member in
    // both vectors.
    const std::vector<bool> selected = MemberSelection(files).select(names_of(members));
    std::vector<MemberInfo> chosen;
    for (std::size_t i = 0; i < members.size(); ++i)
        if (selected[i]) chosen.push_back(std::move(members[i]));
    return chosen;
}

}  // namespace zipsup
