#pragma once
// Marks the framework's own interface as visible from its shared library.
#define FRAMEWORK_API __attribute__((visibility("default")))
