#pragma once
// The converters and window procedures of the Qt half, as its table
// names them.
#include "mirv32.h"

namespace mirv::qt {

IPRESULT wmf_to_metafile(const char* file, IPPICTUREINFO* info);
// Shows its own failures (as the exported converter's).
IPRESULT dxf_to_metafile(const char* file, DWORD flags, IPCALLBACK callback, IPPICTUREINFO* info);
// Runs the import filter library `filterPath` on the file.
IPRESULT filter_to_metafile(const char* file, const char* filterPath, IPPICTUREINFO* info);
int metafile_to_wmf(const char* file, HMETAFILE metafile, const IPPICTUREINFO* info);
IPRESULT metafile_to_dib(HMETAFILE metafile, const IPRENDERSIZE* size, const IPPICTUREINFO* info);
IPRESULT dib_to_metafile(HGLOBAL dib, const IPRENDERSIZE* size, IPPICTUREINFO* info);
LRESULT progress_bar_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT wait_box_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace mirv::qt
