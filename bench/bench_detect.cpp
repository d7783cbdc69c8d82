// CxIsArchiv over 10,000 files of mixed kinds: half named by a known
// extension (no file access), half found by content.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "corax32.h"

namespace {

std::string content_of(int kind, std::mt19937& rng) {
    // Each file is 2,000 to 31,999 bytes long and filled with byte values from 32 to 231.
    std::string data(2000 + rng() % 30000, '\0');
    for (char& c : data)
        c = static_cast<char>(rng() % 200 + 32);  // no signature bytes by chance... mostly
    // Kinds 0 to 3 place a marker near the end, at the start of the data, in the middle, or at
    // offset 0. Kind 4 places nothing.
    switch (kind) {
        case 0: data.replace(data.size() - 22, 2, "PK"); break;
        case 1: data.replace(2, 5, "-lh5-"); break;
        case 2: data.replace(data.size() / 2, 5, "ZOO 2"); break;
        case 3: data.replace(0, 2, "\x60\xea"); break;
        default: break;  // nothing to find: the whole first 32 KiB is scanned
    }
    return data;
}

struct FileSet {
    std::filesystem::path dir;
    std::vector<std::string> names;
    FileSet() {
        char templ[] = "/tmp/bench_detect_XXXXXX";
        // mkdtemp replaces the XXXXXX with a unique name and creates the folder.
        dir = mkdtemp(templ);
        std::mt19937 rng(42);
        static const char* extensions[] = {".arc", ".zip", ".lzh", ".arj", ".tar"};
        for (int i = 0; i < 10000; ++i) {
            std::string name = (dir / ("f" + std::to_string(i))).string();
            // Even indices get an extension from the cycle of five, chosen independently of the
            // content. For example, i = 2 gets .zip with content of kind 2. Odd indices have no
            // extension and must be found by content.
            if (i % 2 == 0) name += extensions[(i / 2) % 5];
            std::ofstream(name, std::ios::binary) << content_of(i % 5, rng);
            names.push_back(name);
        }
    }
    ~FileSet() { std::filesystem::remove_all(dir); }
};

void BM_DetectTenThousandFiles(benchmark::State& state) {
    // The static file set is built on the first call, before the timed loop, and is deleted at
    // program exit.
    static FileSet files;
    for (auto _ : state) {
        int found = 0;
        // Each file that CxIsArchiv reports with a nonzero result is counted.
        for (const std::string& name : files.names) found += CxIsArchiv(name.c_str()) != 0;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(files.names.size()));
}
BENCHMARK(BM_DetectTenThousandFiles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
