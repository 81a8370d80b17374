#ifndef GRADE_REPORT_CONSOLE_TITLE_H
#define GRADE_REPORT_CONSOLE_TITLE_H

// SetConsoleTitleA everywhere: Windows has its own; elsewhere the console is the terminal the
// process runs in, and console_title.cpp sets that terminal's title.
#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
// Sends the title to the controlling terminal, never to standard output, so that redirected
// output is untouched. Returns false, having done nothing, when there is no controlling terminal
// or when TERM says that the terminal cannot show a title (unset, empty or "dumb").
bool SetConsoleTitleA(const char *title);
#endif

#endif
