#ifndef GRADE_REPORT_TESTS_COMMAND_LINE_H
#define GRADE_REPORT_TESTS_COMMAND_LINE_H

#include <string>
#include <vector>

namespace harness
{

// A Windows program gets one command line, not a list of words: its C runtime splits it again.
// This joins <argv> so that the Microsoft C runtime's rules give back exactly <argv>: a word with
// a blank or a tab, or an empty one, goes in double quotes; a double quote is escaped with a
// backslash; backslashes are doubled where a double quote follows them, and only there.
std::string windows_command_line(const std::vector<std::string> &argv);

} // namespace harness

#endif
