/*
 * Sorts member names into those that select members and those that select none, by listing the
 * archive once per name and checking the listing for any row.
 */
#include "cli/unmatched_names.h"

#include "corax32_files.h"
#include "corax32_list.h"
#include "listing/listing_reader.h"

namespace corax_cli {
namespace {

bool has_rows(const std::string& listing) {
    bool any = false;
    corax::for_each_listing_row(listing, [&](std::string_view) { any = true; });
    return any;
}

}  // namespace

NameCheck check_member_names(const ArchiveRequest& request, const std::vector<std::string>& names) {
    NameCheck check;
    std::string listing;
    for (const std::string& name : names) {
        ArchiveRequest list = request;
        // Quoted where it holds a separator, so that the name stays whole.
        const std::string files = cx_join_files({name});
        list.lpstrFiles = files.c_str();
        check.result = cx_list_whole(&list, &listing);
        // The first failing listing ends the check, so the names after it are in neither list.
        if (check.result != CX_OK) return check;
        (has_rows(listing) ? check.found : check.unmatched).push_back(name);
    }
    return check;
}

}  // namespace corax_cli
