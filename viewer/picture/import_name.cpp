/*
 * Joins the document path and the picture's name with ';': the member name for a member with a
 * parent, else the title.
 */
#include "import_name.h"

#include "file_document.h"

std::string PictureImportName(const TLZHFileDocument& doc) {
    const bool member = doc.GetParentDoc() && !doc.GetMemberName().empty();
    return doc.GetDocPath() + ";" + (member ? doc.GetMemberName() : doc.GetTitle());
}
