#pragma once
// The new archive that an append or delete request writes. It is created
// without a name in the archive's folder, so a request that fails or a
// process that dies leaves nothing behind, and it gets the old archive's
// permissions, owner and group before anything is written. Only when it is
// complete is it linked under the archive's name: directly when that name is
// free, else under the temporary name "<dir><name><n><ext>" (the first free
// number n from 1) and renamed onto the old archive. Where the file system
// has no unnamed files, it is written under that temporary name from the
// start and removed when it is not finished.
#include <sys/stat.h>

#include <cstdint>
#include <span>
#include <string>

#include "member_header.h"
#include "platform/file.h"

namespace arcsup {

class NewArchive {
public:
    // Creates the new archive for `archive_path` (a full path, links
    // followed); `old_archive` is the status of the archive it replaces, or
    // null when there is none.
    NewArchive(const std::string& archive_path, const struct stat* old_archive);
    ~NewArchive();
    NewArchive(const NewArchive&) = delete;
    NewArchive& operator=(const NewArchive&) = delete;

    // The name that failures of writing are reported under.
    const std::string& message_name() const;
    // Offset where the next member goes.
    std::uint64_t end() const { return end_; }

    // Writes a header at the end and moves the end past it.
    void append_header(const MemberHeader& header);
    // Rewrites a header at its offset (the end stays).
    void rewrite_header(std::uint64_t offset, const MemberHeader& header);
    // Writes bytes at the end and moves the end past them; false on failure.
    bool append(std::span<const std::uint8_t> bytes);
    // Moves the end back, dropping what followed (a member written again).
    void set_end(std::uint64_t offset) { end_ = offset; }

    // Writes the end marker, cuts the file there and puts it on the disk
    // ("Fehler beim Schließen des Archivs " on failure), then gives it the
    // archive's name (replacing the old archive). Returns 0, or 2041 when
    // the name cannot be given; the new archive then keeps its temporary name.
    int finish();

private:
    void create_work_file();
    void write_at(std::uint64_t offset, std::span<const std::uint8_t> bytes);
    void write_end_marker();
    int name_unnamed_file();
    int rename_work_file();

    std::string archive_path_;
    std::string work_path_;  // empty while the file has no name
    platform::File file_;
    std::uint64_t end_ = 0;
    bool finished_ = false;
};

}  // namespace arcsup
