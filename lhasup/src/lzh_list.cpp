// Listing: one row per selected member, in archive order.
#include "archive_file.h"
#include "failure.h"
#include "listing_row.h"
#include "member_selection.h"
#include "operations.h"
#include "request_paths.h"

namespace lhasup {

int list_members(ArchiveRequest& request) {
    if (!request.lpstrListing) return CX_ILLEGAL_PARAMETERS;
    corax::ListingWriter listing(request.lpstrListing, cx_listing_capacity(&request));
    const ArchiveFile archive(archive_path(request));
    std::vector<ArchiveMember> members;
    try {
        members = archive.members();
    } catch (const Failure&) {
        request.lpstrListing[0] = '\0';
        cx_set_listing_needed(&request, 1);
        throw;
    }
    const std::vector<bool> selected =
        zipsup::MemberSelection(request.lpstrFiles).select(member_paths(members));
    for (std::size_t i = 0; i < members.size(); ++i)
        if (selected[i]) add_listing_row(listing, members[i].header);
    // Rows that do not fit are still counted, so that the caller learns the
    // size of the whole listing.
    cx_set_listing_needed(&request, listing.needed());
    return CX_OK;
}

}  // namespace lhasup
