// grade_report: writes the remark for a grade fixed at build time, then the grade itself.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "console/console_title.h"

// The grade and the console window's title, as the program is built unless the build gives
// others: g++ -DGRADE="'A'" -DCONSOLE_TITLE='"My grades"' ... (the README shows how).
#ifndef GRADE
#define GRADE 'D'
#endif
#ifndef CONSOLE_TITLE
#define CONSOLE_TITLE "https://www.example.com/grade_report"
#endif

int main()
{
    SetConsoleTitleA(CONSOLE_TITLE);
    errno = 0; // a failed title leaves its reason behind; only a write error's reason may show

    const char grade = GRADE;

    switch (grade) {
    case 'A':
        std::cout << "Excellent!" << std::endl;
        break;
    case 'B':
    case 'C':
        std::cout << "Well done" << std::endl;
        break;
    case 'D':
        std::cout << "You passed" << std::endl;
        break;
    case 'F':
        std::cout << "Better try again" << std::endl;
        break;
    default:
        std::cout << "Invalid grade" << std::endl;
        break;
    }
    std::cout << "Your grade is " << grade << std::endl;

    // A stream that failed once stays failed, so one check covers both lines; errno still holds
    // the reason, as nothing has called the system since the failed write.
    if (!std::cout) {
        const int reason = errno;
        // Should standard error fail too, the exit status is all that is left to tell.
        static_cast<void>(std::fprintf(stderr, "grade_report: write error: %s\n",
                                       reason != 0 ? std::strerror(reason) : "unknown error"));
        return 1;
    }
    return 0;
}
