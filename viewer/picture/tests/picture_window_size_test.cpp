// How large a picture window asks to be, against the room it has.
#include <gtest/gtest.h>

#include "picture_window_size.h"

namespace {

// Cases run against an 800x600 room with 16-pixel bars. Too wide adds a horizontal bar (kBar onto
// the height), too high adds a vertical one (kBar onto the width), and each side is then cut to
// the room. E.g. 784x900: the height is cut to 600, and the vertical bar makes the width 784 + 16
// = 800, exactly the room's.
TEST(PictureWindowSize, CutToTheRoomWithSpaceForTheScrollBars) {
    constexpr int kBar = 16;
    const QSize room(800, 600);
    struct Case {
        const char* what;
        QSize picture;
        QSize expected;
    };
    const Case cases[] = {
        {"fits", {300, 200}, {300, 200}},
        {"just the room", {800, 600}, {800, 600}},
        {"one pixel wider", {801, 200}, {800, 200 + kBar}},
        {"one pixel higher", {300, 601}, {300 + kBar, 600}},
        {"wide: the bar takes the height over", {1000, 590}, {800, 600}},
        {"high: the bar takes the width over", {790, 900}, {800, 600}},
        {"high: the bar just fits beside it", {784, 900}, {800, 600}},
        {"high and narrow", {100, 900}, {100 + kBar, 600}},
        {"both sides too large", {4000, 3000}, {800, 600}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PictureWindowSize(c.picture, room, kBar), c.expected) << c.what;
}

// A default-constructed QSize as the room leaves the picture's own size unchanged, however large.
TEST(PictureWindowSize, NoRoomMeansNoBound) {
    EXPECT_EQ(PictureWindowSize({4000, 3000}, {}, 16), QSize(4000, 3000));
}

}  // namespace
