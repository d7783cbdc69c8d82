// Test surroundings of the LZH module: the ZIP modules' fixture (scratch
// folder, message boxes, requests, callback log) and the jlha fixtures.
#pragma once

#include <string>

#include "lha_archive.h"
#include "zip_fixture.h"

namespace lhasup::test {

using LzhTest = zipsup::test::ZipTest;
using zipsup::test::read_text;
using zipsup::test::write_text;

// A checked-in archive made by jlha.
inline std::string fixture(const char* name) { return std::string(LHA_FIXTURE_DIR "/") + name; }

// Writes an archive of `entries` (made with the codec) to `path`.
inline void write_archive(const std::string& path, const std::vector<lha::test::Entry>& entries) {
    const auto bytes = lha::test::make_archive(entries);
    write_text(path, std::string(bytes.begin(), bytes.end()));
}

}  // namespace lhasup::test
