#include "dos/runner.h"

#include <fcntl.h>
#include <sys/mman.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "corax32_files.h"
#include "dos/listing_convert.h"
#include "frame/messages.h"
#include "platform/file.h"
#include "platform/filefind.h"
#include "platform/msgbox.h"
#include "platform/path.h"
#include "platform/process.h"
#include "platform/tempfile.h"

namespace corax {
namespace {

constexpr int kPollSliceMs = 200;
// A packer row's member list is separated by blanks, semicolons and TABs.
constexpr std::string_view kPackerSeparators = " ;\t";
constexpr unsigned kForcedExitCode = 0x500;

std::vector<std::string> split(std::string_view text, std::string_view separators) {
    std::vector<std::string> parts;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t start = text.find_first_not_of(separators, i);
        if (start == std::string_view::npos) break;
        std::size_t end = text.find_first_of(separators, start);
        if (end == std::string_view::npos) end = text.size();
        parts.emplace_back(text.substr(start, end - start));
        i = end;
    }
    return parts;
}

constexpr std::string_view kCapturePrefix = "LZH";

// Named capture files that a process killed at the wrong moment can leave
// (see create_capture_file). Every one is garbage: a running request uses
// its capture file only through the descriptor and removes the name itself
// right after making it, so taking the name away early harms nobody.
void remove_left_capture_files(const std::string& temp_dir) {
    const std::string pattern = temp_dir + std::string(kCapturePrefix) + "*.TMP";
    for (const platform::FoundFile& found : platform::find_files(pattern, platform::FA_NORMAL))
        platform::delete_file(temp_dir + found.name);
}

// The capture file that the packers write their output into, made without
// a name so that nothing is left behind on any way out of the request, a
// kill included. It lives in memory (memfd) where the system can: a packer
// such as tar writes one line per call, and each such write costs several
// times more on a disk file system than in memory. Otherwise it is made
// unnamed (O_TMPFILE) in the private temporary directory, and where that
// file system cannot make unnamed files, a named one is made and its name
// removed at once; only a kill between the two leaves it, and every request
// first sweeps such leftovers away.
platform::File create_capture_file() {
    const std::string temp_dir = platform::temp_directory();
    if (temp_dir.empty()) return {};
    remove_left_capture_files(temp_dir);
    if (const int fd = memfd_create("corax-capture", MFD_CLOEXEC | MFD_ALLOW_SEALING); fd >= 0)
        return platform::File(fd);
    if (const int fd = open(temp_dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600); fd >= 0)
        return platform::File(fd);
    std::optional<platform::TempFile> temp = platform::create_temp_file(kCapturePrefix, temp_dir);
    if (!temp) return {};
    platform::File file(temp->fd);
    platform::delete_file(temp->path);
    return file;
}

// Everything the packers wrote, of any length, read straight into the text:
// first one byte more than the file's size, so that a file that did not
// grow is read with a single call, then in large blocks while it grows.
std::string captured_text(const platform::File& capture) {
    constexpr std::size_t kGrowth = std::size_t{1} << 20;
    const std::int64_t size = capture.size();
    std::size_t block = size > 0 ? static_cast<std::size_t>(size) + 1 : kGrowth;
    std::string text;
    std::size_t length = 0;
    for (;;) {
        text.resize(length + block);
        const long n = capture.read_full_at(length, text.data() + length, block);
        if (n > 0) length += static_cast<std::size_t>(n);
        if (n < 0 || static_cast<std::size_t>(n) < block) break;
        block = kGrowth;
    }
    text.resize(length);
    return text;
}

// The text of the capture file once the packers have ended. A file in
// memory is sealed, so that nothing can cut it short or change it any more,
// and its pages are then mapped rather than copied; any other file is read.
class CapturedText {
public:
    explicit CapturedText(const platform::File& capture) {
        if (!map_sealed(capture)) read_ = captured_text(capture);
    }
    ~CapturedText() {
        if (mapped_) munmap(mapped_, mapped_size_);
    }
    CapturedText(const CapturedText&) = delete;
    CapturedText& operator=(const CapturedText&) = delete;

    std::string_view text() const {
        return mapped_ ? std::string_view(static_cast<const char*>(mapped_), mapped_size_)
                       : std::string_view(read_);
    }

private:
    bool map_sealed(const platform::File& capture) {
        if (fcntl(capture.fd(), F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_WRITE) != 0) return false;
        const std::int64_t size = capture.size();
        if (size <= 0 || static_cast<std::uint64_t>(size) > SIZE_MAX) return false;
        void* pages = mmap(nullptr, static_cast<std::size_t>(size), PROT_READ,
                           MAP_SHARED | MAP_POPULATE, capture.fd(), 0);
        if (pages == MAP_FAILED) return false;
        mapped_ = pages;
        mapped_size_ = static_cast<std::size_t>(size);
        return true;
    }

