// DXF drawings made by ezdxf, converted by the mirv command and rendered at
// 1000 x 1000, against ezdxf's own rendering of them (its drawing add-on
// with matplotlib): the line pixels of each lie near those of the other.
// data/dxf/compare_rendering.py does the work; it is skipped where ezdxf,
// matplotlib or scipy is missing (scripts/setup installs them).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "test_files.h"

namespace {

const std::filesystem::path kDrawings =
    std::filesystem::path(__FILE__).parent_path() / "data" / "dxf";

constexpr int kSkipped = 77;

TEST(DxfPeer, RenderingsMatchEzdxf) {
    ScratchDir dir;
    std::string command = "/usr/bin/python3 " + (kDrawings / "compare_rendering.py").string() +
                          " " + MIRV_PROGRAM + " " + dir.path("pairs");
    // Text is left out: font cells and faces differ between the renderers.
    for (const char* drawing :
         {"r12_entities.dxf", "r2000_entities.dxf", "no_header.dxf", "dimension.dxf"})
        command += " " + (kDrawings / drawing).string();
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buf[256];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
    int status = pclose(pipe);
    int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == kSkipped || code == 127) GTEST_SKIP() << out;
    EXPECT_EQ(code, 0) << out;
    std::printf("%s", out.c_str());
}

}  // namespace
