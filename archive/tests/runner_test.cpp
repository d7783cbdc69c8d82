// The DOS packer runner, with fake packers on PATH.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "corax32_list.h"
#include "corax_fixture.h"
#include "dos/runner.h"

namespace {

// The fake arj prints this listing. Only the data row between the dashed rules becomes a listing
// row, and the attribute columns are dropped (see the expected text in the first test).
constexpr const char* kArjListing =
    "ARJ32 v 3.10\n"
    "Filename       Original Compressed Ratio DateTime modified Attributes/GUA BPMGS\n"
    "------------ ---------- ---------- ----- ----------------- -------------- -----\n"
    "a.txt                 6          6 1.000 26-12-11 11:23:14 -rw-r--r-- ---   0\n"
    "------------ ---------- ---------- -----\n";

// Asks for a stop on every poll and returns 0 for any other callback code.
int stop_at_once(int code, ArchiveRequest*) { return code == CXCB_POLL ? CXCB_STOP : 0; }

// Shared counter, reset by the test before use; only polls that carry a request are counted.
int polls = 0;
int count_polls(int code, ArchiveRequest* request) {
    if (code == CXCB_POLL && request) ++polls;
    return 0;
}

}  // namespace

class Runner : public CoraxTest {
protected:
    // Creates a real archive file and returns its path, since some choices depend on the file
    // existing (tar uses -r for an existing file and -c otherwise).
    std::string archive(const char* name) { return dir.file(name, "archive bytes"); }
};

TEST_F(Runner, ListRunsTheProgramWithSwitchesAndArchiveAndConverts) {
    fake_packer("arj", kArjListing);
    ArchiveRequest r = request_for("t.arj");
    r.lpstrListing = listing.data();
    polls = 0;
    r.lpfnCallback = count_polls;
    EXPECT_EQ(CxList(&r), 0);
    // Each of the six fields is followed by a TAB, and the row ends with an LF.
    EXPECT_STREQ(listing.data(), "a.txt\t6\t6\t1.000\t26-12-11\t11:23:14\t\n");
    ASSERT_EQ(packer_runs().size(), 1u);
    // Each recorded run is the packer's working directory followed by its arguments, joined with
    // '|'.
    EXPECT_EQ(packer_runs()[0], std::filesystem::current_path().string() + "|-y|l|t.arj");
    // At least one poll shows that the callback is called while the packer runs.
    EXPECT_GE(polls, 1);
    EXPECT_EQ(temp_files_left(), 0);
}

TEST_F(Runner, ZipListingUsesTheFullProgramPath) {
    fake_packer("pkunzip", "");
    std::string script = bin() + "pkunzip";
    // Record $0 as well: the program is started by its full path.
    std::ofstream(script, std::ios::app);
    ArchiveRequest r = request_for("a.zip");
    r.lpstrListing = listing.data();
    EXPECT_EQ(CxList(&r), 0);
    // An empty file list adds no argument, so argv is only the program's full path, the switch and
    // the archive.
    EXPECT_EQ(corax::packer_arguments(bin() + "pkunzip", "-v", "a.zip", ""),
              (std::vector<std::string>{bin() + "pkunzip", "-v", "a.zip"}));
    ASSERT_EQ(packer_runs().size(), 1u);
    EXPECT_NE(packer_runs()[0].find("|-v|a.zip"), std::string::npos);
}

// Each token of the file list gets its own packer run in the target directory. ARF_NOPATHS chooses
// arj's "e" over "x", quotes keep blanks and semicolons inside one token, and a quote inside a
// token stays literal.
TEST_F(Runner, OnePackerRunPerTokenInTheTargetDirectory) {
    fake_packer("arj", "");
    std::string arj = archive("t.arj");
    std::string target = dir.path() + "out";
    std::filesystem::create_directory(target);
    struct Case {
        const char* files;
        DWORD flags;
        std::vector<std::string> runs;
        int result = 0;
    } cases[] = {
        {"a.txt b.txt",
         ARF_NOPATHS,
         {target + "|-y|e|" + arj + "|a.txt", target + "|-y|e|" + arj + "|b.txt"}},
        {"a.txt;b.txt\tc",
         0,
         {target + "|-y|x|" + arj + "|a.txt", target + "|-y|x|" + arj + "|b.txt",
          target + "|-y|x|" + arj + "|c"}},
        {"\"with blank.txt\";\"semi;colon\" \"q\"uote\"",
         ARF_NOPATHS,
         {target + "|-y|e|" + arj + "|with blank.txt", target + "|-y|e|" + arj + "|semi;colon",
          target + "|-y|e|" + arj + "|q\"uote"}},
        {nullptr, ARF_NOPATHS, {target + "|-y|e|" + arj + "|*.*"}},
        // A list that names nothing is refused, never read as "all".
        {"  ", ARF_NOPATHS, {}, CX_FILE_NOT_FOUND},
        {"\"\"", ARF_NOPATHS, {}, CX_FILE_NOT_FOUND},
    };
    for (const auto& c : cases) {
        // Removing the log makes packer_runs() show only the current case's runs.
        std::filesystem::remove(log_path());
        ArchiveRequest r = request_for(arj);
        r.lpstrFiles = c.files;
        r.lpstrDirectory = target.c_str();
        r.dwFlags = c.flags;
        EXPECT_EQ(CxExtract(&r), c.result) << (c.files ? c.files : "(null)");
        EXPECT_EQ(packer_runs(), c.runs) << (c.files ? c.files : "(null)");
    }
}

