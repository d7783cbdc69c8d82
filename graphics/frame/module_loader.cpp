#include "module_loader.h"

#include <dlfcn.h>

#include <cstdio>
#include <optional>
#include <string>

#include "frame_calls.h"
#include "platform/module.h"

namespace mirv {

const void* load_library_module(const char* module_name, const char* entry_name) {
    std::optional<std::string> path =
        platform::find_module(module_name, reinterpret_cast<const void*>(&load_library_module));
    if (!path) {
        std::fprintf(stderr, "mirv32: the module %s is missing\n",
                     platform::module_file_name(module_name).c_str());
        return nullptr;
    }
    std::optional<platform::Module> module = platform::Module::load(*path);
    using Entry = const void* (*)(const FrameCalls*);
    auto entry = module ? reinterpret_cast<Entry>(module->symbol(entry_name)) : nullptr;
    if (!entry) {
        const char* why = dlerror();
        std::fprintf(stderr, "mirv32: %s cannot be loaded: %s\n", path->c_str(),
                     why ? why : "no table");
        return nullptr;
    }
    // Loaded for good: the libraries a module brings (Qt, libtiff) are not
    // made to be unloaded, and its table stays in use.
    module->keep_loaded();
    return entry(&library_frame_calls());
}

}  // namespace mirv
