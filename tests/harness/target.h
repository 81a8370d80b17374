#ifndef GRADE_REPORT_TESTS_TARGET_H
#define GRADE_REPORT_TESTS_TARGET_H

#include <string>
#include <vector>

#include "child_process.h"

namespace harness
{

// The build under test, as the test runner's command line gives it:
//   --program=PATH      the program
//   --grade=CODE        the character code of the grade it was built with
//   --title-hex=HEX     the console title it was built with, each byte as two hexadecimal digits
//                       (so that no quoting on the way can change it)
//   --grade-copies=DIR  where the copies built with other grades are (grade_report_<code>), and
//                       the one built with the longest title (grade_report_longest_title) and,
//                       for this machine's build, the one that reads its grade on standard input
//                       (grade_report_any_grade); only the tests of those need it
//   --launcher=WORD     a word to put before the program (repeatable), such as an emulator
//   --windows           the programs are Windows builds: CR LF line ends, .exe names
struct Target {
    std::string program;
    char grade = '\0';
    std::string title;
    std::string grade_copies;
    std::vector<std::string> launcher;
    bool windows = false;

    std::string grade_copy(int grade_code) const;
    std::string longest_title_copy() const;
    std::string any_grade_copy() const;
    // The command that runs <path> with <args>, through the launcher.
    std::vector<std::string> command(const std::string &path,
                                     const std::vector<std::string> &args = {}) const;
    // <lines>, each ended as the target's text output ends a line.
    std::string text(const std::vector<std::string> &lines) const;
};

const Target &target();

// Takes the options above out of argv; false, with a message, when one is missing or wrong.
bool configure_target(int argc, char **argv);

} // namespace harness

#endif
