/*
 * Maps the template a member routes to onto an icon number by its default extension.
 */
#include "row_icon.h"

#include "list_ids.h"
#include "platform/framework/doc_template.h"

namespace tolvane {

unsigned RowIconId(const TDocTemplate* tpl) {
    if (!tpl || tpl->GetDefaultExt().empty()) return 0;
    const std::string& ext = tpl->GetDefaultExt();
    // The comparisons are case-sensitive, so "lzh" gets the document icon.
    if (ext == "LZH") return kIconArchive;
    if (ext == "BMP") return kIconPicture;
    if (ext == "HLP") return kIconHelp;
    return kIconDocument;
}

}  // namespace tolvane
