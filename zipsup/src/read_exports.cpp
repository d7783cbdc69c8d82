// The reading module's procedures (ziprd32, ZIPRD32.DLL).
#include "operations.h"
#include "zipsup32.h"

// Both procedures run their operation through zipsup::run_request, which reports a Failure.
ZIPSUP_API int ZIPList(ArchiveRequest* request) {
    return zipsup::run_request(request, zipsup::list_members);
}

ZIPSUP_API int ZIPExtract(ArchiveRequest* request) {
    return zipsup::run_request(request, zipsup::extract_members);
}
