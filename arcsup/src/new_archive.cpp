/*
 * Implements NewArchive as one file in the archive's directory, written only through positioned
 * writes at offsets tracked by end_. Members are added with append_header and append, headers can
 * be rewritten at their offsets, and finish writes the end marker, truncates, syncs, and then
 * links or renames the file onto the archive path. finished_ records that the file has been given
 * a lasting name, so the destructor removes a numbered work file only when the request did not
 * finish.
 */
#include "new_archive.h"

#include <cerrno>

#include "corax32.h"
#include "failure.h"
#include "platform/path.h"
#include "platform/replacement_file.h"

namespace arcsup {
namespace {

// Upper bound on the numbers tried; when every one is taken, the result is empty and the caller
// fails the request.
constexpr int max_temporary_numbers = 100000;

// Tries "<dir><name><n><ext>" for n from 1 with `take` (which sets errno
// EEXIST for a name in use) until a name is taken; that name, or empty.
template <class Take>
std::string take_numbered_name(const std::string& archive_path, Take&& take) {
    const platform::PathParts parts = platform::split_path(archive_path);
    for (int number = 1; number <= max_temporary_numbers; ++number) {
        std::string name = parts.directory + parts.name + std::to_string(number) + parts.extension;
        if (take(name)) return name;
        // Only a name in use moves on to the next number; any other error ends the search with an
        // empty result.
        if (errno != EEXIST) break;
    }
    return {};
}

}  // namespace

NewArchive::NewArchive(const std::string& archive_path, const struct stat* old_archive)
    : archive_path_(archive_path) {
    file_ = platform::create_unnamed_file(platform::split_path(archive_path).directory);
    // Where no unnamed file can be made, a numbered work file is used instead, and message_name
    // then reports that name.
    if (!file_.is_open()) create_work_file();
    // Mode and owner are copied while the file is still empty, before any member is written.
    if (old_archive && !platform::take_mode_and_owner(file_, *old_archive))
        fail_write_side(Msg::new_archive_access, message_name());
}

NewArchive::~NewArchive() {
    file_.close();
    // Only a named work file of an unfinished request is deleted; after finish, the file has
    // either replaced the archive or must stay under its temporary name.
    if (!finished_ && !work_path_.empty()) platform::delete_file(work_path_);
}

void NewArchive::create_work_file() {
    work_path_ = take_numbered_name(archive_path_, [this](const std::string& name) {
        file_ = platform::File::create_new(name);
        return file_.is_open();
    });
    if (work_path_.empty()) fail_write_side(Msg::new_archive_access, archive_path_);
}

const std::string& NewArchive::message_name() const {
    return work_path_.empty() ? archive_path_ : work_path_;
}

void NewArchive::write_at(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    if (!file_.write_all_at(offset, bytes.data(), bytes.size()))
        fail_write_side(Msg::write_failed, message_name());
}

void NewArchive::append_header(const MemberHeader& header) {
    const auto bytes = encode_header(header);
    // Writes are positioned at end_, so once set_end has moved end_ back, the next header or data
    // overwrites what was there.
    write_at(end_, bytes);
    end_ += bytes.size();
}

void NewArchive::rewrite_header(std::uint64_t offset, const MemberHeader& header) {
    write_at(offset, encode_header(header));
}

bool NewArchive::append(std::span<const std::uint8_t> bytes) {
    // Unlike write_at, failure is returned, so the caller picks the message; copy_member reports
    // it as a copy failure.
    if (!file_.write_all_at(end_, bytes.data(), bytes.size())) return false;
    end_ += bytes.size();
    return true;
}

void NewArchive::write_end_marker() {
    static constexpr std::uint8_t end_marker[2] = {header_marker, 0};
    write_at(end_, end_marker);
    end_ += sizeof end_marker;
    // Truncating at end_ cuts off bytes left past the end when a member was written again shorter
    // than its first attempt.
    if (!file_.truncate(end_) || !file_.sync()) fail_write_side(Msg::close_failed, message_name());
}

int NewArchive::finish() {
    write_end_marker();
    // An empty work_path_ means the file still has no name.
    return work_path_.empty() ? name_unnamed_file() : rename_work_file();
}

int NewArchive::name_unnamed_file() {
    // A free archive name is taken in one step; an old archive is replaced
    // by renaming, which needs a name to rename from.
    if (platform::link_unnamed_file(file_, archive_path_)) {
        finished_ = true;
        return CX_OK;
    }
    // EEXIST means the archive name is taken, since the old archive is there; any other link error
    // fails the request.
    if (errno != EEXIST) fail_write_side(Msg::close_failed, archive_path_);
    work_path_ = take_numbered_name(archive_path_, [this](const std::string& name) {
        return platform::link_unnamed_file(file_, name);
    });
    if (work_path_.empty()) fail_write_side(Msg::close_failed, archive_path_);
    // Once the file is linked under a temporary name it is kept even if the rename fails, and
    // finish returns CX_RENAME_FAILED.
    finished_ = true;
    return platform::rename_file(work_path_, archive_path_) ? CX_OK : CX_RENAME_FAILED;
}

int NewArchive::rename_work_file() {
    // A failed close is reported under the work name before any rename touches the old archive.
    if (!file_.close()) fail_write_side(Msg::close_failed, work_path_);
    finished_ = true;
    return platform::rename_file(work_path_, archive_path_) ? CX_OK : CX_RENAME_FAILED;
}

}  // namespace arcsup
