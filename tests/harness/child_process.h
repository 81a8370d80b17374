#ifndef GRADE_REPORT_TESTS_CHILD_PROCESS_H
#define GRADE_REPORT_TESTS_CHILD_PROCESS_H

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace harness
{

// Where the runner is a Windows program (child_process_windows.cpp) there is no dev_full and no
// terminal output, and a "pseudo-terminal" is the runner's own console, whose title the child may
// set. Elsewhere it is child_process.cpp.

enum class Input {
    null,      // /dev/null (NUL on Windows)
    data,      // a pipe holding ChildOptions::input_data, then closed
    open_pipe, // a pipe that nobody writes to or closes while the child runs
};

enum class Output {
    pipe,        // captured into ChildResult::out
    terminal,    // the pseudo-terminal (needs Terminal::pty)
    file,        // ChildOptions::output_file, created or truncated
    dev_full,    // /dev/full: every write fails with ENOSPC
    closed,      // descriptor 1 not open at all
    broken_pipe, // a pipe whose read end is already closed
};

enum class Terminal {
    none, // a new session with no controlling terminal (on Windows: no console)
    pty,  // a new session whose controlling terminal is a fresh pseudo-terminal (on Windows: the
          // runner's console, its title set to something else first)
};

struct ChildOptions {
    std::vector<std::string> argv;
    Input input = Input::null;
    std::string input_data;
    Output output = Output::pipe;
    std::string output_file;
    Terminal terminal = Terminal::none;
    bool ignore_sigpipe = false; // POSIX only
    // The child's TERM, or none at all; the rest of its environment is the runner's. POSIX only.
    std::optional<std::string> term = "xterm";
    std::chrono::milliseconds timeout{30000};
};

struct ChildResult {
    bool timed_out = false;
    bool exited = false;
    int exit_code = -1;
    int signal = 0;
    std::string out;           // standard output, with Output::pipe
    std::string err;           // standard error, always a pipe
    std::string terminal;      // what the pseudo-terminal's master side read
    std::string console_title; // Windows, with Terminal::pty: the console's title after the run
};

// Runs argv as a child in a session of its own, always with standard error on a pipe, and
// collects everything it writes until it exits (or is killed after the timeout). Programs that
// leave helpers holding a descriptor open (wine's server, say) are not waited for: once the child
// has exited, reading stops when its descriptors have been quiet for a short while. On Windows,
// argv is joined into one command line that the C runtime splits back into argv.
ChildResult run_child(const ChildOptions &options);

// Reads a whole file; fails the calling test if it cannot.
std::string read_file(const std::string &path);

} // namespace harness

#endif
