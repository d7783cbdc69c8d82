#include "new_archive.h"

#include <cerrno>
#include <memory>

#include "failure.h"
#include "file_range.h"
#include "lha/encode.h"

namespace lhasup {
namespace {

constexpr std::size_t kCopyBuffer = 1 << 16;
constexpr std::uint64_t kLargestMember = 0xFFFFFFFFu;

int errno_code(int error) {
    return (error == ENOSPC || error == EDQUOT) ? CX_DISK_FULL : CX_IO_ERROR;
}

// A file being packed: polls the callback and reports the percentage as it
// is read; a stop ends the reading.
class ProgressSource final : public lha::Source {
public:
    ProgressSource(lha::Source& source, zipsup::Progress& progress, std::uint64_t total)
        : source_(source), progress_(progress), total_(total) {}
    long read(std::uint8_t* data, std::size_t size) override {
        progress_.poll();
        if (progress_.stopped()) return -1;
        const long count = source_.read(data, size);
        if (count > 0) done_ += static_cast<std::uint64_t>(count);
        progress_.percent(done_, total_);
        return count;
    }

private:
    lha::Source& source_;
    zipsup::Progress& progress_;
    std::uint64_t total_;
    std::uint64_t done_ = 0;
};

// Writes packed data after the member's header.
class FileAt final : public lha::Sink {
public:
    FileAt(platform::File& file, std::uint64_t offset) : file_(file), offset_(offset) {}
    bool write(const std::uint8_t* data, std::size_t size) override {
        if (!file_.write_all_at(offset_, data, size)) return false;
        offset_ += size;
        return true;
    }

private:
    platform::File& file_;
    std::uint64_t offset_;
};

lha::MemberHeader header_for(const zipsup::FileToAdd& file) {
    lha::MemberHeader header;
    header.level = 2;
    header.method = "-lh5-";
    const std::size_t slash = file.stored_name.rfind('/');
    header.name =
        slash == std::string::npos ? file.stored_name : file.stored_name.substr(slash + 1);
    header.directory = slash == std::string::npos ? "" : file.stored_name.substr(0, slash + 1);
    header.unix_time = static_cast<std::int64_t>(file.source.mtime);
    header.unix_mode = static_cast<std::uint16_t>(0100000 | (file.mode & 0777));
    header.original_size = file.source.size;
    return header;
}

}  // namespace

NewArchive::NewArchive(const std::string& archive_path)
    : archive_path_(archive_path), output_(archive_path) {
    if (!output_.is_open()) fail(CX_TEMPFILE_ERROR, archive_path);
}

void NewArchive::write(const std::uint8_t* data, std::size_t size) {
    if (!output_.file().write_all_at(end_, data, size)) fail(errno_code(errno), archive_path_);
    end_ += size;
}

void NewArchive::copy_member(const ArchiveFile& old, const ArchiveMember& member) {
    auto buffer = std::make_unique<std::uint8_t[]>(kCopyBuffer);
    FileRange range(old.file(), member.header_offset, member.stored_size());
    std::uint64_t left = member.stored_size();
    while (left > 0) {
        const long count = range.read(buffer.get(), kCopyBuffer);
        if (count <= 0) fail(count < 0 ? CX_IO_ERROR : CX_BROKEN_ARCHIVE, old.path());
        write(buffer.get(), static_cast<std::size_t>(count));
        left -= static_cast<std::uint64_t>(count);
    }
}

bool NewArchive::pack_file(const zipsup::FileToAdd& file, lha::MemberHeader& header,
                           zipsup::Progress& progress) {
    const platform::File source = platform::File::open_existing(file.source.path);
    if (!source.is_open()) fail(CX_FILE_NOT_FOUND, file.source.path);
    FileRange whole(source, 0, kLargestMember + 1);
    ProgressSource reading(whole, progress, file.source.size);
    FileAt packed(output_.file(), end_);
    const lha::EncodeResult result = lha::encode_member(lha::Method::lh5, reading, packed);
    if (progress.stopped()) return false;
    if (result.status == lha::Status::write_failed) fail(errno_code(errno), archive_path_);
    if (result.status != lha::Status::ok) fail(CX_IO_ERROR, file.source.path);
    if (result.original_size > kLargestMember) fail(CX_IO_ERROR, file.source.path);
    header.original_size = result.original_size;
    header.packed_size = result.packed_size;
    header.crc = result.crc;
    return true;
}

// The file as it is, for data that packing does not make smaller.
void NewArchive::store_file(const zipsup::FileToAdd& file, lha::MemberHeader& header) {
    const platform::File source = platform::File::open_existing(file.source.path);
    if (!source.is_open()) fail(CX_FILE_NOT_FOUND, file.source.path);
    FileRange data(source, 0, header.original_size);
    FileAt stored(output_.file(), end_);
    const lha::EncodeResult result = lha::encode_member(lha::Method::lh0, data, stored);
    if (result.status == lha::Status::write_failed) fail(errno_code(errno), archive_path_);
    if (result.status != lha::Status::ok || result.original_size != header.original_size ||
        result.crc != header.crc)
        fail(CX_IO_ERROR, file.source.path);  // the file changed while it was added
    header.method = "-lh0-";
    header.packed_size = result.packed_size;
}

bool NewArchive::add_file(const zipsup::FileToAdd& file, zipsup::Progress& progress) {
    lha::MemberHeader header = header_for(file);
    if (header.original_size > kLargestMember) fail(CX_IO_ERROR, file.source.path);
    progress.start_file(file.source.path);
    // The header's length depends on the names only: it is written now and
    // again with the sizes and the CRC once the data is behind it.
    const std::uint64_t header_at = end_;
    const std::vector<std::uint8_t> first = lha::write_header(header);
    if (first.empty()) fail(CX_IO_ERROR, file.source.path);
    write(first.data(), first.size());
    if (!pack_file(file, header, progress)) return false;
    if (header.packed_size >= header.original_size) store_file(file, header);
    const std::vector<std::uint8_t> final_header = lha::write_header(header);
    if (final_header.size() != first.size()) fail(CX_IO_ERROR, file.source.path);
    if (!output_.file().write_all_at(header_at, final_header.data(), final_header.size()))
        fail(errno_code(errno), archive_path_);
    end_ += header.packed_size;
    return true;
}

int NewArchive::finish() {
    write(&lha::kEndOfArchive, 1);
    if (!output_.file().truncate(end_)) fail(errno_code(errno), archive_path_);
    return output_.commit() ? CX_OK : CX_RENAME_FAILED;
}

}  // namespace lhasup
