// The TAR listing converter on captured GNU "tar -t -v -f" output of about
// 1 MB and 10 MB, into a listing buffer that holds every row. The rate is
// bytes of captured text per second; equal rates for both sizes mean the
// conversion time grows in proportion to the listing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "dos/listing_convert.h"
#include "listing/listing_writer.h"

namespace {

// One line as GNU tar prints it: mode, owner/group and the size right-aligned
// in a column that starts 19 characters wide and widens for longer entries,
// the ISO date and time, then the name (and a symbolic link's target).
class TarLinePrinter {
public:
    std::string line(const char* mode, const std::string& size, const std::string& name) {
        static constexpr std::string_view owner = "builder/staff";
        const std::size_t pad = owner.size() + 1 + size.size();
        if (pad > column_width_) column_width_ = pad;
        std::string text(mode);
        text.append(" ").append(owner).append(" ");
        text.append(column_width_ - pad, ' ').append(size);
        text.append(" 2024-03-05 14:07 ").append(name).append("\n");
        return text;
    }

private:
    std::size_t column_width_ = 19;
};

// Paths of about 120 characters in nested folders; every 16th member is a
// folder and every 50th a symbolic link, as in a source tree.
std::string member_path(unsigned n) {
    char path[160];
    std::snprintf(path, sizeof path,
                  "project-tree/department-%02u/product-line-%03u/component-%02u/"
                  "source-module-files/member-file-number-%07u.txt",
                  n % 23, n % 97, n % 11, n);
    return path;
}

std::string captured_listing(std::size_t size) {
    TarLinePrinter printer;
    std::string text;
    for (unsigned n = 0; text.size() < size; ++n) {
        const std::string path = member_path(n);
        if (n % 16 == 0)
            text += printer.line("drwxr-xr-x", "0", path.substr(0, path.rfind('/') + 1));
        else if (n % 50 == 0)
            text += printer.line("lrwxrwxrwx", "0", path + " -> ../shared/common.txt");
        else
            text += printer.line("-rw-r--r--", std::to_string((n * 7919u) % 5000000u), path);
    }
    return text;
}

const std::string& capture_of(std::size_t size) {
    static std::map<std::size_t, std::string> cache;
    auto [it, added] = cache.try_emplace(size);
    if (added) it->second = captured_listing(size);
    return it->second;
}

// The size of the whole listing of `text`, measured by a writer without room.
std::size_t listing_size(const std::string& text) {
    corax::ListingWriter measure(nullptr, 0);
    corax::convert_listing(corax::Converter::Tar, text, measure);
    return measure.needed();
}

void BM_ConvertTarListing(benchmark::State& state) {
    const std::string& text = capture_of(static_cast<std::size_t>(state.range(0)));
    std::vector<char> listing(listing_size(text));
    for (auto _ : state) {
        corax::ListingWriter writer(listing.data(), listing.size());
        corax::convert_listing(corax::Converter::Tar, text, writer);
        if (writer.full()) {
            state.SkipWithError("the listing buffer was too small");
            break;
        }
        benchmark::DoNotOptimize(listing.data());
        benchmark::ClobberMemory();
    }
    const auto rows = static_cast<double>(std::count(listing.begin(), listing.end(), '\n'));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["rows"] = rows;
    state.counters["rows_per_s"] =
        benchmark::Counter(rows, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ConvertTarListing)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
