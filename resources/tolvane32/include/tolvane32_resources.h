#pragma once
// The archive viewer's built-in English resources (library
// tolvane32_resources). Linking it also puts the program's version resource
// into the program's file.
#include "platform/resource_table.h"

namespace resources {
extern const platform::ResourceTable tolvane32;
}
