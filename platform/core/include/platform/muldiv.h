#pragma once
// Win32 MulDiv: a * b / c with a 64-bit intermediate, rounded half away from
// zero; -1 when c is 0 or the result does not fit an int.
#include "platform/api.h"

extern "C" PLATFORM_API int MulDiv(int a, int b, int c);
