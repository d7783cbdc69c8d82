/*
 * Builds the table of an append request. collect gathers the files the specs find, drops repeated
 * names, sorts them and records their count. merge_old_member is then called for each old member:
 * a file of the same name becomes a replacement, otherwise the member is appended as copy_old. Old
 * members land past file_count_, so find_file's binary search only sees the sorted files, and a
 * later call to sort puts the whole table in name order.
 */
#include "file_table.h"

#include <algorithm>
#include <cstring>

#include "failure.h"
#include "platform/dostime.h"
#include "platform/filefind.h"

namespace arcsup {
namespace {

using Name = std::array<char, name_field_size>;

// Compares all 13 bytes, so zero padding makes a shorter name sort before a longer one that shares
// its start, as with "AB" before "ABC".
bool name_less(const Name& a, const Name& b) {
    return std::memcmp(a.data(), b.data(), a.size()) < 0;
}

}  // namespace

std::string FileEntry::name_text() const {
    return std::string(name.data(), strnlen(name.data(), max_name_length));
}

bool FileTable::collect(const std::vector<FileSpec>& specs) {
    bool every_spec_found = true;
    for (const FileSpec& spec : specs) {
        bool found_one = false;
        for (const platform::FoundFile& found :
             platform::find_files(spec.directory + spec.mask, platform::FA_NORMAL)) {
            // Only files that have the archive attribute set are taken.
            if (!(found.attributes & platform::FA_ARCH)) continue;
            if (found.name.size() > max_name_length) {
                if (!has_wildcard(spec.mask))
                    fail_write_side(Msg::bad_source_name, spec.directory + found.name);
                continue;
            }
            add_file(spec, found.name, static_cast<std::uint64_t>(found.size), found.mtime);
            found_one = true;
        }
        every_spec_found = every_spec_found && found_one;
    }
    sort();
    file_count_ = entries_.size();
    return every_spec_found;
}

void FileTable::add_file(const FileSpec& spec, const std::string& name, std::uint64_t size,
                         std::int64_t mtime) {
    FileEntry entry;
    // Only names of at most 12 characters get here, so the zero-filled 13th byte stays as the
    // terminator.
    std::memcpy(entry.name.data(), name.data(), name.size());
    // The check is linear because entries are sorted only when collect ends. The first directory
    // that yields a name wins.
    for (const FileEntry& other : entries_)
        if (other.name == entry.name) return;
    // The header's size field has only 32 bits.
    if (size > UINT32_MAX) fail_write_side(Msg::source_read_failed, spec.directory + name);
    entry.directory = spec.directory;
    entry.size = size;
    const platform::DosDateTime dt = platform::to_dos_datetime(mtime);
    entry.date = dt.date;
    entry.time = dt.time;
    entries_.push_back(std::move(entry));
}

FileEntry* FileTable::find_file(const Name& name) {
    auto begin = entries_.begin();
    auto end = begin + static_cast<std::ptrdiff_t>(file_count_);
    auto it = std::lower_bound(
        begin, end, name, [](const FileEntry& e, const Name& n) { return name_less(e.name, n); });
    return (it != end && it->name == name) ? &*it : nullptr;
}

void FileTable::merge_old_member(const MemberEntry& member) {
    // Compared by the name up to its terminator (bytes after it are noise).
    Name name{};
    const std::string text = member.header.name_text();
    std::memcpy(name.data(), text.data(), text.size());
    if (FileEntry* file = find_file(name)) {
        file->action = EntryAction::replace;
        return;
    }
    FileEntry entry;
    entry.name = name;
    entry.action = EntryAction::copy_old;
    entry.old = member;
    entries_.push_back(std::move(entry));
}

void FileTable::sort() {
    std::stable_sort(entries_.begin(), entries_.end(), [](const FileEntry& a, const FileEntry& b) {
        return name_less(a.name, b.name);
    });
}

}  // namespace arcsup
