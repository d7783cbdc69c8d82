// Bytes from archives and files shown as text: UTF-8 where they are, else
// Latin-1, so that no byte is lost.
#include <gtest/gtest.h>

#include "platform/ui/display_text.h"

namespace {

TEST(DisplayText, Utf8WhereValidLatin1Otherwise) {
    struct Case {
        std::string bytes;
        QString shown;
    };
    const Case cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"gr\xC3\xBC\xC3\x9F", QString::fromUtf8("gr\xC3\xBC\xC3\x9F")},
        {"caf\xE9", QString::fromLatin1("caf\xE9")},  // ends inside a would-be sequence
        {"caf\xE9 au lait", QString::fromLatin1("caf\xE9 au lait")},
        {"a\xE2\x82", QString::fromLatin1("a\xE2\x82")},  // a cut three-byte sequence
        {"\xC0\xAF", QString::fromLatin1("\xC0\xAF")},    // an overlong slash
        {std::string("nul\0byte", 8), QString::fromUtf8("nul\0byte", 8)},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::ui::display_text(c.bytes), c.shown) << c.bytes;
}

}  // namespace
