#pragma once
// The entries of the file dialogs' file-type lists: pairs of description
// and pattern, each with the type code it stands for and, for an
// installed import filter, the filter's library.
#include <string>
#include <vector>

namespace mirv::dialogs {

struct FilePair {
    std::string description;
    std::string pattern;  // wildcards separated by ';'
    int type = 0;
    std::string filter_path;  // installed filters only
};

// The pairs of a "description|pattern|..." text, given the type codes of
// its pairs in order. Pairs beyond the codes, and a trailing description
// without pattern, are dropped.
std::vector<FilePair> split_pairs(const std::string& text, const std::vector<int>& types);

// The open dialog's pairs: the metafile group, then the bitmap group and
// the installed filters.
std::vector<FilePair> open_dialog_pairs(bool metafiles, bool bitmaps);

// The save dialog's pairs: the metafile entry, then the bitmap entries.
std::vector<FilePair> save_dialog_pairs(bool metafile_entry, bool bitmap_entries);

}  // namespace mirv::dialogs
