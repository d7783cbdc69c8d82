// JPEG files made by ImageMagick and netpbm decode to the pixels netpbm's
// jpegtopnm gives for them (the same codec, so within rounding of the
// colour conversion); our files are read by ImageMagick and jpegtopnm with
// the quality and resolution we wrote.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "mirv32.h"
#include "peer_tools.h"
#include "test_files.h"

namespace {

// The largest difference of any channel of any pixel, and the mean one.
struct Difference {
    // 256 is above any channel difference, so the default returned for mismatched sizes fails
    // every bound the tests set.
    int worst = 256;
    double mean = 256;
};

Difference difference(const peer::Picture& a, const peer::Picture& b) {
    // Pictures of different size, or an empty one from a failed tool run, yield the failing
    // default.
    if (a.width != b.width || a.height != b.height || a.rgb.size() != b.rgb.size()) return {};
    Difference d{0, 0};
    for (std::size_t i = 0; i < a.rgb.size(); ++i) {
        int e = std::abs(a.rgb[i] - b.rgb[i]);
        d.worst = std::max(d.worst, e);
        d.mean += e;
    }
    // The mean is taken over each channel sample, not over pixels.
    d.mean /= static_cast<double>(a.rgb.size());
    return d;
}

class JpegPeer : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP in SetUp skips the test when any tool is missing.
        for (const char* tool : {"convert", "identify", "pnmtojpeg", "jpegtopnm"})
            if (!peer::have(tool))
                GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
        // A plasma fractal with a fixed seed gives the same smooth source each run; 45x31 is no
        // multiple of 8, so edge blocks are partial.
        ASSERT_EQ(peer::run("convert -size 45x31 -seed 11 plasma:fractal -depth 8 ppm:" +
                            dir.path("src.ppm")),
                  0);
    }

    peer::Picture jpegtopnm(const std::string& jpeg) {
        // An empty Picture on failure makes the width check or difference() fail.
        if (peer::run("jpegtopnm " + jpeg + " > " + dir.path("ref.pnm")) != 0) return {};
        return peer::read_pnm(dir.path("ref.pnm"));
    }

    std::string identify(const std::string& format, const std::string& file) {
        std::string out = dir.path("identify.txt");
        // Output goes through a file; a failed run returns an empty string, which no expected
        // value matches.
        if (peer::run("identify -format '" + format + "' " + file + " > " + out) != 0) return {};
        std::vector<std::uint8_t> bytes = read_file(out);
        return {bytes.begin(), bytes.end()};
    }

    ScratchDir dir;
};

TEST_F(JpegPeer, PeerFilesDecodeAsJpegtopnmDecodesThem) {
    struct Case {
        const char* name;
        std::string make;  // writes the file named last
    } cases[] = {
        {"pnmtojpeg baseline", "pnmtojpeg " + dir.path("src.ppm") + " >"},
        {"pnmtojpeg progressive", "pnmtojpeg --progressive " + dir.path("src.ppm") + " >"},
        {"pnmtojpeg gray", "pnmtojpeg --greyscale " + dir.path("src.ppm") + " >"},
        {"pnmtojpeg restart intervals", "pnmtojpeg --restart=1 " + dir.path("src.ppm") + " >"},
        {"ImageMagick 4:2:0", "convert " + dir.path("src.ppm") + " -sampling-factor 2x2"},
        {"ImageMagick progressive 4:4:4",
         "convert " + dir.path("src.ppm") + " -sampling-factor 1x1 -interlace Plane"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string jpeg = dir.path("p.jpg");
        // The output path is appended, after ">" for netpbm or as ImageMagick's output name.
        ASSERT_EQ(peer::run(c.make + " " + jpeg), 0);
        peer::Picture reference = jpegtopnm(jpeg);
        ASSERT_GT(reference.width, 0);
        Difference full =
            difference(peer::picture_of(ipJpg2Dib(jpeg.c_str(), 0x8000, nullptr)), reference);
        EXPECT_LE(full.worst, 2);
        // 256 colours from a smooth picture: close on average, never far.
        Difference quantised =
            difference(peer::picture_of(ipJpg2Dib(jpeg.c_str(), 0, nullptr)), reference);
        EXPECT_LE(quantised.mean, 10.0);
        EXPECT_LE(quantised.worst, 64);
    }
}

TEST_F(JpegPeer, OurFilesCarryTheQualityStepAndThePicture) {
    // In rising quality; ImageMagick estimates no quality for tables too
    // coarse for baseline files.
    struct Case {
        DWORD flags;
        const char* quality;
    } cases[] = {{0x1000, ""},   {0x2000, ""}, {0x4000, "39"},
                 {0x6000, "59"}, {0, "75"},    {0x8000, "79"}};
    ASSERT_EQ(peer::run("convert " + dir.path("src.ppm") + " BMP3:" + dir.path("src.bmp")), 0);
    // The source goes through a BMP3 file so the writer gets a DIB of the same pixels.
    IPRESULT source = ipBmp2Dib(dir.path("src.bmp").c_str(), 0, nullptr);
    ASSERT_GT(source, IPE_LAST);
    HGLOBAL dib = reinterpret_cast<HGLOBAL>(source);
    peer::Picture original = peer::read_pnm(dir.path("src.ppm"));
    // Starts above any possible mean, so the first case is bounded only by the 24.0 limit.
    double previous = 256;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        std::string jpeg = dir.path("ours.jpg");
        ASSERT_EQ(ipDib2Jpg(jpeg.c_str(), c.flags | IP_OPTIONS, nullptr, dib), 0);
        if (*c.quality) {
            EXPECT_EQ(identify("%Q", jpeg), c.quality);
        }
        // The picture, less exact the lower the quality.
        Difference d = difference(jpegtopnm(jpeg), original);
        // Cases ascend in quality, so each mean error must be below the previous one.
        EXPECT_LT(d.mean, previous);
        EXPECT_LE(d.mean, 24.0);
        previous = d.mean;
    }
    GlobalFree(dib);
}

TEST_F(JpegPeer, ResolutionIsReadAndWrittenAsImageMagickDoesIt) {
    struct Case {
        const char* options;
        LONG ppm;
    } cases[] = {{"-density 72 -units PixelsPerInch", 2835},
                 {"-density 118 -units PixelsPerCentimeter", 11800},
                 {"-density 300 -units PixelsPerInch", 11811}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        std::string jpeg = dir.path("d.jpg");
        ASSERT_EQ(peer::run("convert " + dir.path("src.ppm") + " " + c.options + " " + jpeg), 0);
        IPRESULT r = ipJpg2Dib(jpeg.c_str(), 0, nullptr);
        ASSERT_GT(r, IPE_LAST);
        HGLOBAL dib = reinterpret_cast<HGLOBAL>(r);
        EXPECT_EQ(DibView(dib).header().biXPelsPerMeter, c.ppm);
        EXPECT_EQ(DibView(dib).header().biYPelsPerMeter, c.ppm);
        // Written back in dots per centimetre, as ImageMagick reports it.
        std::string back = dir.path("back.jpg");
        ASSERT_EQ(ipDib2Jpg(back.c_str(), 0, nullptr, dib), 0);
        // Integer division: 2835 becomes 28 per centimetre, and 11800 and 11811 both become 118.
        EXPECT_EQ(identify("%x %y %U", back), std::to_string(c.ppm / 100) + " " +
                                                  std::to_string(c.ppm / 100) +
                                                  " PixelsPerCentimeter");
        GlobalFree(dib);
    }
}

}  // namespace
