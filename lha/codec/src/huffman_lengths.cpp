/*
 * Turns symbol frequencies into Huffman code lengths of at most kMaxCodeLength bits, and turns
 * lengths into canonical codes. make_code_lengths builds a Huffman tree with a priority queue,
 * counts its leaves per depth and folds those counts down to the length limit. It then hands the
 * lengths out by falling frequency, so only the counts per length come from the tree. make_codes
 * assigns consecutive codes within each length, in the order the decoder's build rebuilds them.
 */
#include "huffman_lengths.h"

#include <algorithm>
#include <array>
#include <queue>
#include <vector>

#include "constants.h"

namespace lha {
namespace {

struct Node {
    std::uint64_t weight;
    int index;
};

struct Heavier {
    bool operator()(const Node& a, const Node& b) const {
        // Makes the queue a min-heap by weight; equal weights are ordered by index, so the same
        // frequencies always give the same tree.
        return a.weight != b.weight ? a.weight > b.weight : a.index > b.index;
    }
};

// Depth of every leaf of a Huffman tree over `used` (at least two symbols).
std::vector<int> leaf_depths(const std::uint32_t* freq, const std::vector<int>& used) {
    const std::size_t leaves = used.size();
    // Leaves take indices 0..leaves-1 and internal nodes the indices after them; n leaves need n-1
    // internal nodes, so 2n slots suffice.
    std::vector<int> parent(2 * leaves, -1);
    std::priority_queue<Node, std::vector<Node>, Heavier> queue;
    for (std::size_t i = 0; i < leaves; ++i) queue.push({freq[used[i]], static_cast<int>(i)});
    int next = static_cast<int>(leaves);
    while (queue.size() > 1) {
        const Node a = queue.top();
        queue.pop();
        const Node b = queue.top();
        queue.pop();
        parent[static_cast<std::size_t>(a.index)] = next;
        parent[static_cast<std::size_t>(b.index)] = next;
        queue.push({a.weight + b.weight, next++});
    }
    std::vector<int> depth(static_cast<std::size_t>(next), 0);
    // Each parent was created after its children and has a larger index, so walking down from the
    // root (next - 1, depth 0) always finds the parent's depth already set. With two leaves the
    // root is 2 and both depths are 1.
    for (int node = next - 2; node >= 0; --node)
        depth[static_cast<std::size_t>(node)] =
            depth[static_cast<std::size_t>(parent[static_cast<std::size_t>(node)])] + 1;
    depth.resize(leaves);
    return depth;
}

// Moves leaves deeper than the limit up, keeping the code complete: the
// counts per length are folded until the Kraft sum is exact again.
void limit_lengths(std::array<int, 64>& per_length) {
    for (std::size_t length = kMaxCodeLength + 1; length < per_length.size(); ++length) {
        per_length[kMaxCodeLength] += per_length[length];
        per_length[length] = 0;
    }
    std::uint64_t kraft = 0;
    for (int length = 1; length <= kMaxCodeLength; ++length)
        kraft += static_cast<std::uint64_t>(per_length[static_cast<std::size_t>(length)])
                 << (kMaxCodeLength - length);
    // Each pass removes one leaf at the limit and turns one leaf at the longest shorter length
    // into two leaves one level deeper. The leaf count stays the same and the sum drops by exactly
    // 1. Two leaves at depth 17 folded to 16 give a sum of 65537, which one pass fixes.
    while (kraft > (1u << kMaxCodeLength)) {
        --per_length[kMaxCodeLength];
        for (int length = kMaxCodeLength - 1; length > 0; --length) {
            if (per_length[static_cast<std::size_t>(length)] != 0) {
                --per_length[static_cast<std::size_t>(length)];
                per_length[static_cast<std::size_t>(length) + 1] += 2;
                break;
            }
        }
        --kraft;
    }
}

}  // namespace

int make_code_lengths(const std::uint32_t* freq, int count, std::uint8_t* lengths) {
    std::fill_n(lengths, count, std::uint8_t{0});
    std::vector<int> used;
    for (int symbol = 0; symbol < count; ++symbol)
        if (freq[symbol] > 0) used.push_back(symbol);
    if (used.size() < 2) return static_cast<int>(used.size());

    const std::vector<int> depth = leaf_depths(freq, used);
    std::array<int, 64> per_length{};
    // Depths above 63 share the last slot; limit_lengths folds them to the limit anyway.
    for (int d : depth) ++per_length[static_cast<std::size_t>(std::min(d, 63))];
    limit_lengths(per_length);
    // The most frequent symbols take the shortest codes.
    std::vector<int> by_weight = used;
    // stable_sort keeps symbol order among equal frequencies, so ties are resolved the same way
    // every time.
    std::stable_sort(by_weight.begin(), by_weight.end(),
                     [&](int a, int b) { return freq[a] > freq[b]; });
    std::size_t at = 0;
    for (int length = 1; length <= kMaxCodeLength; ++length)
        for (int n = 0; n < per_length[static_cast<std::size_t>(length)]; ++n)
            lengths[by_weight[at++]] = static_cast<std::uint8_t>(length);
    return static_cast<int>(used.size());
}

void make_codes(const std::uint8_t* lengths, int count, std::uint16_t* codes) {
    std::array<unsigned, kMaxCodeLength + 2> per_length{};
    for (int symbol = 0; symbol < count; ++symbol) ++per_length[lengths[symbol]];
    std::array<unsigned, kMaxCodeLength + 2> next{};
    unsigned code = 0;
    for (int length = 1; length <= kMaxCodeLength; ++length) {
        next[static_cast<std::size_t>(length)] = code;
        // Shifting after adding the count makes the next length's codes continue the previous ones
        // with one more bit; for lengths {1,2,2} the codes are 0, 10 and 11.
        code = (code + per_length[static_cast<std::size_t>(length)]) << 1;
    }
    for (int symbol = 0; symbol < count; ++symbol)
        codes[symbol] =
            lengths[symbol] == 0 ? 0 : static_cast<std::uint16_t>(next[lengths[symbol]]++);
}

}  // namespace lha
