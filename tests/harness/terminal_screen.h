#ifndef GRADE_REPORT_TESTS_TERMINAL_SCREEN_H
#define GRADE_REPORT_TESTS_TERMINAL_SCREEN_H

#include <string>
#include <vector>

namespace harness
{

// What a terminal shows after receiving some bytes, read through libvterm: a console host (wine's)
// paints text with cursor moves and erasures instead of writing it out plainly.
struct Screen {
    std::vector<std::string> lines;  // trailing blanks and empty last lines dropped
    std::vector<std::string> titles; // every window title set, in order
    bool title_before_text = false;  // the first title came while the screen was still blank
};

Screen render(const std::string &bytes);
// The same bytes, as a terminal gets them in several writes: a title may be split between two.
Screen render(const std::vector<std::string> &writes);

} // namespace harness

#endif
