/*
 * Maps a libzip error and the errno that came with it onto the CX_ result codes. The errno check
 * comes first, so ENOSPC or EDQUOT gives CX_DISK_FULL whatever libzip code came with it.
 */
#include "zip_error.h"

#include <cerrno>

#include "corax32.h"

namespace zipsup {

int result_code(int zip_code, int system_code) {
    if (system_code == ENOSPC || system_code == EDQUOT) return CX_DISK_FULL;
    switch (zip_code) {
        case ZIP_ER_OK: return CX_OK;
        case ZIP_ER_NOENT: return CX_ARCHIVE_NOT_FOUND;
        // A failed open is a missing archive only when the system said ENOENT; a permission or
        // other open error is an I/O error.
        case ZIP_ER_OPEN: return system_code == ENOENT ? CX_ARCHIVE_NOT_FOUND : CX_IO_ERROR;
        case ZIP_ER_CRC: return CX_CRC_ERROR;
        case ZIP_ER_MEMORY: return CX_OUT_OF_MEMORY;
        case ZIP_ER_CANCELLED: return CX_STOPPED;
        case ZIP_ER_RENAME: return CX_RENAME_FAILED;
        case ZIP_ER_REMOVE: return CX_TEMPFILE_ERROR;
        case ZIP_ER_ENCRNOTSUPP:
        case ZIP_ER_NOPASSWD:
        case ZIP_ER_WRONGPASSWD: return CX_ENCRYPTED;
        case ZIP_ER_MULTIDISK:
        case ZIP_ER_NOZIP:
        case ZIP_ER_INCONS:
        case ZIP_ER_EOF:
        case ZIP_ER_ZLIB:
        case ZIP_ER_COMPNOTSUPP:
        case ZIP_ER_COMPRESSED_DATA: return CX_BROKEN_ARCHIVE;
        // Every other code, read and write failures included, is an I/O error.
        default: return CX_IO_ERROR;
    }
}

int result_code(zip_error_t* error) {
    return result_code(zip_error_code_zip(error), zip_error_code_system(error));
}

}  // namespace zipsup
