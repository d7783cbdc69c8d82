// The built module called as the library calls it: loaded by path, the two
// entry points looked up, ImportGR given a file specification and a cleared
// picture block.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "metafile_walk.h"
#include "mirv32_filter.h"
#include "platform/gdi/metafile.h"
#include "temp_folder.h"

namespace hpgl::test {

namespace {

// Each test loads the module afresh in SetUp and closes it in TearDown, so state the module keeps
// cannot pass from one test to the next, and folder_ gives each test its own files.
class FilterModule : public ::testing::Test {
protected:
    void SetUp() override {
        // RTLD_NOW resolves every symbol at load time, so a module with an unresolved reference
        // fails here, with dlerror's text, rather than partway through a test.
        module_ = dlopen(HPGL_FILTER_MODULE, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(module_, nullptr) << dlerror();
        import_ = reinterpret_cast<IPFILTERIMPORT>(dlsym(module_, "ImportGR"));
        info_ = reinterpret_cast<IPFILTERINFO>(dlsym(module_, "GetFilterInfo"));
        // Both lookups run before either assert, and a fatal failure in SetUp keeps the test body
        // from running with a null entry point.
        ASSERT_NE(import_, nullptr);
        ASSERT_NE(info_, nullptr);
    }
    void TearDown() override {
        if (module_) dlclose(module_);
    }
    // The spec is value-initialised and strncpy copies at most one byte less than the field, so a
    // long path is cut short but always keeps its terminating zero. Clearing the picture block
    // first means any handle found afterwards came from the module.
    WORD import(const std::string& path, IPFILTERPICTURE& picture) {
        IPFILTERFILESPEC spec{};
        std::strncpy(spec.path, path.c_str(), sizeof spec.path - 1);
        picture = IPFILTERPICTURE{};
        return import_(nullptr, &spec, &picture, nullptr);
    }

    void* module_ = nullptr;
    IPFILTERIMPORT import_ = nullptr;
    IPFILTERINFO info_ = nullptr;
    TempFolder folder_;
};

// A square of 1016 units, one inch, comes back with y negated and a box reaching 10 units past it
// on every side: plotter y 1016 becomes -1016, and the top is -1026.
TEST_F(FilterModule, ImportsAPlotterFileAsCheckedMetafileBits) {
    std::string file =
        folder_.file("square.plt", "IN;SP1;PW0.25;PA0,0;PD1016,0,1016,1016,0,1016,0,0;");
    IPFILTERPICTURE picture;
    ASSERT_EQ(import(file, picture), 0);
    ASSERT_NE(picture.handle, nullptr);
    EXPECT_EQ(picture.left, -10);
    EXPECT_EQ(picture.top, -1026);
    EXPECT_EQ(picture.right, 1026);
    EXPECT_EQ(picture.bottom, 10);
    EXPECT_EQ(picture.inch, 1016);

    // The bits are copied out while locked and unlocked before walking, so the block is unlocked
    // again when GlobalFree releases it at the end.
    std::size_t size = GlobalSize(picture.handle);
    const auto* p = static_cast<const std::uint8_t*>(GlobalLock(picture.handle));
    std::vector<std::uint8_t> bits(p, p + size);
    GlobalUnlock(picture.handle);
    Walked w = walk(bits);
    EXPECT_TRUE(w.valid);  // the header's size is the block's size
    EXPECT_EQ(polylines(w),
              (std::vector<PointList>{{{0, 0}, {1016, 0}, {1016, -1016}, {0, -1016}, {0, 0}}}));
    HMETAFILE mf = SetMetaFileBitsEx(static_cast<UINT>(size), bits.data());
    EXPECT_NE(mf, nullptr);
    if (mf) DeleteMetaFile(mf);
    // GlobalFree returns null when it frees the block, which shows the caller received a live
    // block of its own.
    EXPECT_EQ(GlobalFree(picture.handle), nullptr);
}

// The failing inputs are a file that does not exist, an empty file, a program that only moves the
// pen up, and the folder itself, named by an empty file name.
TEST_F(FilterModule, FailuresHandNothingOver) {
    std::string long_name(200, 'x');
    for (const std::string& path :
         {folder_.path("missing.plt"), folder_.file("empty.plt", ""),
          folder_.file("pen-up.plt", "IN;SP1;PU100,100;"), folder_.path("")}) {
        SCOPED_TRACE(path);
        IPFILTERPICTURE picture;
        EXPECT_NE(import(path, picture), 0);
        EXPECT_EQ(picture.handle, nullptr);
    }
    // A path that fills the field without its terminating zero.
    IPFILTERFILESPEC spec{};
    std::memset(spec.path, 'a', sizeof spec.path);
    IPFILTERPICTURE picture{};
    // The entry point is called directly because import() would cut the path short and terminate
    // it.
    EXPECT_NE(import_(nullptr, &spec, &picture, nullptr), 0);
    EXPECT_EQ(picture.handle, nullptr);
}

// Only the return value is checked, with an empty section buffer and null out-pointers.
TEST_F(FilterModule, GetFilterInfoAnswersZero) {
    char section[32] = "";
    void* preferences = nullptr;
    void* types = nullptr;
    EXPECT_EQ(info_(2, section, &preferences, &types), 0);
}

// The build tree's registry file lists the module under its three
// extensions, with a path relative to the file's folder.
TEST(FilterRegistry, BuildRegistryNamesTheModule) {
    std::ifstream ini(HPGL_BUILD_REGISTRY);
    ASSERT_TRUE(ini);
    std::string line;
    std::vector<std::string> sections;
    std::vector<std::string> paths;
    // Lines are gathered in file order, so the sections must appear as PLT, HPG, HPGL and not
    // merely all be present.
    while (std::getline(ini, line)) {
        if (line.starts_with("[")) sections.push_back(line);
        if (line.starts_with("Path=")) paths.push_back(line.substr(5));
    }
    const std::string key =
        "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Shared Tools\\Graphics Filters\\Import\\";
    EXPECT_EQ(sections, (std::vector<std::string>{key + "PLT]", key + "HPG]", key + "HPGL]"}));
    ASSERT_EQ(paths.size(), 3u);
    for (const std::string& p : paths) {
        std::filesystem::path relative(p);
        EXPECT_TRUE(relative.is_relative());
        auto resolved = std::filesystem::path(HPGL_BUILD_REGISTRY).parent_path() / relative;
        // equivalent compares the files themselves, so the resolved path matches the module even
        // when the two are spelled differently.
        EXPECT_TRUE(std::filesystem::equivalent(resolved, HPGL_FILTER_MODULE)) << resolved;
    }
}

}  // namespace

}  // namespace hpgl::test
