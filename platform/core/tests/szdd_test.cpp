#include "platform/szdd.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/path.h"
#include "test_dir.h"

using namespace platform;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes header(std::uint32_t size, char last_char = 0, std::uint8_t mode = 'A') {
    Bytes h = {'S',  'Z',  'D',  'D',  0x88,
               0xF0, 0x27, 0x33, mode, static_cast<std::uint8_t>(last_char)};
    for (int i = 0; i < 4; ++i) h.push_back(static_cast<std::uint8_t>(size >> (8 * i)));
    return h;
}

Bytes cat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void write_file(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> folder_names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// "hello hello hello world\n" as mscompress writes it: literals, then a
// reference that overlaps the bytes it writes (offset 4080, length 12).
const Bytes kHelloStream = {0xBF, 'h',  'e',  'l', 'l', 'o', ' ', 0xF0,
                            0xF9, 0x77, 0x1F, 'o', 'r', 'l', 'd', '\n'};
const std::string kHello = "hello hello hello world\n";

Bytes hello_file(char last_char = 0) { return cat(header(24, last_char), kHelloStream); }

}  // namespace

TEST(SzddHeader, SignatureModeAndSize) {
    auto h = parse_szdd_header(header(0x12345678, 'T'));
    ASSERT_TRUE(h);
    EXPECT_EQ(h->last_char, 'T');
    EXPECT_EQ(h->expanded_size, 0x12345678u);

    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Bytes full = header(5);
    const Case refused[] = {
        {"mode other than A", header(5, 0, 'B')},
        {"header cut short", Bytes(full.begin(), full.end() - 1)},
        {"signature cut short", Bytes{'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27}},
        {"plain text beginning with SZDD",
         Bytes{'S', 'Z', 'D', 'D', ' ', 'i', 's', ' ', 'a', ' ', 'f', 'o', 'r', 'm', 'a', 't'}},
        {"empty", Bytes{}},
    };
    for (const Case& c : refused) EXPECT_FALSE(parse_szdd_header(c.bytes)) << c.what;
}

TEST(SzddExpand, LiteralsOverlappingReferencesAndTheRingsInitialSpaces) {
    Bytes out;
    ASSERT_EQ(expand_szdd(hello_file(), out), SzddResult::ok);
    EXPECT_EQ(std::string(out.begin(), out.end()), kHello);

    // A reference before anything was written reads the ring's spaces; one
    // starting at the byte just written repeats it as it goes.
    const Bytes spaces_then_copy = {0x02, 0x00, 0x02, 'x', 0xF5, 0xF0};  // 5 spaces, 'x', 3 copies
    ASSERT_EQ(expand_szdd(cat(header(8), spaces_then_copy), out), SzddResult::ok);
    EXPECT_EQ(std::string(out.begin(), out.end()), "     xxx");
}

TEST(SzddExpand, WritesExactlyTheHeadersSize) {
    Bytes out;
    // A smaller size stops inside the overlapping reference.
    ASSERT_EQ(expand_szdd(cat(header(10), kHelloStream), out), SzddResult::ok);
    EXPECT_EQ(std::string(out.begin(), out.end()), kHello.substr(0, 10));
    ASSERT_EQ(expand_szdd(cat(header(0), kHelloStream), out), SzddResult::ok);
    EXPECT_TRUE(out.empty());
}

TEST(SzddExpand, EveryCutOfTheStreamIsDamagedAndNeverReadsPastTheEnd) {
    const Bytes whole = hello_file();
    for (std::size_t cut = kSzddHeaderSize; cut < whole.size(); ++cut) {
        // A copy of exactly `cut` bytes, so that a read past its end is seen
        // by the address sanitizer.
        const Bytes part(whole.begin(), whole.begin() + static_cast<long>(cut));
        Bytes out;
        EXPECT_EQ(expand_szdd(part, out), SzddResult::damaged) << cut;
        EXPECT_LT(out.size(), 24u) << cut;
    }
}

TEST(SzddExpand, ASizeNoStreamOfThatLengthCouldReachIsRefusedBeforeAnyWork) {
    Bytes out;
    EXPECT_EQ(expand_szdd(cat(header(0xFFFFFFFFu), kHelloStream), out), SzddResult::damaged);
    EXPECT_TRUE(out.empty());
    // The bound is what the stream could at best produce: a flag byte and
    // eight references of 18 bytes.
    const Bytes best = {0x00, 0,    0xFF, 0,    0xFF, 0,    0xFF, 0,   0xFF,
                        0,    0xFF, 0,    0xFF, 0,    0xFF, 0,    0xFF};
    ASSERT_EQ(expand_szdd(cat(header(144), best), out), SzddResult::ok);
    EXPECT_EQ(out, Bytes(144, ' '));
    EXPECT_LE(144u, szdd_max_expansion(best.size()));
}

TEST(SzddExpandedName, LastCharacterRestoredOrDropped) {
    TestDir dir;
    struct Case {
        const char* name;
        Bytes content;
        const char* expected;
    };
    const Case cases[] = {
        {"README.TX_", hello_file('T'), "README.TXT"},
        {"SETUP.WR_", hello_file(0), "SETUP.WR"},
        {"NODOT_", hello_file(0), "NODOT"},
        {"DATA.BIN", hello_file('X'), "DATA.BIN"},                   // no '_' to restore
        {"PLAIN.TX_", Bytes{'p', 'l', 'a', 'i', 'n'}, "PLAIN.TX_"},  // not compressed
        {"BADMODE.TX_", cat(header(24, 'T', 'Q'), kHelloStream), "BADMODE.TX_"},
    };
    for (const Case& c : cases) {
        const std::string path = dir.path() + c.name;
        write_file(path, c.content);
        EXPECT_EQ(szdd_expanded_name(path), dir.path() + c.expected) << c.name;
    }
    EXPECT_EQ(szdd_expanded_name(dir.path() + "MISSING.TX_"), dir.path() + "MISSING.TX_");
    EXPECT_TRUE(is_szdd_file(dir.path() + "README.TX_"));
    EXPECT_FALSE(is_szdd_file(dir.path() + "PLAIN.TX_"));
}

TEST(SzddExpandFile, TargetAppearsOnlyWhenCompleteAndReplacesAnOldOne) {
    TestDir dir;
    const std::string source = dir.path() + "README.TX_";
    const std::string target = dir.path() + "README.TXT";
    write_file(source, hello_file('T'));
    write_file(target, Bytes{'o', 'l', 'd'});
    ASSERT_EQ(expand_szdd_file(source, target), SzddResult::ok);
    const Bytes expanded = read_file(target);
    EXPECT_EQ(std::string(expanded.begin(), expanded.end()), kHello);
    EXPECT_EQ(folder_names(dir.path()), (std::vector<std::string>{"README.TXT", "README.TX_"}));

    // Damaged: the old target stays as it was and nothing else is left.
    const Bytes whole = hello_file();
    write_file(source, Bytes(whole.begin(), whole.end() - 3));
    EXPECT_EQ(expand_szdd_file(source, target), SzddResult::damaged);
    EXPECT_EQ(read_file(target), expanded);
    const std::string fresh = dir.path() + "FRESH.TXT";
    EXPECT_EQ(expand_szdd_file(source, fresh), SzddResult::damaged);
    EXPECT_FALSE(file_exists(fresh));
    EXPECT_EQ(folder_names(dir.path()), (std::vector<std::string>{"README.TXT", "README.TX_"}));

    write_file(source, Bytes{'n', 'o', 't', ' ', 's', 'z', 'd', 'd'});
    EXPECT_EQ(expand_szdd_file(source, fresh), SzddResult::not_szdd);
    EXPECT_EQ(expand_szdd_file(dir.path() + "MISSING", fresh), SzddResult::read_failed);
    EXPECT_EQ(folder_names(dir.path()), (std::vector<std::string>{"README.TXT", "README.TX_"}));
}

TEST(SzddExpandFile, ATargetThatCannotBeMadeFailsWithoutAFile) {
    TestDir dir;
    const std::string source = dir.path() + "README.TX_";
    write_file(source, hello_file('T'));
    EXPECT_EQ(expand_szdd_file(source, dir.path() + "missing/README.TXT"),
              SzddResult::write_failed);
    EXPECT_EQ(folder_names(dir.path()), (std::vector<std::string>{"README.TX_"}));
}

// The real peer: files compressed by mscompress expand here to exactly what
// its msexpand gives, texts and binaries, around the ring's size.
TEST(SzddPeer, SameBytesAsMsexpand) {
    if (std::system(
            "command -v mscompress >/dev/null 2>&1 && command -v msexpand >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "mscompress/msexpand not installed (Debian package mscompress)";
    TestDir dir;
    const std::string words[] = {"archive ", "member ", "the ",   "of ",
                                 "SZDD ",    "ring\n",  "buffer "};
    unsigned seed = 12345;
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    for (const std::size_t size : {0, 1, 4095, 4096, 4097, 100000}) {
        Bytes text, binary;
        while (text.size() < size) {
            const std::string& w = words[(next() >> 16) % std::size(words)];
            text.insert(text.end(), w.begin(), w.end());
        }
        text.resize(size);
        for (std::size_t i = 0; i < size; ++i)
            binary.push_back(static_cast<std::uint8_t>(next() >> 24));
        for (const auto& [kind, original] :
             {std::pair{"text", text}, std::pair{"binary", binary}}) {
            const std::string name = dir.path() + kind + std::to_string(size);
            write_file(name, original);
            const std::string q = "'" + name + "'";
            ASSERT_EQ(std::system(("mscompress " + q).c_str()), 0) << name;
            const std::string compressed = name + "_";
            ASSERT_TRUE(is_szdd_file(compressed)) << name;
            ASSERT_EQ(std::system(("msexpand < " + q + "_ > " + q + ".peer").c_str()), 0) << name;
            ASSERT_EQ(expand_szdd_file(compressed, name + ".ours"), SzddResult::ok) << name;
            // The peer decodes to the end of the stream whatever the header
            // says; we write the header's size. mscompress puts a stray
            // literal into the stream of an empty file, which it alone
            // expands.
            const Bytes peer = read_file(name + ".peer");
            const Bytes ours = read_file(name + ".ours");
            ASSERT_EQ(ours.size(), size) << name;
            ASSERT_GE(peer.size(), size) << name;
            EXPECT_EQ(ours, Bytes(peer.begin(), peer.begin() + static_cast<long>(size))) << name;
            if (size > 0) {
                EXPECT_EQ(peer.size(), size) << name;
            }
            // Where the peer gives the original back (all but the smallest
            // files: for those mscompress writes wrong literals), so do we.
            if (size > 16) {
                EXPECT_EQ(ours, original) << name;
            }
        }
    }
}
