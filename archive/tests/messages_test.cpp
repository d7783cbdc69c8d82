// The message helper: templates are filled only from arguments of the kind
// each conversion takes, and CxErrMsg shows every message of the table
// without reading arguments it was not given.
#include <regex>
#include <string>
#include <vector>

#include "corax_fixture.h"
#include "frame/messages.h"

namespace {

using corax::format_message;
using corax::MessageArgument;

std::string formatted(const char* templ, std::vector<MessageArgument> args,
                      std::size_t size = corax::kMessageTextSize) {
    std::vector<char> out(size, '\x7f');
    format_message(templ, args, out.data(), out.size());
    return out.data();
}

TEST(MessageFormat, ConversionsTakeOnlyArgumentsOfTheirKind) {
    struct Case {
        const char* templ;
        std::vector<MessageArgument> args;
        const char* text;
    } cases[] = {
        {"Packer %s for %s-type", {"ARJ.EXE", "ARJ"}, "Packer ARJ.EXE for ARJ-type"},
        {"Packer %s for %s-type", {"a.arj"}, "Packer a.arj for -type"},
        {"Packer %s for %s-type", {}, "Packer  for -type"},
        {"Error %d.", {5}, "Error 5."},
        {"Error %d.", {"a.arc"}, "Error ."},
        {"Name %s.", {42}, "Name ."},
        {"Error %d, %s", {"a.arc", "b"}, "Error , b"},
        {"%5s|%-4d|%x|%o|%c|%03u", {"ab", -7, 255, 8, 65, 9}, "   ab|-7  |ff|10|A|009"},
        {"%ld %lld %hhd %zu", {1, 2L, 3, std::size_t{4}}, "1 2 3 4"},
        {"%.2s", {"abcdef"}, "ab"},
        {"%s", {static_cast<const char*>(nullptr)}, ""},
        {"100%% sure %s", {"x"}, "100% sure x"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatted(c.templ, c.args), c.text) << c.templ;
}

TEST(MessageFormat, ConversionsItCannotFillSafelyStayAsText) {
    struct Case {
        const char* templ;
        const char* text;
    } cases[] = {
        {"count%n here", "count%n here"},
        {"at %p", "at %p"},
        {"%f and %e", "%f and %e"},
        {"width %*d", "width %*d"},
        {"huge %99999999s", "huge %99999999s"},
        {"trailing %", "trailing %"},
        {"flag %'d", "flag %'d"},
    };
    for (const Case& c : cases) {
        const std::string text = formatted(c.templ, {"arg", 1, 2});
        EXPECT_EQ(text, c.text) << c.templ;
    }
}

TEST(MessageFormat, TextIsCutToItsRoomWithoutSplittingACharacter) {
    const std::string long_name(400, 'n');
    EXPECT_EQ(formatted("%s", {long_name.c_str()}), long_name.substr(0, 299));
    // "ä" is two bytes; a cut after its first byte drops it whole.
    EXPECT_EQ(formatted("abc\xC3\xA4", {}, 5), "abc");
    EXPECT_EQ(formatted("abc\xC3\xA4", {}, 6), "abc\xC3\xA4");
    EXPECT_EQ(formatted("%s", {"abc"}, 1), "");
}

// What CxErrMsg must show for a template: its single argument, the archive
// name, fills the first conversion when that takes text; every other
// conversion shows nothing. Found by a pattern, independently of the helper.
std::string expected_text(const std::string& templ, const std::string& archive) {
    static const std::regex conversion("%%|%[-+ #0]*[0-9]*(\\.[0-9]+)?[hljztLq]*([diouxXcs])");
    std::string out;
    std::size_t index = 0;
    auto last = templ.cbegin();
    for (std::sregex_iterator it(templ.begin(), templ.end(), conversion), end; it != end; ++it) {
        out.append(last, templ.cbegin() + it->position());
        last = templ.cbegin() + it->position() + it->length();
        if (it->str() == "%%") {
            out += '%';
            continue;
        }
        if (index++ == 0 && (*it)[2] == "s") out += archive;
    }
    out.append(last, templ.cend());
    return out;
}

TEST_F(CoraxTest, ErrMsgShowsEveryMessageOfTheTableWithAndWithoutRequest) {
    const platform::StringTable& table = resources::corax32;
    ASSERT_GT(table.count, 0u);
    int owner = 0;
    // A name with conversions of its own, which must never be read as a template.
    ArchiveRequest r = request_for("50%d %s off.arc");
    r.hWnd = &owner;
    for (std::size_t i = 0; i < table.count; ++i) {
        const int code = static_cast<int>(table.entries[i].id);
        const std::string templ = table.entries[i].text;
        boxes.clear();
        CxErrMsg(code, &r);
        CxErrMsg(code, nullptr);
        ASSERT_EQ(boxes.size(), 2u) << code;
        EXPECT_EQ(boxes[0].text, expected_text(templ, r.lpstrArchive)) << code;
        EXPECT_EQ(boxes[0].owner, &owner);
        EXPECT_EQ(boxes[0].style, MB_ICONHAND);
        EXPECT_EQ(boxes[1].text, expected_text(templ, "")) << code;
        EXPECT_EQ(boxes[1].owner, nullptr);
        EXPECT_EQ(boxes[1].style, 0x2010u);
    }
}

TEST_F(CoraxTest, ErrMsgForThePackerMessagesFillsWhatItHas) {
    ArchiveRequest r = request_for("a.rar");
    CxErrMsg(CX_MSG_NEED_PACKER, &r);
    CxErrMsg(CX_MSG_CREATEPROCESS, &r);
    CxErrMsg(CX_MSG_NEED_PACKER, nullptr);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text.substr(0, 53), "You will need the DOS-Packer a.rar to work with -type");
    EXPECT_EQ(boxes[1].text.substr(0, 30), "CreateProcess reported Error .");
    EXPECT_EQ(boxes[2].text.substr(0, 48), "You will need the DOS-Packer  to work with -type");
}

}  // namespace
