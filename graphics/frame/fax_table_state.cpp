/*
 * Caches the unpacked CCITT tables in a file-local static until release_fax_tables frees them.
 */
#include "frame/fax_table_state.h"

#include <optional>

#include "frame/resource_unpacker.h"

namespace mirv {
namespace {

struct LoadedTables {
    HGLOBAL block = nullptr;
    std::optional<ccitt::FaxTables> tables;  // rows inside the locked block
};

LoadedTables loaded;

}  // namespace

const ccitt::FaxTables* load_fax_tables() {
    if (loaded.tables) return &*loaded.tables;
    HGLOBAL block = unpack_resource("FAXTBL");
    if (!block) return nullptr;
    // A block of the wrong size is never locked; either failure frees the block and loads nothing,
    // so the next call tries again.
    const void* bytes = GlobalSize(block) == ccitt::kTableBytes ? GlobalLock(block) : nullptr;
    if (!bytes) {
        GlobalFree(block);
        return nullptr;
    }
    loaded.block = block;
    loaded.tables.emplace(std::span(static_cast<const std::uint8_t*>(bytes), ccitt::kTableBytes));
    return &*loaded.tables;
}

void release_fax_tables() {
    if (!loaded.block) return;
    // The tables point into the locked block, so they are dropped before it is unlocked.
    loaded.tables.reset();
    GlobalUnlock(loaded.block);
    GlobalFree(loaded.block);
    loaded.block = nullptr;
}

}  // namespace mirv
