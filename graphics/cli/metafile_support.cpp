/*
 * Loads the metafile module at run time, looks up its four entry points and starts its
 * application, which the destructor stops again. byte_count and release forward to the module,
 * giving 0 or doing nothing until start has found the symbols.
 */
#include "metafile_support.h"

#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "mirv32.h"
#include "platform/module.h"

namespace mirv::cli {

namespace {

constexpr const char* kModule = "MIRVQT.DLL";

template <class F>
F symbol_of(const platform::Module& module, const char* name) {
    return reinterpret_cast<F>(module.symbol(name));
}

}  // namespace

bool MetafileSupport::start(char* program) {
    // The module lies beside the graphics library (build tree) or in its
    // module folder (installed tree).
    std::optional<std::string> path =
        platform::find_module(kModule, reinterpret_cast<const void*>(&ipTypFromName));
    // A missing path and a failed load both end in the same message below.
    std::optional<platform::Module> loaded = path ? platform::Module::load(*path) : std::nullopt;
    if (!loaded) {
        std::fprintf(stderr, "mirv: the module %s cannot be loaded\n",
                     platform::module_file_name(kModule).c_str());
        return false;
    }
    auto begin = symbol_of<void (*)(char*)>(*loaded, "mirvqt_start");
    stop_ = symbol_of<void (*)()>(*loaded, "mirvqt_stop");
    byte_count_ = symbol_of<unsigned (*)(HMETAFILE)>(*loaded, "mirvqt_metafile_bytes");
    release_ = symbol_of<void (*)(HMETAFILE)>(*loaded, "mirvqt_delete_metafile");
    // A module lacking any of the four symbols is refused; stop_ is reset so the destructor does
    // not stop an application that was never started.
    if (!begin || !stop_ || !byte_count_ || !release_) {
        std::fprintf(stderr, "mirv: %s is not the command's module\n", path->c_str());
        stop_ = nullptr;
        return false;
    }
    // Loaded for good: Qt's libraries are not made to be unloaded.
    loaded->keep_loaded();
    // Started only after every symbol was found, so the destructor's stop_ always pairs with this
    // start.
    begin(program);
    return true;
}

MetafileSupport::~MetafileSupport() {
    if (stop_) stop_();
}

unsigned MetafileSupport::byte_count(HMETAFILE metafile) const {
    return byte_count_ ? byte_count_(metafile) : 0;
}

void MetafileSupport::release(HMETAFILE metafile) const {
    if (release_) release_(metafile);
}

}  // namespace mirv::cli
