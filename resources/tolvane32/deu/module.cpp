// The German language module: a shared object that carries nothing but its
// resource table and hands it out through one exported function.
#include "platform/resource_table.h"

namespace resources {
extern const platform::ResourceTable tolvane32_deu;
}

extern "C" __attribute__((visibility("default"))) const platform::ResourceTable*
tolvane_resource_table(void) {
    return &resources::tolvane32_deu;
}
