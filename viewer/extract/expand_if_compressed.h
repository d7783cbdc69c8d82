#pragma once
// A member copy compressed in the SZDD format (README.TX_) is replaced by
// its expansion, named by these rules:
//  - the name the format restores ("README.TX_" -> "README.TXT");
//  - where only the '_' could be dropped ("SETUP.WR"): the extension's
//    first two characters "WR" or "HL" are completed to WRI or HLP, any
//    other extension becomes TXT, and a name without a dot gets ".TXT";
//    a name whose last extension is three characters or longer already
//    ("SETUP.WRI_" -> "SETUP.WRI": the '_' was appended) is left whole;
//  - where the name does not change (no '_' at its end): a new temporary
//    name with the prefix "LZH" in the copy's folder, keeping the
//    extension (everything from the name's first dot).
#include <optional>
#include <string>

namespace tolvane {

enum class Expansion {
    NotCompressed,  // the file is left as it is
    Expanded,       // the path now names the expanded copy; the SZDD file is gone
    Failed,         // damaged or unwritable: the SZDD file is left, no expanded file
};

Expansion ExpandIfCompressed(std::string& path);

// The completion rules for a name `expanded` that the format gave for
// `original` (no file is touched).
std::string CompleteExpandedName(const std::string& original, const std::string& expanded);

// A new "LZH" temporary name in the folder of `original`, with its
// extension; none when no name can be made.
std::optional<std::string> NewLzhName(const std::string& original);

}  // namespace tolvane
