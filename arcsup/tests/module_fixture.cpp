/*
 * Provides helpers for the module tests: it builds test archives and request blocks, and it
 * captures message boxes. member_of encodes data for a given method and records the CRC and size
 * of the plain data. archive writes members to a file under the test directory and returns its
 * path. request fills an ArchiveRequest whose strings are copies kept by the fixture and whose
 * listing pointer is the fixture's listing buffer. SetUp swaps in a message box backend that
 * records each call in boxes and answers IDOK, and TearDown restores the previous backend, so the
 * two must run as a pair.
 */
#include "module_fixture.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "arc/crc16.h"
#include "codec_helpers.h"
#include "old_crunch_encoder.h"
#include "squeeze_encoder.h"

namespace arcsup::test {

ArchiveMember member_of(int method, const std::string& name, const Bytes& data) {
    ArchiveMember m;
    m.method = method;
    m.name = name;
    // The CRC and size come from the plain data before encoding. Tests that overwrite crc or
    // uncompressed_size afterward build headers that disagree with the data on purpose.
    m.crc = arc::crc16(data);
    m.uncompressed_size = static_cast<std::uint32_t>(data.size());
    // Methods 1 and 2 store the data unchanged, 4 squeezes it, 5 to 7 go to the old crunch encoder
    // with their method number, and every other method goes to arc::test::encode.
    switch (method) {
        case 1:
        case 2: m.data = data; break;
        case 4: m.data = arc::test::squeeze_member(data); break;
        case 5:
        case 6:
        case 7: m.data = arc::test::old_crunch_member(method, data); break;
        default: m.data = arc::test::encode(method, data); break;
    }
    return m;
}

Bytes read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as empty bytes.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_bytes(const std::string& path, const Bytes& data) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()),
              static_cast<std::streamsize>(data.size()));
}

std::vector<std::string> member_names(const std::string& archive_path) {
    const auto members = arc::test::read_archive(read_bytes(archive_path));
    // An archive that cannot be parsed fails the current test and yields an empty name list.
    EXPECT_TRUE(members.has_value()) << archive_path;
    std::vector<std::string> names;
    for (const ArchiveMember& m : members.value_or(std::vector<ArchiveMember>{}))
        names.push_back(m.name);
    return names;
}

void ModuleTest::SetUp() {
    // Every box call is recorded in boxes and answered with IDOK, so no test ever waits on a real
    // dialog.
    old_backend_ = platform::set_message_box_backend([this](const platform::MessageBoxCall& call) {
        boxes.push_back(call);
        return IDOK;
    });
}

void ModuleTest::TearDown() { platform::set_message_box_backend(old_backend_); }

std::string ModuleTest::archive(const std::string& name,
                                const std::vector<ArchiveMember>& members) {
    const std::string p = path(name);
    // Creates the parent folders first, so nested names such as "arc/x.arc" can be written into a
    // fresh test directory.
    std::filesystem::create_directories(std::filesystem::path(p).parent_path());
    write_bytes(p, arc::test::write_archive(members));
    return p;
}

ArchiveRequest ModuleTest::request(const std::string& archive, const char* files,
                                   const char* directory) {
    // The block points at copies that live as long as the test.
    auto keep = [this](const char* text) -> const char* {
        // A null argument stays null, so an absent mask or directory reaches the module as null.
        if (!text) return nullptr;
        kept_strings_.emplace_back(text);
        return kept_strings_.back().c_str();
    };
    ArchiveRequest r{};
    // dwSize starts at the full block size; tests that probe shorter blocks overwrite it.
    r.dwSize = sizeof r;
    r.lpstrArchive = keep(archive.c_str());
    r.lpstrFiles = keep(files);
    r.lpstrDirectory = keep(directory);
    r.lpstrListing = listing.data();
    return r;
}

std::vector<std::string> ModuleTest::files_in(const std::string& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path() + folder))
        names.push_back(entry.path().filename().string());
    // Sorted so comparisons do not depend on the order the directory returns its entries.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace arcsup::test
