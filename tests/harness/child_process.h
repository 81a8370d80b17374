#ifndef GRADE_REPORT_TESTS_CHILD_PROCESS_H
#define GRADE_REPORT_TESTS_CHILD_PROCESS_H

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace harness
{

enum class Input {
    null,      // /dev/null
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
    none, // a new session with no controlling terminal
    pty,  // a new session whose controlling terminal is a fresh pseudo-terminal
};

struct ChildOptions {
    std::vector<std::string> argv;
    Input input = Input::null;
    std::string input_data;
    Output output = Output::pipe;
    std::string output_file;
    Terminal terminal = Terminal::none;
    bool ignore_sigpipe = false;
    // The child's TERM, or none at all; the rest of its environment is the runner's.
    std::optional<std::string> term = "xterm";
    std::chrono::milliseconds timeout{30000};
};

struct ChildResult {
    bool timed_out = false;
    bool exited = false;
    int exit_code = -1;
    int signal = 0;
    std::string out;      // standard output, with Output::pipe
    std::string err;      // standard error, always a pipe
    std::string terminal; // what the pseudo-terminal's master side read
};

// Runs argv as a child in a session of its own, always with standard error on a pipe, and
// collects everything it writes until it exits (or is killed after the timeout). Programs that
// leave helpers holding a descriptor open (wine's server, say) are not waited for: once the child
// has exited, reading stops when its descriptors have been quiet for a short while.
ChildResult run_child(const ChildOptions &options);

// Reads a whole file; fails the calling test if it cannot.
std::string read_file(const std::string &path);

} // namespace harness

#endif