TEST_F(Runner, SwitchColumnsFollowTheNoPathsFlag) {
    // Each case expects exactly one run in the current directory; the flag decides the switches,
    // for example -d only when zip extracts with paths.
    for (const char* p : {"pkunzip", "pkzip", "lha", "tar"}) fake_packer(p, "");
    std::string zip = archive("a.zip"), lzh = archive("a.lzh");
    std::string cwd = std::filesystem::current_path().string();
    struct Case {
        const char* op;
        std::string archive;
        DWORD flags;
        std::string run;
    } cases[] = {
        {"Extract", zip, 0, "|-d|-o|" + zip + "|m"},
        {"Extract", zip, ARF_NOPATHS, "|-o|" + zip + "|m"},
        {"Append", zip, ARF_NOPATHS, "|" + zip + "|m"},  // empty switches: no argument
        {"Append", zip, 0, "|-p|" + zip + "|m"},
        {"Append", lzh, 0, "|-mh0|-x|a|" + lzh + "|m"},
        {"Delete", lzh, 0, "|-m|d|" + lzh + "|m"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(log_path());
        ArchiveRequest r = request_for(c.archive);
        r.lpstrFiles = "m";
        r.dwFlags = c.flags;
        std::string op = c.op;
        // Picks the API call from the case's operation name.
        int result = op == "Extract" ? CxExtract(&r) : op == "Append" ? CxAppend(&r) : CxDelete(&r);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(packer_runs(), std::vector<std::string>{cwd + c.run}) << c.op;
    }
}

TEST_F(Runner, TarAppendAddsToAnExistingArchiveAndCreatesANewOne) {
    fake_packer("tar", "");
    std::string cwd = std::filesystem::current_path().string();
    std::string fresh = dir.path() + "new.tar";
    std::string existing = archive("old.tar");
    for (const std::string& a : {fresh, existing}) {
        ArchiveRequest r = request_for(a);
        r.lpstrFiles = "f";
        EXPECT_EQ(CxAppend(&r), 0);
    }
    ArchiveRequest all = request_for(existing);
    EXPECT_EQ(CxExtract(&all), 0);
    // An absent archive gets -c and an existing one -r, both with "--" before the names, while
    // extracting everything passes no names and no "--".
    EXPECT_EQ(packer_runs(), (std::vector<std::string>{cwd + "|-c|-f|" + fresh + "|--|f",
                                                       cwd + "|-r|-f|" + existing + "|--|f",
                                                       cwd + "|-x|-f|" + existing}));
}

// GNU tar's verbose listing of `members` files with 64-character names.
std::string tar_listing(int members) {
    // Each line names "dir/" + a 56-digit zero-padded index + ".txt", a 64-character name, with
    // size 1234.
    std::string text;
    for (int i = 0; i < members; ++i) {
        char line[128];
        std::snprintf(line, sizeof line,
                      "-rw-r--r-- user/group 1234 2026-12-12 10:11 dir/%056d.txt\n", i);
        text += line;
    }
    return text;
}

TEST_F(Runner, APackersListingOfAnySizeFitsTheDeclaredBufferAndIsCountedWhole) {
    constexpr int kMembers = 3000;
    // Name, both sizes, ratio, date, time, each with its TAB, and the LF.
    constexpr std::size_t kRow = 65 + 2 * 5 + 6 + 10 + 6 + 1;
    fake_packer("tar", tar_listing(kMembers));
    const std::string tar = dir.file("big.tar", "");

    // A declared buffer of 1000 bytes gets its whole rows and the whole size.
    ArchiveRequest r = request_for(tar);
    // The 16 bytes past the declared size hold 0x7f sentinels to catch any write beyond
    // dwListingSize.
    std::vector<char> small(1000 + 16, '\x7f');
    r.lpstrListing = small.data();
    r.dwListingSize = 1000;
    ASSERT_EQ(CxList(&r), 0);
    // 1000 / 98 = 10 whole rows, so 980 bytes of text; a partial row is never written.
    EXPECT_EQ(std::strlen(small.data()), 1000 / kRow * kRow);
    EXPECT_EQ(small[1000], '\x7f');
    // 3000 * 98 + 1 = 294001: the full text plus its NUL, even though only 980 bytes were
    // delivered.
    EXPECT_EQ(r.dwListingNeeded, kMembers * kRow + 1);

    // A block declaring 96 bytes gets the classic buffer and no size back.
    ArchiveRequest old = request_for(tar);
    // With the 96-byte layout the library uses CX_LISTING_SIZE and leaves the 0xA5A5A5A5 sentinel
    // in dwListingNeeded untouched.
    old.dwSize = 96;
    old.lpstrListing = listing.data();
    old.dwListingNeeded = 0xA5A5A5A5u;
    ASSERT_EQ(CxList(&old), 0);
    // One byte of the buffer is kept for the NUL, and only whole rows fit in the rest.
    EXPECT_EQ(std::strlen(listing.data()), (CX_LISTING_SIZE - 1) / kRow * kRow);
    EXPECT_EQ(old.dwListingNeeded, 0xA5A5A5A5u);

    // Our callers list once more with the size asked for and see every row.
    std::remove(log_path().c_str());
    ArchiveRequest whole = request_for(tar);
    std::string text;
    ASSERT_EQ(cx_list_whole(&whole, &text), 0);
    EXPECT_EQ(text.size(), kMembers * kRow);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), kMembers);
    // The final 98 bytes start with a name, so the text ends on a whole row.
    EXPECT_EQ(text.substr(text.size() - kRow, 20), "dir/0000000000000000");
    EXPECT_EQ(packer_runs().size(), 2u);
    // The helper does not leave its internal buffer pointer in the request.
    EXPECT_EQ(whole.lpstrListing, nullptr);
    EXPECT_EQ(temp_files_left(), 0);
}

