// Message box dispatcher, string resources and memory handles.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/memory.h"
#include "platform/msgbox.h"
#include "platform/resources.h"

using namespace platform;

// The default answer is the id of the button the style marks as default. For example,
// MB_YESNOCANCEL with MB_DEFBUTTON3 expects IDCANCEL, the third button. Icon bits such as
// MB_ICONHAND leave the answer unchanged.
TEST(MessageBox, DefaultAnswerFollowsTheDefaultButton) {
    struct Case {
        UINT style;
        int answer;
    } cases[] = {
        {MB_OK, IDOK},
        {MB_OK | MB_ICONHAND, IDOK},
        {MB_YESNO, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
    };
    // Streaming `c.style` shows which case failed.
    for (const auto& c : cases) EXPECT_EQ(default_answer(c.style), c.answer) << c.style;
}

TEST(MessageBox, BackendReceivesTheCallAndAnswers) {
    MessageBoxCall seen{};
    // The previous backend is kept in `old` and put back at the end. Without that, later tests
    // would call this lambda, which holds a reference to the local `seen` after it is gone.
    auto old = set_message_box_backend([&](const MessageBoxCall& call) {
        seen = call;
        return IDNO;
    });
    int owner = 0;
    EXPECT_EQ(message_box(&owner, "text", "caption", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(seen.owner, &owner);
    EXPECT_EQ(seen.text, "text");
    EXPECT_EQ(seen.caption, "caption");
    EXPECT_EQ(seen.style, MB_YESNO | MB_ICONQUESTION);
    // A throwing backend never lets the exception reach the caller.
    set_message_box_backend([](const MessageBoxCall&) -> int { throw 1; });
    // Null owner, text and caption are accepted. The expected IDOK is the same answer
    // `default_answer` gives for MB_OK.
    EXPECT_EQ(message_box(nullptr, nullptr, nullptr, MB_OK), IDOK);
    set_message_box_backend(old);
}

// Fills `buf` with up to `size - 1` bytes and returns how many it copied, not counting the
// terminator. Entry 7 holds two multibyte UTF-8 sequences between "Gr" and "e". The literal is
// split because "\x9f" followed by "e" would otherwise be read as one longer hex escape.
TEST(Resources, LoadStringCutsAtTheBufferAndNeverSplitsUtf8) {
    static const StringResource entries[] = {{5, "abc"},
                                             {7,
                                              "Gr\xc3\xb6\xc3\x9f"
                                              "e"}};
    const StringTable table{entries, 2};
    char buf[16];
    EXPECT_EQ(load_string(table, 5, buf, sizeof buf), 3);
    EXPECT_STREQ(buf, "abc");
    EXPECT_EQ(load_string(table, 6, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "");
    // A size of 2 leaves room for one byte and the terminator.
    EXPECT_EQ(load_string(table, 5, buf, 2), 1);
    EXPECT_STREQ(buf, "a");
    // Size 4 allows three bytes, and the third would be the lead byte of a two-byte sequence, so
    // only two are copied.
    EXPECT_EQ(load_string(table, 7, buf, 4), 2);  // "Gr" + half of "ö" -> "Gr"
    EXPECT_STREQ(buf, "Gr");
    // This compares pointers, so `find_string` must hand back the table's own text.
    EXPECT_EQ(find_string(table, 7), entries[1].text);
}

TEST(GlobalMemory, HandlesLockResizeAndFree) {
    // The loop below expects GHND to hand out zeroed bytes.
    HGLOBAL h = GlobalAlloc(GHND, 10);
    ASSERT_TRUE(h);
    auto* p = static_cast<unsigned char*>(GlobalLock(h));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(p[i], 0);
    std::memcpy(p, "0123456789", 10);
    GlobalUnlock(h);
    // The handle stays the same even though the memory behind it may move, which is why the block
    // is locked again before reading.
    ASSERT_EQ(GlobalReAlloc(h, 20, GMEM_MOVEABLE | GMEM_ZEROINIT), h);
    EXPECT_EQ(GlobalSize(h), 20u);
    p = static_cast<unsigned char*>(GlobalLock(h));
    EXPECT_EQ(std::memcmp(p, "0123456789", 10), 0);
    // Byte 15 lies in the grown part, which GMEM_ZEROINIT clears.
    EXPECT_EQ(p[15], 0);
    GlobalUnlock(h);
    // A successful free returns nullptr, while a pointer that is not a handle comes back
    // unchanged.
    EXPECT_EQ(GlobalFree(h), nullptr);
    int not_a_handle = 0;
    EXPECT_EQ(GlobalFree(&not_a_handle), &not_a_handle);
    EXPECT_EQ(GlobalLock(nullptr), nullptr);
}
