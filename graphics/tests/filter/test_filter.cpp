// An import filter for the tests, reading a format of its own: a text file
// starting with "MIRVTEST" whose lines say what to hand back.
//   box L T R B       the bounding box
//   inch N            units per inch
//   line X1 Y1 X2 Y2  a line of the picture
//   answer A          bits (default), handle, fail, garbage, readable, badbits
//   log FILE          appends what the call received to FILE
// Built three times: with "ImportGR" or "ImportGr", and without
// "GetFilterInfo".
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "mirv32_filter.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/metafile.h"

namespace {

struct Line {
    int x1, y1, x2, y2;
};

struct Order {
    int box[4] = {0, 0, 0, 0};
    int inch = 0;
    std::vector<Line> lines;
    std::string answer = "bits";
    std::string log;
};

bool read_order(const char* path, Order& order) {
    FILE* f = std::fopen(path, "r");
    if (!f) return false;
    char line[512];
    bool valid = std::fgets(line, sizeof line, f) && std::strncmp(line, "MIRVTEST", 8) == 0;
    while (valid && std::fgets(line, sizeof line, f)) {
        char word[300] = {};
        Line l{};
        if (std::sscanf(line, "box %d %d %d %d", &order.box[0], &order.box[1], &order.box[2],
                        &order.box[3]) == 4)
            continue;
        if (std::sscanf(line, "inch %d", &order.inch) == 1) continue;
        if (std::sscanf(line, "line %d %d %d %d", &l.x1, &l.y1, &l.x2, &l.y2) == 4)
            order.lines.push_back(l);
        else if (std::sscanf(line, "answer %299s", word) == 1)
            order.answer = word;
        else if (std::sscanf(line, "log %299s", word) == 1)
            order.log = word;
    }
    std::fclose(f);
    return valid;
}

bool all_zero(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i)
        if (b[i]) return false;
    return true;
}

// What the filter was given, one line for the test to check.
void log_call(const Order& order, HDC dc, const IPFILTERFILESPEC* file,
              const IPFILTERPICTURE* picture, void* preferences) {
    if (order.log.empty()) return;
    FILE* f = std::fopen(order.log.c_str(), "a");
    if (!f) return;
    const std::size_t length = strnlen(file->path, sizeof file->path);
    const bool spec_clear = all_zero(file->reserved, sizeof file->reserved) &&
                            all_zero(file->path + length, sizeof file->path - length);
    const bool picture_clear = all_zero(picture, offsetof(IPFILTERPICTURE, inch) + 2);
    std::fprintf(f, "path=%s spec_clear=%d picture_clear=%d dc=%d preferences=%d\n", file->path,
                 spec_clear, picture_clear, dc != nullptr, preferences == nullptr);
    std::fclose(f);
}

HMETAFILE draw(const Order& order) {
    HDC recording = CreateMetaFileA(nullptr);
    for (const Line& l : order.lines) {
        MoveToEx(recording, l.x1, l.y1, nullptr);
        LineTo(recording, l.x2, l.y2);
    }
    return CloseMetaFile(recording);
}

void* bits_block(HMETAFILE metafile) {
    const UINT size = GetMetaFileBitsEx(metafile, 0, nullptr);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    GetMetaFileBitsEx(metafile, size, GlobalLock(block));
    GlobalUnlock(block);
    DeleteMetaFile(metafile);
    return block;
}

void* junk_block() {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 64);
    std::memset(GlobalLock(block), 0x5A, 64);
    GlobalUnlock(block);
    return block;
}

// Readable memory that is no block and no metafile.
long readable_words[8] = {1, 2, 3, 4, 5, 6, 7, 8};

void* answer_handle(const Order& order) {
    if (order.answer == "handle") return draw(order);
    if (order.answer == "garbage") return reinterpret_cast<void*>(std::uintptr_t{0x10008});
    if (order.answer == "readable") return readable_words;
    if (order.answer == "badbits") return junk_block();
    return bits_block(draw(order));
}

}  // namespace

#ifdef TEST_FILTER_LOWER_CASE
#define TEST_FILTER_IMPORT ImportGr
#else
#define TEST_FILTER_IMPORT ImportGR
#endif

MIRV32_FILTER_EXPORT WORD TEST_FILTER_IMPORT(HDC dc, IPFILTERFILESPEC* file,
                                             IPFILTERPICTURE* picture, void* preferences) {
    Order order;
    if (!read_order(file->path, order)) return 1;
    log_call(order, dc, file, picture, preferences);
    if (order.answer == "fail") return 7;
    picture->handle = answer_handle(order);
    picture->left = order.box[0];
    picture->top = order.box[1];
    picture->right = order.box[2];
    picture->bottom = order.box[3];
    picture->inch = static_cast<WORD>(order.inch);
    return 0;
}

#ifndef TEST_FILTER_WITHOUT_INFO
MIRV32_FILTER_EXPORT WORD GetFilterInfo(short, char*, void**, void**) { return 0; }
#endif
