// Extraction: every selected member is unpacked into a file below the
// target folder (or, with ARF_NOPATHS, into it under its last name
// component). Each file is written beside its place and put there only
// when it is complete and its CRC matches, so a damaged member leaves no
// file behind and an existing file of its name unchanged. Problems with one
// member are reported and the others are still extracted; the first
// problem decides the result. A full disk and a stop end the request; a
// stop lets the current member finish.
#include <cerrno>

#include "archive_file.h"
#include "failure.h"
#include "file_range.h"
#include "lha/crc16.h"
#include "lha/decode.h"
#include "member_selection.h"
#include "member_target.h"
#include "operations.h"
#include "output_file.h"
#include "platform/dostime.h"
#include "progress.h"
#include "request_paths.h"
#include "target_folder.h"

namespace lhasup {
namespace {

int errno_code(int error) {
    return (error == ENOSPC || error == EDQUOT) ? CX_DISK_FULL : CX_IO_ERROR;
}

// Unpacked data on its way into the member's file, with its CRC and the
// callback's percentage.
class MemberOutput final : public lha::Sink {
public:
    MemberOutput(zipsup::OutputFile& file, zipsup::Progress& progress, std::uint64_t total)
        : file_(file), progress_(progress), total_(total) {}

    bool write(const std::uint8_t* data, std::size_t size) override {
        if (!file_.write(data, size)) {
            error_ = errno;
            return false;
        }
        crc_.add({data, size});
        done_ += size;
        progress_.poll();
        progress_.percent(done_, total_);
        return true;
    }
    std::uint16_t crc() const { return crc_.value(); }
    int error() const { return error_; }

private:
    zipsup::OutputFile& file_;
    zipsup::Progress& progress_;
    std::uint64_t total_;
    std::uint64_t done_ = 0;
    lha::Crc16 crc_;
    int error_ = 0;
};

std::time_t modification_time(const lha::MemberHeader& header) {
    if (header.unix_time) return static_cast<std::time_t>(*header.unix_time);
    return static_cast<std::time_t>(
        platform::from_dos_datetime({static_cast<std::uint16_t>(header.dos_datetime >> 16),
                                     static_cast<std::uint16_t>(header.dos_datetime & 0xFFFF)}));
}

class Extraction {
public:
    Extraction(ArchiveRequest& request, const ArchiveFile& archive, zipsup::TargetFolder& target)
        : request_(request), archive_(archive), target_(target), progress_(request) {}

    void run(const std::vector<ArchiveMember>& members, const std::vector<bool>& selected);
    int result() const { return progress_.stopped() ? CX_STOPPED : outcome_; }

private:
    void extract(const ArchiveMember& member);
    void extract_file(const ArchiveMember& member, lha::Method method,
                      const std::vector<std::string>& components);
    void note(int code, const std::string& detail);
    std::string shown_path(const std::vector<std::string>& components) const;

    ArchiveRequest& request_;
    const ArchiveFile& archive_;
    zipsup::TargetFolder& target_;
    zipsup::Progress progress_;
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

void Extraction::run(const std::vector<ArchiveMember>& members, const std::vector<bool>& selected) {
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (!selected[i]) continue;
        progress_.poll();
        if (progress_.stopped()) return;
        extract(members[i]);
    }
}

void Extraction::extract(const ArchiveMember& member) {
    const lha::MemberHeader& header = member.header;
    const bool no_paths = (request_.dwFlags & ARF_NOPATHS) != 0;
    const std::vector<std::string> components = member_target(header.path(), no_paths);
    if (components.empty()) return note(CX_BROKEN_ARCHIVE, header.path());
    if (header.method == "-lhd-") {
        // Folders matter only where paths are kept.
        if (!no_paths && !target_.open_subfolder(components).is_open())
            note(errno_code(errno), header.path());
        return;
    }
    progress_.start_file(shown_path(components));
    const std::optional<lha::Method> method = lha::method_from_id(header.method);
    if (!method) return note(CX_BROKEN_ARCHIVE, header.path());
    extract_file(member, *method, components);
}

void Extraction::extract_file(const ArchiveMember& member, lha::Method method,
                              const std::vector<std::string>& components) {
    const lha::MemberHeader& header = member.header;
    const std::vector<std::string> folders(components.begin(), components.end() - 1);
    const platform::File folder = target_.open_subfolder(folders);
    if (!folder.is_open()) return note(errno_code(errno), header.path());
    zipsup::OutputFile file(folder.fd(), components.back());
    if (!file.is_open()) return note(errno_code(errno), shown_path(components));
    FileRange packed(archive_.file(), member.data_offset, header.packed_size);
    MemberOutput output(file, progress_, header.original_size);
    const lha::Status status = lha::decode_member(method, packed, header.original_size, output);
    if (status == lha::Status::write_failed)
        return note(errno_code(output.error()), shown_path(components));
    if (status == lha::Status::read_failed) return note(CX_IO_ERROR, archive_.path());
    if (status != lha::Status::ok) return note(CX_BROKEN_ARCHIVE, header.path());
    if (output.crc() != header.crc) return note(CX_CRC_ERROR, header.path());
    const bool executable = header.unix_mode && (*header.unix_mode & 0100) != 0;
    if (!file.commit(modification_time(header), executable))
        note(CX_TEMPFILE_ERROR, shown_path(components));
}

}  // namespace

int extract_members(ArchiveRequest& request) {
    const ArchiveFile archive(archive_path(request));
    const std::vector<ArchiveMember> members = archive.members();
    const std::vector<bool> selected =
        zipsup::MemberSelection(request.lpstrFiles).select(member_paths(members));
    zipsup::TargetFolder target(request.lpstrDirectory);
    if (!target.is_open()) fail(CX_IO_ERROR, request.lpstrDirectory ? request.lpstrDirectory : ".");
    Extraction extraction(request, archive, target);
    extraction.run(members, selected);
    return extraction.result();
}

}  // namespace lhasup
