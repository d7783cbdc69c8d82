// The writing module's procedures (zipwr32, ZIPWR32.DLL).
#include "operations.h"
#include "zipsup32.h"

// ZIPAppend adds files and ZIPDelete removes members, both through run_request.
ZIPSUP_API int ZIPAppend(ArchiveRequest* request) {
    return zipsup::run_request(request, zipsup::append_files);
}

ZIPSUP_API int ZIPDelete(ArchiveRequest* request) {
    return zipsup::run_request(request, zipsup::delete_members);
}
