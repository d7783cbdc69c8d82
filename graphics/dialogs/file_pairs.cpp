/*
 * Builds the file-type entries of the open and save dialogs from the library's strings. Each
 * string is split into description-pattern pairs, and each pair is tagged with the type codes
 * listed here, in order. In the open dialog the bitmap group is followed by the installed import
 * filters until size limits are reached.
 */
#include "file_pairs.h"

#include <cstddef>

#include "filters/filter_registry.h"
#include "frame/library_texts.h"
#include "mirv32.h"

namespace mirv::dialogs {
namespace {

// String ids of the groups and the type codes of their pairs.
constexpr unsigned kOpenMetafileGroup = 1000;
constexpr unsigned kOpenBitmapGroup = 1001;
constexpr unsigned kSaveMetafileEntry = 1010;
constexpr unsigned kSaveBitmapEntries = 1011;
constexpr int kOpenGroupRoom = 254;
constexpr int kSaveGroupRoom = 199;

const std::vector<int> kOpenMetafileTypes{IPT_WMF, IPT_DXF};
const std::vector<int> kOpenBitmapTypes{IPT_BMP, IPT_TIF, IPT_GIF, IPT_PCX, IPT_JPG, IPT_PNG};
const std::vector<int> kSaveMetafileTypes{IPT_WMF};
const std::vector<int> kSaveBitmapTypes{IPT_BMP, IPT_TIF, IPT_JPG, IPT_PNG};

// The filters are offered while the filter text stays below 15000
// characters and the list of their paths below 9737 bytes.
constexpr std::size_t kFilterTextLimit = 15000;
constexpr std::size_t kPathListLimit = 9737;

// Only text that ends in a '|' makes a field: "A|*.a|B" yields "A" and "*.a", and the unterminated
// "B" is dropped.
std::vector<std::string> fields_of(const std::string& text) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t bar = text.find('|'); bar != std::string::npos; bar = text.find('|', start)) {
        fields.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    return fields;
}

void append(std::vector<FilePair>& to, std::vector<FilePair> pairs) {
    for (FilePair& pair : pairs) to.push_back(std::move(pair));
}

std::size_t text_length(const std::vector<FilePair>& pairs) {
    std::size_t length = 0;
    // Each pair counts its two texts plus 2, so "Bitmap" with "*.bmp" adds 13.
    for (const FilePair& pair : pairs) length += pair.description.size() + pair.pattern.size() + 2;
    return length;
}

void append_installed_filters(std::vector<FilePair>& pairs) {
    std::size_t text = text_length(pairs);
    std::size_t paths = 0;
    filters::for_each_installed([&](const filters::InstalledFilter& filter) {
        // Both totals are checked before a filter is added, so the filter that crosses a limit is
        // still taken. After that the totals stop growing, and every later call returns false
        // without adding anything.
        if (text >= kFilterTextLimit || paths >= kPathListLimit) return false;
        // The pattern comes from the filter's extension, so extension "xyz" gives "*.xyz". The
        // filter's path travels with the pair so the open dialog can hand it back.
        FilePair pair{"FLT:" + filter.name, "*." + filter.extension, IPT_FLT, filter.path};
        text += pair.description.size() + pair.pattern.size() + 2;
        paths += filter.path.size() + 1;
        pairs.push_back(std::move(pair));
        return true;
    });
}

}  // namespace

std::vector<FilePair> split_pairs(const std::string& text, const std::vector<int>& types) {
    std::vector<std::string> fields = fields_of(text);
    std::vector<FilePair> pairs;
    // Fields i and i+1 form pair i/2: with four fields and one type code, only the first pair is
    // made.
    for (std::size_t i = 0; i + 1 < fields.size() && i / 2 < types.size(); i += 2)
        pairs.push_back({fields[i], fields[i + 1], types[i / 2], {}});
    return pairs;
}

std::vector<FilePair> open_dialog_pairs(bool metafiles, bool bitmaps) {
    std::vector<FilePair> pairs;
    if (metafiles)
        pairs = split_pairs(library_string(kOpenMetafileGroup, kOpenGroupRoom), kOpenMetafileTypes);
    if (bitmaps) {
        append(pairs,
               split_pairs(library_string(kOpenBitmapGroup, kOpenGroupRoom), kOpenBitmapTypes));
        append_installed_filters(pairs);
    }
    return pairs;
}

std::vector<FilePair> save_dialog_pairs(bool metafile_entry, bool bitmap_entries) {
    std::vector<FilePair> pairs;
    if (metafile_entry)
        pairs = split_pairs(library_string(kSaveMetafileEntry, kSaveGroupRoom), kSaveMetafileTypes);
    if (bitmap_entries)
        append(pairs,
               split_pairs(library_string(kSaveBitmapEntries, kSaveGroupRoom), kSaveBitmapTypes));
    return pairs;
}

}  // namespace mirv::dialogs
