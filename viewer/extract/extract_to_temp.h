#pragma once
// Extraction of one member of an archive into a private folder of its own
// (see member_folder.h), with its progress in the status bar, followed by
// the expansion of an SZDD-compressed copy (see expand_if_compressed.h).
#include <optional>
#include <string>

namespace tolvane {

// The path of the member's copy, or none when the archive library failed,
// left no copy, or the copy could not be expanded; a failure leaves no
// file behind. The copy is named by the member name's last component.
std::optional<std::string> ExtractToTemp(const std::string& archive, const std::string& member);

}  // namespace tolvane
