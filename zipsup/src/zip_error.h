#pragma once
// The result code for a libzip error.
#include <zip.h>

namespace zipsup {

// `zip_code` is a ZIP_ER_* code, `system_code` the errno that came with it
// (for the codes that carry one). A missing archive is 2020, a file that is
// no ZIP archive or is damaged 2021, a CRC mismatch 2024, a full disk 2025,
// a cancelled run 2028, a failed rename of the new archive 2041, lack of
// memory 2054, any other I/O failure 2023.
int result_code(int zip_code, int system_code);

// The same for an error record of libzip.
int result_code(zip_error_t* error);

}  // namespace zipsup
