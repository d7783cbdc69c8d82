// Plotter files written by gnuplot's hpgl terminal: the page it plots on is
// 10000 by 7500 plotter units, and its curves are long polylines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "converted.h"
#include "rendered.h"
#include "temp_folder.h"

namespace hpgl::test {

namespace {

// Runs gnuplot with its hpgl terminal writing plot.plt into the folder, with its error output
// discarded. The result is empty when the command exits non-zero or the file cannot be read, and
// the tests assert against that.
std::string gnuplot_file(const TempFolder& folder, const std::string& plot) {
    std::string out = folder.path("plot.plt");
    std::string command = std::string(GNUPLOT_PROGRAM) + " -e \"set terminal hpgl; set output '" +
                          out + "'; " + plot + "\" 2>/dev/null";
    if (std::system(command.c_str()) != 0) return {};
    std::ifstream in(out, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class GnuplotPeer : public ::testing::Test {
protected:
    void SetUp() override {
        // The build leaves GNUPLOT_PROGRAM empty when no gnuplot was found, and the tests are then
        // skipped rather than failed.
        if (std::string(GNUPLOT_PROGRAM).empty()) GTEST_SKIP() << "gnuplot is not installed";
    }
    TempFolder folder_;
};

TEST_F(GnuplotPeer, PlotFillsTheTerminalPage) {
    std::string program = gnuplot_file(folder_, "set samples 2000; plot sin(x), cos(x)");
    ASSERT_FALSE(program.empty());
    Converted c = convert_program(program);
    ASSERT_TRUE(c.picture);
    EXPECT_TRUE(c.walked.valid);
    EXPECT_TRUE(c.accepted);
    const PictureLayout& l = c.picture->layout;
    EXPECT_EQ(l.inch, 1016);
    // Inside the page, and covering most of it.
    EXPECT_GE(l.left, -20);
    EXPECT_LE(l.right, 10020);
    EXPECT_GE(l.top, -7520);
    EXPECT_LE(l.bottom, 20);
    EXPECT_GT(l.right - l.left, 9500);
    EXPECT_GT(l.bottom - l.top, 7000);
    // Points are summed over every Polyline record, because a curve may be split across several
    // records.
    std::size_t points = 0;
    for (const PointList& line : polylines(c.walked)) points += line.size();
    EXPECT_GT(points, 4000u);                             // two curves of 2000 samples
    EXPECT_GE(records_of(c.walked, 0x0521).size(), 15u);  // the axes' labels
}

TEST_F(GnuplotPeer, RenderedPlotHasInk) {
    std::string program = gnuplot_file(folder_, "set title 'HP-GL'; plot sin(x)");
    ASSERT_FALSE(program.empty());
    Converted c = convert_program(program);
    ASSERT_TRUE(c.picture);
    Rendered r(*c.picture, 1000, 750);
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.save_png(RENDER_DIR "/gnuplot_sin.png"));
    EXPECT_GT(r.ink(), 0.005);
    EXPECT_LT(r.ink(), 0.3);
}

}  // namespace

}  // namespace hpgl::test