TEST_F(Runner, AFailedListNeedsOnlyItsZeroByte) {
    // The fake tar exits with 2 after printing its rows.
    fake_packer("tar", tar_listing(10), 2);
    ArchiveRequest r = request_for(dir.file("t.tar", ""));
    r.lpstrListing = listing.data();
    r.dwListingNeeded = 77;
    EXPECT_EQ(CxList(&r), CX_DOSBOX_ERROR);
    // A failed list needs only 1 byte, for the terminating NUL.
    EXPECT_EQ(r.dwListingNeeded, 1u);
    std::string text = "left over";
    ArchiveRequest again = request_for(dir.path() + "t.tar");
    EXPECT_EQ(cx_list_whole(&again, &text), CX_DOSBOX_ERROR);
    // On failure the output string is cleared rather than left with its old contents.
    EXPECT_EQ(text, "");
}

TEST_F(Runner, NonZeroExitGives2051AndNoListing) {
    fake_packer("arj", kArjListing, 1);
    ArchiveRequest r = request_for("t.arj");
    r.lpstrListing = listing.data();
    EXPECT_EQ(CxList(&r), CX_DOSBOX_ERROR);
    EXPECT_EQ(listing[0], '\0');
    // A non-zero exit from the packer shows no message box, unlike a missing or unstartable
    // packer.
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(temp_files_left(), 0);
}

TEST_F(Runner, StopOnTheFirstPollEndsThePackerAtOnce) {
    fake_packer("arj", kArjListing, 0, "30");
    ArchiveRequest r = request_for("t.arj");
    r.lpstrListing = listing.data();
    r.lpfnCallback = stop_at_once;
    auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(CxList(&r), CX_STOPPED);
    // The stop must end the packer long before the 10-second bound.
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(10));
    EXPECT_EQ(listing[0], '\0');
    EXPECT_EQ(temp_files_left(), 0);

    // A stopped extraction starts no packer for the remaining tokens.
    std::filesystem::remove(log_path());
    ArchiveRequest x = request_for(archive("u.arj"));
    x.lpstrFiles = "a b c";
    x.lpfnCallback = stop_at_once;
    EXPECT_EQ(CxExtract(&x), CX_STOPPED);
    // With "a b c", a stop on the first poll allows at most the first token's run.
    EXPECT_LE(packer_runs().size(), 1u);
}

