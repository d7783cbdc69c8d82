// Win32 MulDiv: rounding, the zero divisor and overflow.
#include "platform/muldiv.h"

#include <gtest/gtest.h>

#include <climits>

TEST(MulDiv, RoundsHalfAwayFromZeroWithA64BitIntermediate) {
    struct Case {
        int a, b, c, result;
    };
    const Case cases[] = {
        // From the small viewer's column table.
        {10, 7, 2, 35},
        {5, 3, 2, 8},  // 7.5
        {-5, 3, 2, -8},
        {7, 1, 3, 2},  // 2.33
        {8, 1, 3, 3},  // 2.67
        {1, 1, 0, -1},
        {2000000000, 2, 4, 1000000000},  // the product leaves 32 bits
        // From the progress control.
        {166, 45, 100, 75},  // 74.7
        {45, 100, 100, 45},
        {1, 1, 2, 1},  // 0.5
        {5, 100, 0, -1},
        // Signs: the half goes away from zero whichever operand is negative.
        {5, -3, 2, -8},
        {5, 3, -2, -8},
        {-5, -3, 2, 8},
        {-5, 3, -2, 8},
        {-1, 1, 2, -1},  // -0.5
        {1, 1, -2, -1},
        {-1, 1, 3, 0},  // -0.33
        {0, 0, 7, 0},
        // Overflow of the result gives -1; INT_MIN itself fits.
        {INT_MAX, 2, 1, -1},
        {INT_MAX, INT_MAX, 1, -1},
        {INT_MIN, 1, -1, -1},
        {INT_MIN, -1, 1, -1},
        {INT_MIN, 1, 1, INT_MIN},
        {INT_MIN, INT_MIN, INT_MIN, INT_MIN},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {INT_MAX, 3, 4, 1610612735},  // 1610612735.25
        {INT_MIN, 3, 4, -1610612736},
        {INT_MAX, 1, INT_MIN, -1},  // -0.99999...
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.result) << c.a << " " << c.b << " " << c.c;
}
