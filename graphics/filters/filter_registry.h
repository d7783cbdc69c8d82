#pragma once
// The installed graphics import filters: the subkeys of the filters' key in
// the system registry, each naming the file extension a filter reads, its
// description and its library.
#include <functional>
#include <string>

namespace mirv::filters {

struct InstalledFilter {
    std::string extension;  // the subkey's name, as registered (e.g. "PLT")
    std::string name;       // the description shown to the user
    std::string path;       // the filter library
};

// Calls `visit` for every installed filter in registry order until it
// returns false. A subkey whose name, "Name" or "Path" does not fit its
// buffer, or whose "Path" names no existing file, is no installed filter;
// a name of 10 characters or more ends the walk.
void for_each_installed(const std::function<bool(const InstalledFilter&)>& visit);

}  // namespace mirv::filters
