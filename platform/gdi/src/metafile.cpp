// Metafile handles: recording, bits in and out, enumeration and playback.
#include <cstring>
#include <new>
#include <vector>

#include "device_context.h"
#include "handle_registry.h"
#include "metafile_parser.h"
#include "metafile_player.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/objects.h"

using namespace platform::gdi;

namespace {

// Holds a copy of the whole metafile byte stream, and the handle is this object's address.
struct Metafile {
    std::vector<std::uint8_t> bits;
};

// A handle becomes a pointer only once the registry knows it; any other value gives null.
Metafile* metafile_of(HMETAFILE handle) {
    return metafile_registry().contains(handle) ? reinterpret_cast<Metafile*>(handle) : nullptr;
}

HMETAFILE register_metafile(std::vector<std::uint8_t> bits) {
    // With nothrow new, a failed allocation becomes a null handle instead of an exception crossing
    // the C interface.
    auto* mf = new (std::nothrow) Metafile{std::move(bits)};
    if (!mf) return nullptr;
    metafile_registry().add(mf);
    return reinterpret_cast<HMETAFILE>(mf);
}

// Deletes what a playback left in its handle table.
void release_table(std::vector<HGDIOBJ>& table) {
    for (HGDIOBJ& o : table) {
        // Each object is deleted at most once, and its slot is cleared.
        if (o) DeleteObject(o);
        o = nullptr;
    }
}

}  // namespace

extern "C" {

HDC CreateMetaFileA(const char* fileName) {
    // Only memory metafiles are made, so any file name fails with null.
    if (fileName) return nullptr;
    return handle_of(create_dc(true));
}

HMETAFILE CloseMetaFile(HDC handle) {
    DeviceContext* dc = dc_of(handle);
    if (!dc || !dc->recorder) return nullptr;
    // The recorded bytes are taken before the context is destroyed; the context handle cannot be
    // used afterwards.
    std::vector<std::uint8_t> bits = dc->recorder->finish();
    destroy_dc(dc);
    return register_metafile(std::move(bits));
}

HMETAFILE SetMetaFileBitsEx(UINT size, const BYTE* bits) {
    // Bits are validated before a copy is registered, and invalid bits give a null handle.
    if (!bits || !parse_metafile(bits, size)) return nullptr;
    return register_metafile(std::vector<std::uint8_t>(bits, bits + size));
}

UINT GetMetaFileBitsEx(HMETAFILE handle, UINT size, void* out) {
    Metafile* mf = metafile_of(handle);
    if (!mf) return 0;
    UINT needed = static_cast<UINT>(mf->bits.size());
    // A null buffer returns the size needed. A buffer that is too small returns 0 and copies
    // nothing.
    if (!out) return needed;
    if (size < needed) return 0;
    std::memcpy(out, mf->bits.data(), needed);
    return needed;
}

BOOL DeleteMetaFile(HMETAFILE handle) {
    Metafile* mf = metafile_of(handle);
    if (!mf) return FALSE_;
    metafile_registry().remove(mf);
    delete mf;
    return TRUE_;
}

BOOL EnumMetaFile(HDC dc, HMETAFILE handle, MFENUMPROC proc, LPARAM data) {
    Metafile* mf = metafile_of(handle);
    if (!mf || !proc) return FALSE_;
    // The bits are copied: a callback may delete the metafile.
    std::vector<std::uint8_t> bits = mf->bits;
    auto parsed = parse_metafile(bits.data(), bits.size());
    if (!parsed) return FALSE_;
    // The table has one slot more than object_count and is reinterpreted as the HANDLETABLE handed
    // to the callback.
    std::vector<HGDIOBJ> table(parsed->object_count + 1u, nullptr);
    auto* handles = reinterpret_cast<HANDLETABLE*>(table.data());
    std::vector<std::uint32_t> aligned;
    BOOL result = TRUE_;
    for (const RecordView& r : parsed->records) {
        // Each record goes into 4-byte storage rounded up, for example 10 bytes into 3 words, so
        // the METARECORD cast is aligned.
        aligned.assign((r.size_bytes + 3) / 4, 0);
        std::memcpy(aligned.data(), bits.data() + r.offset, r.size_bytes);
        // A callback returning zero stops enumeration with FALSE; objects made so far are still
        // deleted.
        if (!proc(dc, handles, reinterpret_cast<METARECORD*>(aligned.data()), parsed->object_count,
                  data)) {
            result = FALSE_;
            break;
        }
    }
    release_table(table);
    return result;
}

BOOL PlayMetaFileRecord(HDC dc, HANDLETABLE* table, const METARECORD* rec, UINT objects) {
    // rdSize counts 16-bit words including the 6-byte header, so fewer than 3 cannot hold one.
    // rdSize 5 gives 4 parameter bytes.
    if (!rec || !table || rec->rdSize < 3) return FALSE_;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(rec);
    play_record(dc, table->objectHandle, objects, rec->rdFunction, bytes + 6,
                static_cast<std::size_t>(rec->rdSize) * 2 - 6);
    return TRUE_;
}

BOOL PlayMetaFile(HDC dc, HMETAFILE handle) {
    Metafile* mf = metafile_of(handle);
    if (!mf || !dc_of(dc)) return FALSE_;
    std::vector<std::uint8_t> bits = mf->bits;
    auto parsed = parse_metafile(bits.data(), bits.size());
    if (!parsed) return FALSE_;
    // This table has exactly object_count slots, and whatever playback leaves in them is deleted
    // afterwards.
    std::vector<HGDIOBJ> table(parsed->object_count, nullptr);
    for (const RecordView& r : parsed->records)
        play_record(dc, table.data(), table.size(), r.function, r.params, r.param_bytes);
    release_table(table);
    return TRUE_;
}

}  // extern "C"
