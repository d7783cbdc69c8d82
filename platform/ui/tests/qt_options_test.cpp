// The toolkit's own options are left out of a program's early check of its
// command line, and nothing else is.
#include "platform/ui/qt_options.h"

#include <gtest/gtest.h>

namespace {

using Words = std::vector<std::string>;

TEST(QtOptions, TheToolkitsOwnOptionsAndTheirValuesAreLeftOut) {
    struct Case {
        Words words;
        Words kept;
    };
    const Case cases[] = {
        {{"-platform", "offscreen", "A.ARC"}, {"A.ARC"}},
        {{"--platform", "xcb", "A.ARC"}, {"A.ARC"}},
        {{"-style=Fusion", "-reverse", "A.ARC", "B.ARC"}, {"A.ARC", "B.ARC"}},
        {{"-stylesheet", "x.qss", "--widgetcount"}, {}},
        {{"--bogus", "-x", "-", "A.ARC"}, {"--bogus", "-x", "-", "A.ARC"}},
        {{"--help"}, {"--help"}},
        {{"-platformx", "A.ARC"}, {"-platformx", "A.ARC"}},
        {{"-bogus=1"}, {"-bogus=1"}},
        // After "--" every word is a file, whatever it looks like.
        {{"--", "-platform", "offscreen"}, {"--", "-platform", "offscreen"}},
        {{"-style"}, {}},  // a value missing at the end
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::ui::without_qt_options(c.words), c.kept)
            << testing::PrintToString(c.words);
}

}  // namespace
