#include "console_title.h"

#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

bool SetConsoleTitleA(const char *title)
{
    // A terminal that cannot show a title would print the sequence in front of the first line.
    // TERM unset, empty or "dumb" says so, by the convention that other tools follow too.
    const char *term = std::getenv("TERM");
    if (term == nullptr || *term == '\0' || std::strcmp(term, "dumb") == 0) {
        return false;
    }

    // O_NOCTTY: a process without a controlling terminal must not acquire one here.
    const int terminal = open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (terminal < 0) {
        return false;
    }

    // xterm's "set icon name and window title": ESC ] 0 ; text BEL, sent in one write.
    char introducer[] = "\033]0;";
    char terminator[] = "\a";
    iovec parts[] = {
        {introducer, sizeof introducer - 1},
        {const_cast<char *>(title), std::strlen(title)},
        {terminator, sizeof terminator - 1},
    };
    const ssize_t expected =
        static_cast<ssize_t>(parts[0].iov_len + parts[1].iov_len + parts[2].iov_len);
    const bool written = writev(terminal, parts, 3) == expected;

    close(terminal);
    return written;
}
