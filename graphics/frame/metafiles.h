#pragma once
// Metafiles are the GDI layer's (on QtGui): the library reaches them
// through its Qt half only.
#include "mirv32.h"

namespace mirv {

// Deletes a metafile the library made and does not hand out.
void delete_metafile(HMETAFILE metafile);

}  // namespace mirv
