#include <string>
#include <vector>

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

// A title split between writes, as a pseudo-terminal may hand it over, is still one title; and
// a title that has not ended is none yet.
TEST(TerminalScreen, JoinsATitleThatArrivesInPieces)
{
    const harness::Screen split = harness::render(
        std::vector<std::string>{"\033]0;My gr", "ades of", " the year\aYou passed\r\n"});
    EXPECT_EQ(split.titles, std::vector<std::string>{"My grades of the year"});
    EXPECT_TRUE(split.title_before_text);
    EXPECT_EQ(split.lines, std::vector<std::string>{"You passed"});

    const harness::Screen two =
        harness::render(std::vector<std::string>{"\033]0;fir", "st\a\033]2;", "second\033\\"});
    EXPECT_EQ(two.titles, (std::vector<std::string>{"first", "second"}));

    const harness::Screen unfinished =
        harness::render(std::vector<std::string>{"\033]0;no", "end"});
    EXPECT_TRUE(unfinished.titles.empty());
}

} // namespace