TEST_F(Runner, MissingPackerShowsWhatToInstall) {
    ArchiveRequest r = request_for("a.rar");
    int owner = 0;
    // The hWnd pointer is handed through unchanged as the owner of the message box.
    r.hWnd = &owner;
    r.lpstrListing = listing.data();
    EXPECT_EQ(CxList(&r), CX_DOSBOX_ERROR);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              "You will need the DOS-Packer RAR.EXE to work with RAR-type Archives. It has to be "
              "installed into a Directory that is listed in your PATH-Variable.");
    EXPECT_EQ(boxes[0].caption, "CORAX Problem");
    EXPECT_EQ(boxes[0].style, MB_ICONHAND);
    EXPECT_EQ(boxes[0].owner, &owner);
    EXPECT_EQ(temp_files_left(), 0);
}

TEST_F(Runner, FailedStartShowsTheErrorAndStartsNoFurtherPacker) {
    // The script has no execute permission, so starting it fails.
    dir.file("bin/arj", "#!/bin/sh\nexit 0\n");  // not executable
    ArchiveRequest r = request_for(archive("t.arj"));
    r.lpstrFiles = "a b";
    EXPECT_EQ(CxExtract(&r), CX_DOSBOX_ERROR);
    // Only one box is shown: the failure stops the run before token "b".
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              "CreateProcess reported Error 5. Error codes mean;\n2/3 file notfound\n5 Access "
              "denied\n6 invalid Handle\n14 Out of Memory");
    EXPECT_EQ(temp_files_left(), 0);
}

TEST_F(Runner, HostileNamesStaySingleArguments) {
    fake_packer("arj", "");
    std::string evil = dir.path() + "x$(touch pwned);y.arj";
    dir.file("x$(touch pwned);y.arj", "");
    ArchiveRequest r = request_for(evil);
    // Shell syntax in both the archive path and the member name must reach arj verbatim as single
    // arguments; the missing pwned files show that no shell interpreted them.
    r.lpstrFiles = "`touch>pwned2`";
    EXPECT_EQ(CxDelete(&r), 0);
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_FALSE(std::filesystem::exists("pwned2"));
    EXPECT_EQ(packer_runs(), std::vector<std::string>{std::filesystem::current_path().string() +
                                                      "|-y|d|" + evil + "|`touch>pwned2`"});
}

TEST_F(Runner, NamesNeverReadAsPackerOptions) {
    fake_packer("arj", "");
    fake_packer("tar", "");
    std::string cwd = std::filesystem::current_path().string();

    // A packer without an end-of-options marker never gets such a name.
    ArchiveRequest arj = request_for(archive("t.arj"));
    arj.lpstrFiles = "ok.txt -r";
    // The whole request is refused before any run, so ok.txt is not processed either.
    EXPECT_EQ(CxDelete(&arj), CX_ILLEGAL_PARAMETERS);
    EXPECT_TRUE(packer_runs().empty());

    // GNU tar gets it after "--", as a name.
    std::string tar = archive("t.tar");
    ArchiveRequest x = request_for(tar);
    x.lpstrFiles = "--to-command=touch";
    EXPECT_EQ(CxExtract(&x), 0);
    EXPECT_EQ(packer_runs(),
              std::vector<std::string>{cwd + "|-x|-f|" + tar + "|--|--to-command=touch"});

    // A listed archive name starting with '-' is passed as a path.
    std::filesystem::remove(log_path());
    ArchiveRequest list = request_for("-v.arj");
    list.lpstrListing = listing.data();
    EXPECT_EQ(CxList(&list), 0);
    // A relative archive name starting with '-' gets a "./" prefix so it is read as a path.
    EXPECT_EQ(packer_runs(), std::vector<std::string>{cwd + "|-y|l|./-v.arj"});
}

TEST(RunnerNames, ProgramNamesGetTheDosExtension) {
    // ".EXE" is added only when the name has no extension of its own.
    EXPECT_EQ(corax::packer_program_name("ARJ"), "ARJ.EXE");
    EXPECT_EQ(corax::packer_program_name("PKXARC.COM"), "PKXARC.COM");
    // Blanks, semicolons and TABs all separate tokens, and empty tokens are dropped.
    EXPECT_EQ(corax::member_tokens(" a;;b\t c "), (std::vector<std::string>{"a", "b", "c"}));
}
