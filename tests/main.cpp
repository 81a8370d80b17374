#include <gtest/gtest.h>

#include "harness/target.h"

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests (as CTest's discovery does) needs no build to test.
    if (!GTEST_FLAG_GET(list_tests) && !harness::configure_target(argc, argv)) {
        return 2;
    }
    return RUN_ALL_TESTS();
}
