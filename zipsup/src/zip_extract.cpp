// Extraction: every selected member is written as a file below the target
// folder (or, with ARF_NOPATHS, into it under its last name component).
// Problems with one member (encrypted, unsupported method, damaged data,
// CRC mismatch, a name that cannot be written) are reported and the others
// are still extracted; the first problem decides the result. A full disk
// and a stop end the request; a stop lets the current member finish.
#include <sys/statvfs.h>

#include <cerrno>
#include <memory>

#include "archive_members.h"
#include "failure.h"
#include "member_path.h"
#include "operations.h"
#include "output_file.h"
#include "progress.h"
#include "target_folder.h"
#include "zip_error.h"

namespace zipsup {
namespace {

constexpr std::size_t copy_buffer_size = 1 << 20;

// Free bytes for an unprivileged writer in the folder; nothing when the
// file system cannot tell.
std::optional<std::uint64_t> free_bytes(int folder_fd) {
    struct statvfs st;
    if (fstatvfs(folder_fd, &st) != 0 || st.f_frsize == 0) return std::nullopt;
    const std::uint64_t blocks = st.f_bavail;
    if (blocks > UINT64_MAX / st.f_frsize) return UINT64_MAX;
    return blocks * st.f_frsize;
}

int errno_code(int error) {
    return (error == ENOSPC || error == EDQUOT) ? CX_DISK_FULL : CX_IO_ERROR;
}

// A member opened for reading through libzip, closed with the object.
class MemberReader {
public:
    MemberReader(zip_t* archive, zip_uint64_t index)
        : archive_(archive), file_(zip_fopen_index(archive, index, 0)) {}
    ~MemberReader() {
        if (file_) zip_fclose(file_);
    }
    MemberReader(const MemberReader&) = delete;
    MemberReader& operator=(const MemberReader&) = delete;

    // 0 when open, else the result code of the failure.
    int open_result() const { return file_ ? CX_OK : result_code(zip_get_error(archive_)); }
    // Bytes read (0 at the end) or -1; error() then tells the code.
    zip_int64_t read(void* data, std::size_t size) { return zip_fread(file_, data, size); }
    int error() const { return result_code(zip_file_get_error(file_)); }

private:
    zip_t* archive_;
    zip_file_t* file_;
};

class Extraction {
public:
    Extraction(ArchiveRequest& request, const ZipArchive& archive, TargetFolder& target)
        : request_(request), archive_(archive), target_(target), progress_(request) {}

    void run(const std::vector<MemberInfo>& members);
    int result() const { return progress_.stopped() ? CX_STOPPED : outcome_; }

private:
    void extract(const MemberInfo& member);
    void extract_file(const MemberInfo& member, const std::vector<std::string>& components);
    int copy_data(const MemberInfo& member, OutputFile& output);
    void note(int code, const std::string& detail);
    std::string shown_path(const std::vector<std::string>& components) const;

    ArchiveRequest& request_;
    const ZipArchive& archive_;
    TargetFolder& target_;
    Progress progress_;
    std::unique_ptr<char[]> buffer_ = std::make_unique<char[]>(copy_buffer_size);
    int outcome_ = CX_OK;
};

void Extraction::note(int code, const std::string& detail) {
    if (code == CX_DISK_FULL) fail(code, detail);
    report(request_, code, detail);
    if (outcome_ == CX_OK) outcome_ = code;
}

std::string Extraction::shown_path(const std::vector<std::string>& components) const {
    std::string path = target_.prefix();
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (i > 0) path += '/';
        path += components[i];
    }
    return path;
}

void Extraction::run(const std::vector<MemberInfo>& members) {
    for (const MemberInfo& member : members) {
        progress_.poll();
        if (progress_.stopped()) return;
        extract(member);
    }
}

void Extraction::extract(const MemberInfo& member) {
    std::vector<std::string> components = member_path_components(member.name);
    const bool no_paths = (request_.dwFlags & ARF_NOPATHS) != 0;
    if (member.directory) {
        // Folders matter only where paths are kept.
        if (!no_paths && !components.empty() && !target_.open_subfolder(components).is_open())
            note(errno_code(errno), member.name);
        return;
    }
    if (components.empty()) return note(CX_BROKEN_ARCHIVE, member.name);
    if (no_paths) components.erase(components.begin(), components.end() - 1);
    progress_.start_file(shown_path(components));
    if (member.encrypted) return note(CX_ENCRYPTED, member.name);
    if (!zip_compression_method_supported(member.method, 0))
        return note(CX_BROKEN_ARCHIVE, member.name);
    extract_file(member, components);
}

void Extraction::extract_file(const MemberInfo& member,
                              const std::vector<std::string>& components) {
    const std::vector<std::string> folders(components.begin(), components.end() - 1);
    const platform::File folder = target_.open_subfolder(folders);
    if (!folder.is_open()) return note(errno_code(errno), member.name);
    const std::optional<std::uint64_t> room = free_bytes(folder.fd());
    if (room && *room < member.size) return note(CX_DISK_FULL, shown_path(components));
    OutputFile output(folder.fd(), components.back());
    if (!output.is_open()) return note(errno_code(errno), shown_path(components));
    if (const int code = copy_data(member, output); code != CX_OK) return note(code, member.name);
    const bool executable = !member.symbolic_link && (member.unix_mode & 0100) != 0;
    if (!output.commit(member.mtime, executable)) note(CX_TEMPFILE_ERROR, shown_path(components));
}

int Extraction::copy_data(const MemberInfo& member, OutputFile& output) {
    MemberReader reader(archive_.get(), member.index);
    if (const int code = reader.open_result(); code != CX_OK) return code;
    std::uint64_t done = 0;
    for (;;) {
        const zip_int64_t count = reader.read(buffer_.get(), copy_buffer_size);
        if (count < 0) return reader.error();
        if (count == 0) break;
        const auto size = static_cast<std::uint64_t>(count);
        // More data than the member declares: a damaged (or hostile)
        // archive, and never written beyond the declared size.
        if (size > member.size - done) return CX_BROKEN_ARCHIVE;
        if (!output.write(buffer_.get(), static_cast<std::size_t>(size))) return errno_code(errno);
        done += size;
        progress_.poll();
        progress_.percent(done, member.size);
    }
    return done == member.size ? CX_OK : CX_BROKEN_ARCHIVE;
}

}  // namespace

int extract_members(ArchiveRequest& request) {
    const ZipArchive archive = ZipArchive::open_for_reading(archive_path(request));
    const std::vector<MemberInfo> members = selected_members(archive, request.lpstrFiles);
    TargetFolder target(request.lpstrDirectory);
    if (!target.is_open()) fail(CX_IO_ERROR, request.lpstrDirectory ? request.lpstrDirectory : ".");
    Extraction extraction(request, archive, target);
    extraction.run(members);
    return extraction.result();
}

}  // namespace zipsup
