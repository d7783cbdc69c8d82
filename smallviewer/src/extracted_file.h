#pragma once
// Where an extraction put a member. Packers that keep paths put "sub/a.txt"
// under the folder as sub/a.txt, the others under its base name; the viewer
// opens whichever of the two is a file.
#include <optional>
#include <string>
#include <string_view>

namespace brisk {

// The extracted file of `member` in `folder` (without a trailing separator),
// or nullopt when the extraction left none there. A member path that is
// absolute or climbs out with ".." is looked for under its base name only.
std::optional<std::string> extracted_file(const std::string& folder, std::string_view member);

}  // namespace brisk
