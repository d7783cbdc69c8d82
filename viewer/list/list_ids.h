#pragma once
// Resource numbers of the archive list window: its menu, the texts of its
// confirmations and of the Add Files dialog, and the row icons.

namespace tolvane {

inline constexpr unsigned kListMenu = 32582;

inline constexpr unsigned kStrAddFilesFilter = 1108;  // "desc|pattern|...||"
inline constexpr unsigned kStrConfirmCaption = 1200;
inline constexpr unsigned kStrConfirmDelete = 1201;
inline constexpr unsigned kStrConfirmAdd = 1202;
inline constexpr unsigned kStrAddFilesTitle = 1203;
inline constexpr unsigned kStrPrintTitle = 1204;   // "Listing of Archiv %s Page %d of %d"
inline constexpr unsigned kStrPrintHeader = 1205;  // the column header, parts split at "|"

inline constexpr unsigned kIconPicture = 3401;
inline constexpr unsigned kIconDocument = 3402;
inline constexpr unsigned kIconArchive = 3403;
inline constexpr unsigned kIconHelp = 3404;

}  // namespace tolvane
