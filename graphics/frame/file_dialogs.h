#pragma once
// The open and save dialogs of the general entry points. Their windows are
// Qt widgets, so the Qt half shows them; without it, or in a program
// without widgets, no dialog can be shown and the result is that of a
// cancelled one.
#include <cstddef>

#include "mirv32.h"

namespace mirv {

// The size of the name buffers below: a full path.
inline constexpr std::size_t kDialogNameSize = 4096;
// The size of a caller's name buffer.
inline constexpr std::size_t kCallerNameSize = 128;

// The chosen file's type code (0: cancelled); `name` (kDialogNameSize) holds the
// initial name and receives the chosen file, `filter_path` (260 bytes) the
// library of an installed filter for type 64.
int ask_file_to_open(HWND parent, char* name, char* filter_path, bool metafiles, bool bitmaps);

// The same for the file to write; with IP_OPTIONS the chosen sub-format is
// OR-ed into `flags`.
int ask_file_to_save(HWND parent, char* name, HGLOBAL dib, DWORD* flags, bool metafile_entry,
                     bool bitmap_entries, HMETAFILE metafile);

}  // namespace mirv
