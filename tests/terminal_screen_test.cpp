#include <gtest/gtest.h>

#include "harness/terminal_screen.h"

namespace
{

// The screen model must read text the way a terminal shows it, or the console tests would judge
// a Windows build by the wrong text. The sample is how wine's console paints "a b" and a new line.
TEST(TerminalScreen, ReadsTextPaintedWithCursorMovesAndErasures)
{
    const std::string painted = "\033]0;T\a\033[?25la\033[?25h\033[?25l\033[K\033[1C\033[?25h"
                                "\033[?25lb\033[?25h\r\r\nxyz\033[2D\033[K!\r\n";
    const harness::Screen screen = harness::render(painted);

    EXPECT_EQ(screen.titles, std::vector<std::string>{"T"});
    EXPECT_TRUE(screen.title_before_text);
    EXPECT_EQ(screen.lines, (std::vector<std::string>{"a b", "x!"}));
}

TEST(TerminalScreen, NoticesTitleAfterText)
{
    const harness::Screen screen = harness::render("text\033]2;late\033\\");

    EXPECT_EQ(screen.titles, std::vector<std::string>{"late"});
    EXPECT_FALSE(screen.title_before_text);
    EXPECT_EQ(screen.lines, std::vector<std::string>{"text"});
}

} // namespace
