#pragma once
// The ZIP support modules. corax32 loads ziprd32 (ZIPRD32.DLL) for listing
// and extracting and zipwr32 (ZIPWR32.DLL) for appending and deleting, and
// calls one of these procedures with the caller's request block; each
// returns 0 or a CX_* result code.
#include "corax32.h"

#define ZIPSUP_API extern "C" __attribute__((visibility("default")))

// ziprd32
ZIPSUP_API int ZIPList(ArchiveRequest* request);
ZIPSUP_API int ZIPExtract(ArchiveRequest* request);
// zipwr32
ZIPSUP_API int ZIPAppend(ArchiveRequest* request);
ZIPSUP_API int ZIPDelete(ArchiveRequest* request);
