#include <gtest/gtest.h>

#include "harness/terminal_screen.h"

namespace
{

// The console tests judge a Windows build by this adapter's reading of wine's painting: the text,
// the title, and whether the title came first. The samples are how wine's console paints.
TEST(TerminalScreen, ReadsTextAndTitleInTheOrderTheyCame)
{
    const harness::Screen first = harness::render("\033]0;T\a\033[?25la\033[?25h\033[K\033[1C"
                                                  "b\r\r\nxyz\033[2D\033[K!\r\n");
    EXPECT_EQ(first.titles, std::vector<std::string>{"T"});
    EXPECT_TRUE(first.title_before_text);
    EXPECT_EQ(first.lines, (std::vector<std::string>{"a b", "x!"}));

    const harness::Screen late = harness::render("text\r\n\033]2;late\033\\");
    EXPECT_EQ(late.titles, std::vector<std::string>{"late"});
    EXPECT_FALSE(late.title_before_text);
    EXPECT_EQ(late.lines, std::vector<std::string>{"text"});
}

} // namespace
