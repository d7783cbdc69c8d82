#pragma once
// The new archive of an append or delete request. It is written beside the
// archive it replaces and takes its place only when finish() is called
// after everything was written; a request that fails or stops leaves the
// old archive byte for byte as it was and no new file behind.
#include <cstdint>
#include <string>

#include "archive_file.h"
#include "files_to_add.h"
#include "platform/output_file.h"
#include "progress.h"

namespace lhasup {

class NewArchive {
public:
    // Fails with 2052 when the new file cannot be created.
    explicit NewArchive(const std::string& archive_path);

    // Copies a member of the old archive, header and data, unchanged.
    void copy_member(const ArchiveFile& old, const ArchiveMember& member);
    // Packs a file with -lh5- under a level-2 header (stored as -lh0- when
    // packing does not make it smaller). False when the callback asked to
    // stop.
    bool add_file(const zipsup::FileToAdd& file, zipsup::Progress& progress);
    // Writes the end mark and puts the archive in place: 0 or 2041.
    int finish();

private:
    void write(const std::uint8_t* data, std::size_t size);
    bool pack_file(const zipsup::FileToAdd& file, lha::MemberHeader& header,
                   zipsup::Progress& progress);
    void store_file(const zipsup::FileToAdd& file, lha::MemberHeader& header);

    std::string archive_path_;
    platform::OutputFile output_;
    std::uint64_t end_ = 0;
};

}  // namespace lhasup