    void* mapped_ = nullptr;
    std::size_t mapped_size_ = 0;
    std::string read_;
};

// Waits for the packer in slices, polling the callback before each; returns
// 0, 2028 (stopped: the packer is ended at once) or 2051 (non-zero exit).
int wait_for_packer(platform::Process& process, ArchiveRequest* request) {
    for (;;) {
        if (request->lpfnCallback && request->lpfnCallback(CXCB_POLL, request) == CXCB_STOP) {
            process.terminate(kForcedExitCode);
            return CX_STOPPED;
        }
        if (process.wait(kPollSliceMs)) break;
    }
    return process.exit_code().value_or(1) == 0 ? CX_OK : CX_DOSBOX_ERROR;
}

// Starts one packer run and waits for it; a failed start shows its message.
int run_once(const std::vector<std::string>& argv, const std::string& working_dir,
             const platform::File& capture, ArchiveRequest* request) {
    int error = 0;
    std::unique_ptr<platform::Process> process =
        platform::Process::start(argv, working_dir, capture.fd(), error);
    if (!process) {
        show_resource_message(request->hWnd, CX_MSG_CREATEPROCESS, MB_ICONHAND,
                              platform::system_error_number(error));
        return CX_DOSBOX_ERROR;
    }
    return wait_for_packer(*process, request);
}

int run_list(const OperationRow& row, const std::string& program, const platform::File& capture,
             ArchiveRequest* request) {
    int result = run_once(packer_arguments(program, row.switches_a, request->lpstrArchive, {}), {},
                          capture, request);
    if (result == CX_OK && request->lpstrListing) {
        ListingWriter listing(request->lpstrListing, cx_listing_capacity(request));
        const CapturedText captured(capture);
        convert_listing(row.converter, captured.text(), listing);
        cx_set_listing_needed(request, listing.needed());
    }
    return result;
}

std::string_view member_switches(const OperationRow& row, const ArchiveRequest* request,
                                 const std::string& archive) {
    if (!row.switches_existing.empty() && platform::regular_file_exists(archive))
        return row.switches_existing;
    return (request->dwFlags & ARF_NOPATHS) ? row.switches_a : row.switches_b;
}

int run_per_member(const OperationRow& row, const std::string& program,
                   const platform::File& capture, ArchiveRequest* request) {
    const std::string working_dir = request->lpstrDirectory ? request->lpstrDirectory : "";
    std::vector<std::string> tokens;
    if (request->lpstrFiles)
        tokens = member_tokens(request->lpstrFiles);
    else
        tokens.push_back(row.all_as_wildcard ? "*.*" : "");
    // A list that names nothing is never taken for "all members".
    if (tokens.empty()) return CX_FILE_NOT_FOUND;
    const std::string archive = platform::full_path(request->lpstrArchive);
    // A name that a packer would take as one of its options is refused
    // before anything runs, unless the packer can be told where names start.
    if (!row.ends_options)
        for (const std::string& token : tokens)
            if (looks_like_option(token)) return CX_ILLEGAL_PARAMETERS;

    for (const std::string& token : tokens) {
        auto argv = packer_arguments(program, member_switches(row, request, archive), archive,
                                     token, row.ends_options);
        int result = run_once(argv, working_dir, capture, request);
        // After a failure or a stop no further packer is started.
        if (result != CX_OK) return result;
    }
    return CX_OK;
}

}  // namespace

std::string packer_program_name(std::string_view packer) {
    std::string name(packer);
    if (name.find('.', platform::file_name_offset(name)) == std::string::npos) name += ".EXE";
    return name;
}

bool looks_like_option(std::string_view token) { return !token.empty() && token[0] == '-'; }

std::vector<std::string> packer_arguments(const std::string& program, std::string_view switches,
                                          const std::string& archive, std::string_view token,
                                          bool ends_options) {
    std::vector<std::string> argv{program};
    for (std::string& s : split(switches, " ")) argv.push_back(std::move(s));
    argv.push_back(looks_like_option(archive) ? "./" + archive : archive);
    if (ends_options && !token.empty()) argv.emplace_back("--");
    if (!token.empty()) argv.emplace_back(token);
    return argv;
}

std::vector<std::string> member_tokens(std::string_view files) {
    return cx_split_files(files, kPackerSeparators);
}

int run_dos_packer(const OperationRow& row, ArchiveRequest* request, std::string_view operation) {
    platform::File capture = create_capture_file();
    if (!capture.is_open()) return CX_TEMPFILE_ERROR;

    const std::string program_name = packer_program_name(row.packer);
    std::optional<std::string> program = platform::search_file(program_name);
    if (!program) {
        const std::string type(row.type);
        show_resource_message(request->hWnd, CX_MSG_NEED_PACKER, MB_ICONHAND, program_name.c_str(),
                              type.c_str());
        return CX_DOSBOX_ERROR;
    }
    if (same_name(operation, "List")) return run_list(row, *program, capture, request);
    return run_per_member(row, *program, capture, request);
}

}  // namespace corax
