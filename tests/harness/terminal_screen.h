#ifndef GRADE_REPORT_TESTS_TERMINAL_SCREEN_H
#define GRADE_REPORT_TESTS_TERMINAL_SCREEN_H

#include <string>
#include <vector>

namespace harness
{

// What a terminal shows after receiving some bytes: enough of a VT100 to read text that a
// console host paints with cursor moves and erasures instead of writing it out plainly.
struct Screen {
    std::vector<std::string> lines;  // trailing blanks and empty last lines dropped
    std::vector<std::string> titles; // every title set with ESC ] 0|2 ; text (BEL | ESC \)
    bool title_before_text = false;  // the first title came before the first visible character
};

Screen render(const std::string &bytes);

} // namespace harness

#endif
