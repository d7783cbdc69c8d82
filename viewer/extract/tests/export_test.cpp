// The program exports ExpandCallback by its plain name: a program linked
// like tolvane32 (this library, ENABLE_EXPORTS) finds it in its own
// dynamic symbol table, and nothing else of the library is exported.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "expand_callback.h"

TEST(ExpandCallbackExport, FoundByNameInTheProgram) {
    void* self = dlopen(nullptr, RTLD_NOW);
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(dlsym(self, "ExpandCallback"), reinterpret_cast<void*>(&ExpandCallback));
    EXPECT_EQ(dlsym(self, "_ZN7tolvane20SetProgressTickClockESt8functionIFmvEE"), nullptr);
    dlclose(self);
}
