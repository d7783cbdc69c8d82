#include "qt_half_loader.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

#include "handles.h"
#include "platform/module.h"
#include "progress/progress.h"

// Defined where the Qt half is linked into the program; else null.
namespace mirv::qt {
__attribute__((weak, visibility("hidden"))) const QtHalf* linked_table();
}  // namespace mirv::qt

namespace mirv {
namespace {

const FrameCalls kFrameCalls{
    .set_tick = progress::set_tick,
    .request_stop = progress::request_stop,
    .begin_progress = progress::begin,
    .step_progress = progress::step,
    .end_progress = progress::end,
    .import_failure = import_failure,
    .export_failure = export_failure,
};

const QtHalf* load_module() {
    // The module lies beside the library (build tree) or in its module
    // folder (installed tree).
    std::optional<std::string> path =
        platform::find_module(kQtHalfModule, reinterpret_cast<const void*>(&load_module));
    if (!path) {
        std::fprintf(stderr, "mirv32: the module %s is missing\n",
                     platform::module_file_name(kQtHalfModule).c_str());
        return nullptr;
    }
    // Loaded for good: Qt's libraries are not made to be unloaded.
    std::optional<platform::Module> loaded = platform::Module::load(*path);
    auto* module = loaded ? new platform::Module(std::move(*loaded)) : nullptr;
    auto entry = module ? reinterpret_cast<QtHalfEntry>(module->symbol(kQtHalfEntry)) : nullptr;
    if (!entry) {
        const char* why = dlerror();
        std::fprintf(stderr, "mirv32: %s cannot be loaded: %s\n", path->c_str(),
                     why ? why : "no table");
        return nullptr;
    }
    return entry(&kFrameCalls);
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
