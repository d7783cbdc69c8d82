#pragma once
// The private folders of the members this program extracts. Every copy
// gets a folder of its own inside this process's folder (under the
// per-user private temporary directory), so that two documents never share
// a file; the process's folder goes when the program ends.
#include <string>
#include <string_view>

namespace tolvane {

// Removes the member folders of earlier runs that ended without removing
// them (killed, crashed). The application calls it once at start-up.
void RemoveAbandonedMemberFolders();

// A new, empty folder for one member's copy, without a trailing separator;
// empty when it cannot be made.
std::string NewMemberFolder();

// The name a member's copy takes in its folder: the last component of the
// member name ('/' and '\' both separate), so that a name with folders or
// ".." never leads outside. Empty for a name that ends in a separator or
// is "." or "..".
std::string MemberFileName(std::string_view member);

// Deletes a copy made in a folder of NewMemberFolder, and that folder with
// everything else in it. A path elsewhere only has its file deleted.
void DeleteMemberCopy(const std::string& copy);

}  // namespace tolvane
