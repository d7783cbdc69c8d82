#pragma once
// Loading one of the library's modules (its Qt half, its TIFF half): found
// beside the library (build tree) or in its module folder (installed tree),
// loaded for good, and asked for its table with the library's calls.
namespace mirv {

// The table the module's entry `entry_name` returns, or null when the
// module cannot be found or loaded (said on stderr).
const void* load_library_module(const char* module_name, const char* entry_name);

}  // namespace mirv
