#pragma once
// The local files of a text/uri-list (RFC 2483), read byte for byte: a file
// name that is not valid UTF-8 arrives percent-encoded and must reach the
// file system with the same bytes, which a detour through QUrl and QString
// would lose.
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/api.h"

namespace platform::ui {

// The paths of the list's file: URIs on this machine, in order. Lines end
// at CR LF (or LF alone); lines starting with '#' are comments. A URI names
// a local file when its host is empty, "localhost" or `host_name`; other
// URIs and other schemes are skipped.
PLATFORM_UI_API std::vector<std::string> uri_list_paths(std::string_view list,
                                                        std::string_view host_name);

}  // namespace platform::ui
