// The request frame: CxList's buffer handling, the Direct forms and CxErrMsg.
#include "corax_fixture.h"

using Frame = CoraxTest;

// A request without lpstrListing is refused with CX_ILLEGAL_PARAMETERS and no message box. A null
// request is refused the same way by List and by Extract.
TEST_F(Frame, ListWithoutBufferIsRefusedSilently) {
    ArchiveRequest r = request_for("x.arc");
    EXPECT_EQ(CxList(&r), CX_ILLEGAL_PARAMETERS);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(CxList(nullptr), CX_ILLEGAL_PARAMETERS);
    EXPECT_EQ(CxExtract(nullptr), CX_ILLEGAL_PARAMETERS);
}

// The content of 100 x's matches no type, yet after the failed call the buffer starts with a zero
// and reads as an empty listing.
TEST_F(Frame, FailedListLeavesAnEmptyListing) {
    ArchiveRequest r = request_for(dir.file("unknown.dat", std::string(100, 'x')));
    r.lpstrListing = listing.data();
    EXPECT_EQ(CxList(&r), CX_TYPE_NOT_SUPPORTED);
    EXPECT_EQ(listing[0], '\0');
}

// Each code maps to a fixed text, compared byte for byte, so wording and spelling must stay
// exactly as written. Codes with no text, such as 2041, 0 and -5, get a Resource-String text
// naming the code. In every case the caption and icon are the same and the box is owned by the
// request's hWnd.
TEST_F(Frame, ErrMsgShowsTheCodesMessage) {
    struct Case {
        int code;
        const char* text;
    } cases[] = {
        {2020, "Archiv File not found"},
        {2021, "Broken Archiv"},
        {2022, "Encrypted Member: password-protected Files are not supported"},
        {2023, "Error Occured while Writing, Creating or reading Files"},
        {2024, "CRC Error"},
        {2025, "Not enough free Space on the target Disk"},
        {2026, "Tried do run more than one Instance"},
        {2027, "File not found"},
        {2028, "Stopped by application Program"},
        {2029, "Archiv Type not supported"},
        {2030, "Support-DLL is missing or incorrect"},
        {2041, "Resource-String 2041 missing"},
        {2051, "Error encountered while executing a DOS-Box"},
        {2052, "Error renamaming or deleting temporary File"},
        {2053, "Illegal Parameters in CORAX-Call (i.e. lpstrListing=NULL in CxList)"},
        {2054, "Virtual Memory exhausted"},
        {0, "Resource-String 0 missing"},
        {-5, "Resource-String -5 missing"},
    };
    int owner = 0;
    ArchiveRequest r = request_for("SAMPLE.ARC");
    r.hWnd = &owner;
    for (const auto& c : cases) {
        // Cleared for each case, so a size of one proves that each call shows exactly one box.
        boxes.clear();
        CxErrMsg(c.code, &r);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.text);
        EXPECT_EQ(boxes[0].caption, "CORAX Problem");
        EXPECT_EQ(boxes[0].style, MB_ICONHAND);
        EXPECT_EQ(boxes[0].owner, &owner);
    }
}

// With no request there is no window to own the box, and the style differs from the MB_ICONHAND of
// the owned case.
TEST_F(Frame, ErrMsgWithoutRequestIsTaskModalWithoutOwner) {
    CxErrMsg(2029, nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].owner, nullptr);
    EXPECT_EQ(boxes[0].style, 0x2010u);
    EXPECT_EQ(boxes[0].text, "Archiv Type not supported");
}

// A zeroed request has a null archive name, yet the message is still shown with its plain text.
TEST_F(Frame, ErrMsgSurvivesARequestWithoutArchiveName) {
    ArchiveRequest r{};
    CxErrMsg(2020, &r);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Archiv File not found");
}

// Each Direct form builds a whole request from its arguments and detects the type itself, here
// from the extension, since a.zip and b.arc are never created. The log shows the file argument
// passed through, a null one as (null), with type 0 and dwSize 136.
TEST_F(Frame, DirectFormsBuildAFullBlockAndAlwaysDetect) {
    use_fake_modules();
    int owner = 0;
    const std::string zip = dir.path() + "a.zip", arc = dir.path() + "b.arc";
    EXPECT_EQ(CxListDirect(&owner, zip.c_str(), "M1", listing.data(), 0, nullptr), 0);
    // The fake module's single row: each field ends in a tab, and the empty seventh field gives
    // the doubled tab before the line end.
    EXPECT_STREQ(listing.data(), "MEMBER.TXT\t1\t1\t 0%\t01.01.100\t00:00\t\t\n");
    EXPECT_EQ(CxExtractDirect(&owner, arc.c_str(), "/d", nullptr, 0, nullptr), 0);
    EXPECT_EQ(CxAppendDirect(&owner, arc.c_str(), "/d", "F1 F2", 0, nullptr), 0);
    EXPECT_EQ(CxDeleteDirect(&owner, zip.c_str(), "M2", 0, nullptr), 0);
    EXPECT_EQ(module_calls(), (std::vector<std::string>{
                                  "ZIPList " + zip + " M1 0 136",
                                  "ARCExtract " + arc + " (null) 0 136",
                                  "ARCAppend " + arc + " F1 F2 0 136",
                                  "ZIPDelete " + zip + " M2 0 136",
                              }));
}

// The fake module returns 2024, and the caller receives the same number as CX_CRC_ERROR.
TEST_F(Frame, ModuleResultsPassThroughUnchanged) {
    use_fake_modules();
    ScopedEnv result("FAKE_MODULE_RESULT", "2024");
    ArchiveRequest r = request_for("c.arc");
    EXPECT_EQ(CxExtract(&r), CX_CRC_ERROR);
}
