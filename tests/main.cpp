#include <iostream>
#include <string>

#include <gtest/gtest.h>

#include "harness/child_process.h"
#include "harness/target.h"

namespace
{

// A failing test says what it ran, launcher included, so that it can be run again by hand.
class CommandsOnFailure : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo & /*test*/) override
    {
        harness::forget_commands();
        reported_ = false;
    }

    void OnTestPartResult(const testing::TestPartResult &result) override
    {
        if (!result.failed() || reported_) {
            return;
        }
        reported_ = true;
        for (const std::string &command : harness::commands_run()) {
            std::cout << "The test ran: " << command << '\n';
        }
    }

    bool reported_ = false;
};

} // namespace

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests (as CTest's discovery does) needs no build to test.
    if (!GTEST_FLAG_GET(list_tests) && !harness::configure_target(argc, argv)) {
        return 2;
    }
    testing::UnitTest::GetInstance()->listeners().Append(new CommandsOnFailure);
    return RUN_ALL_TESTS();
}
