#pragma once
// Resource and command numbers of the archive viewer's shell. The framework's
// own (File, Edit, Search, Window commands, its strings) are in
// platform/framework/framework_ids.h.

namespace tolvane {

inline constexpr unsigned kMainMenu = 100;
inline constexpr unsigned kMainAccelerators = 100;
inline constexpr unsigned kFrameIcon = 1001;
inline constexpr unsigned kChildIcon = 1002;

inline constexpr unsigned kCmAbout = 2009;
inline constexpr unsigned kCmAddFiles = 1301;

inline constexpr const char* kApplicationName = "TOLVANE Archiv-Viewer";

}  // namespace tolvane
