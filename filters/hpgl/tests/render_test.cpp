// Pictures rendered through the GDI layer and the library as a viewer
// shows them; the PNG files are kept in the build folder to be looked at.
#include <gtest/gtest.h>

#include "converted.h"
#include "rendered.h"

namespace hpgl::test {

namespace {

// Coloured shapes of every kind on a page of 4 by 3 inches.
const char kSampleProgram[] =
    "IN;SP1;PW0.5;PU0,0;PD4064,0,4064,3048,0,3048,0,0;"
    "SP2;PU600,600;RA1600,1600;"
    "SP5;PW1;PU2800,1100;CI500;"
    "SP3;PU3300,1100;PD;AA2800,1100,90,10;PU;"
    "SP1;LT2;PU300,2300;PD3700,2300;PU;LT;"
    "SP5;SI0.4,0.6;PU300,2500;LBHP-GL sample\x03"
    "SP2;DI0,1;PU3900,300;LBup\x03";

TEST(HpglRender, SampleShowsItsShapesInTheirColours) {
    Converted c = convert_program(kSampleProgram);
    ASSERT_TRUE(c.picture);
    // 4 inches plus the margins over 800 pixels: about 196 pixels per inch.
    Rendered r(*c.picture, 800, 600);
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.save_png(RENDER_DIR "/hpgl_sample.png"));
    auto at = [&](double x_units, double y_units) {
        const PictureLayout& l = c.picture->layout;
        double sx = 800.0 / (l.right - l.left);
        double sy = 600.0 / (l.bottom - l.top);
        return r.pixel(static_cast<int>((x_units - l.left) * sx),
                       static_cast<int>((-y_units - l.top) * sy));
    };
    EXPECT_EQ(at(1100, 1100), 0xFF0000u);  // inside the red filled square
    EXPECT_EQ(at(2800, 1100), 0xFFFFFFu);  // the circle's centre stays white
    EXPECT_EQ(at(2000, 2000), 0xFFFFFFu);
    EXPECT_GT(r.ink(), 0.02);
    EXPECT_LT(r.ink(), 0.5);
}

}  // namespace

}  // namespace hpgl::test
