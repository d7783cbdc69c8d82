#pragma once
// The CCITT decoder's state tables, library-wide: unpacked from the packed
// resource "FAXTBL" when a CCITT-coded strip is first decoded, shared by
// every strip after it, and released when the file that used them is
// closed. Conversions run one at a time, so the state is not locked.
#include "ccitt/fax_tables.h"

namespace mirv {

// The tables, unpacked now unless they are loaded; none when the resource
// cannot be unpacked into a block of the tables' size.
const ccitt::FaxTables* load_fax_tables();

// Frees the tables' block; the next load unpacks them again.
void release_fax_tables();

}  // namespace mirv
