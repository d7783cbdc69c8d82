// Listing: one row per selected member, in archive order.
#include "archive_members.h"
#include "failure.h"
#include "listing_row.h"
#include "operations.h"

namespace zipsup {

int list_members(ArchiveRequest& request) {
    if (!request.lpstrListing) return CX_ILLEGAL_PARAMETERS;
    // Rows that do not fit are still counted, so that the caller learns the
    // size of the whole listing.
    corax::ListingWriter listing(request.lpstrListing, cx_listing_capacity(&request));
    try {
        const ZipArchive archive = ZipArchive::open_for_reading(archive_path(request));
        for (const MemberInfo& member : selected_members(archive, request.lpstrFiles))
            add_listing_row(listing, member);
    } catch (const Failure&) {
        request.lpstrListing[0] = '\0';
        cx_set_listing_needed(&request, 1);
        throw;
    }
    cx_set_listing_needed(&request, listing.needed());
    return CX_OK;
}

}  // namespace zipsup
