/*
 * Builds the file name handed to the graphics library. A path without ';' is joined to the
 * picture's name directly. A path holding ';' is first held open, and the held file's name is used
 * instead; readable_ records whether that open worked.
 */
#include "import_source.h"

#include "file_document.h"

namespace {

// The picture's own name, whose extension tells its format.
std::string picture_name(const TLZHFileDocument& doc) {
    const bool member = doc.GetParentDoc() && !doc.GetMemberName().empty();
    return member ? doc.GetMemberName() : doc.GetTitle();
}

std::vector<char> c_string(const std::string& text) {
    std::vector<char> buffer(text.begin(), text.end());
    // The terminating NUL lets data() serve as a writable C string.
    buffer.push_back('\0');
    return buffer;
}

}  // namespace

PictureImportSource::PictureImportSource(const TLZHFileDocument& doc) {
    const std::string& path = doc.GetDocPath();
    const std::string name = picture_name(doc);
    if (path.find(';') == std::string::npos) {
        file_name_ = c_string(path + ";" + name);
        return;
    }
    // held_ lives as long as the source, so the held name stays valid while ipImport reads.
    held_.emplace(path);
    readable_ = held_->is_open();
    file_name_ = c_string(held_->name() + ";" + name);
}
