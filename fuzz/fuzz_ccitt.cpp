// The CCITT decoder over arbitrary coded strips, in every coding. The first
// four bytes choose the coding, the bit order, the width (1..4096) and the
// rows (1..64); the rest is the strip. Rows the decoder reports as decoded
// must lie inside the output; the rest of the output must stay white.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "ccitt/fax_decoder.h"
#include "fax_state_builder.h"

namespace {

const ccitt::FaxTables& tables() {
    static const std::vector<std::uint8_t> block = ccitt::build_fax_tables();
    static const ccitt::FaxTables view(block);
    return view;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    ccitt::CodingOptions options;
    options.coding = static_cast<ccitt::Coding>(data[0] & 3);
    options.two_dimensional = data[0] & 4;
    options.least_significant_bit_first = data[0] & 8;
    const int width = 1 + ((data[1] | data[2] << 8) & 0xFFF);
    const int rows = 1 + (data[3] & 63);
    const std::size_t stride = (static_cast<std::size_t>(width) + 7) / 8 + (data[0] >> 4);
    std::vector<std::uint8_t> output(stride * static_cast<std::size_t>(rows), 0x5A);
    const ccitt::DecodeResult result = ccitt::decode_fax_strip(
        tables(), std::span(data + 4, size - 4), options, width, rows, output, stride);
    if (result.rows < 0 || result.rows > rows) std::abort();
    if ((result.status == ccitt::DecodeStatus::Complete) != (result.rows == rows)) std::abort();
    for (std::size_t i = static_cast<std::size_t>(result.rows) * stride; i < output.size(); ++i)
        if (output[i] != 0) std::abort();
    // Pixels past the row's width stay white too.
    const int spare_bits = static_cast<int>(stride * 8) - width;
    for (int r = 0; r < result.rows; ++r)
        for (int bit = 0; bit < spare_bits; ++bit) {
            const int x = width + bit;
            if (output[static_cast<std::size_t>(r) * stride + x / 8] & (0x80 >> (x % 8)))
                std::abort();
        }
    return 0;
}
