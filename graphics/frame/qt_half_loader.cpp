#include "qt_half_loader.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>

#include "module_loader.h"

// Defined where the Qt half is linked into the program; else null.
namespace mirv::qt {
__attribute__((weak, visibility("hidden"))) const QtHalf* linked_table();
}  // namespace mirv::qt

namespace mirv {
namespace {

const QtHalf* load_module() {
    return static_cast<const QtHalf*>(load_library_module(kQtHalfModule, kQtHalfEntry));
}

const QtHalf* find_qt_half() {
    if (qt::linked_table) return qt::linked_table();
    return load_module();
}

}  // namespace

bool qt_in_process() {
    // The objects already mapped, by name: nothing is looked for on disk.
    auto is_qt_core = [](dl_phdr_info* info, std::size_t, void*) -> int {
        const char* name = info->dlpi_name ? info->dlpi_name : "";
        const char* slash = std::strrchr(name, '/');
        const char* base = slash ? slash + 1 : name;
        constexpr char kQtCore[] = "libQt6Core.so";
        return std::strncmp(base, kQtCore, sizeof kQtCore - 1) == 0 ? 1 : 0;
    };
    return dl_iterate_phdr(is_qt_core, nullptr) != 0;
}

const QtHalf* qt_half() {
    static const QtHalf* const half = find_qt_half();
    return half;
}

const QtHalf* qt_half_for_display() { return qt_in_process() ? qt_half() : nullptr; }

}  // namespace mirv
