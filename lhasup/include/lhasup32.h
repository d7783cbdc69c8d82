#pragma once
// lhasup32: the support module for LZH archives. corax32 loads it
// (LHASUP32.DLL) and calls one of these procedures with the caller's request
// block; each returns 0 or a CX_* result code.
#include "corax32.h"

#define LHASUP_API extern "C" __attribute__((visibility("default")))

LHASUP_API int LZHList(ArchiveRequest* request);
LHASUP_API int LZHExtract(ArchiveRequest* request);
LHASUP_API int LZHAppend(ArchiveRequest* request);
LHASUP_API int LZHDelete(ArchiveRequest* request);
