// LHA archives built and read in memory for the tests.
#pragma once

#include <string>
#include <vector>

#include "lha/header.h"
#include "lha/method.h"
#include "lha/status.h"
#include "test_data.h"

namespace lha::test {

using arc::test::Bytes;

struct Entry {
    std::string path;  // directory part (with '/') and name
    Bytes data;
    Method method = Method::lh5;
    int level = 2;
};

// The whole archive: each member packed with its method under a header of
// its level, then the end mark.
Bytes make_archive(const std::vector<Entry>& entries);

struct ReadMember {
    MemberHeader header;
    Bytes data;  // as unpacked
    Status status = Status::ok;
    bool crc_ok = false;  // the unpacked data's CRC matches the header's
};

struct ReadArchive {
    std::vector<ReadMember> members;
    HeaderStatus end = HeaderStatus::end;  // how the walk ended
};

// Walks the archive's headers and unpacks every member with a known method.
ReadArchive read_archive(const Bytes& archive);

}  // namespace lha::test
