#ifndef GRADE_REPORT_TESTS_CHILD_PROCESS_H
#define GRADE_REPORT_TESTS_CHILD_PROCESS_H

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace harness
{

// Runs a program as a child process, with its standard streams where a test wants them, and
// collects what it did. One interface: child_process.cpp holds what does not depend on the
// platform, child_process_posix.cpp and child_process_windows.cpp the rest.

enum class Input {
    null,      // the null device
    data,      // a pipe holding ChildOptions::input_data, then closed
    open_pipe, // a pipe that nobody writes to or closes while the child runs
};

enum class Output {
    pipe,    // captured into ChildResult::out
    console, // the child's console (needs Console::observed)
    file,    // ChildOptions::output_file, created or truncated
    // ChildOptions::output_file, created or truncated, which takes ChildOptions::output_limit
    // bytes: a write beyond them fails as too large (a file-size limit, SIGXFSZ ignored)
    limited_file,
    always_full, // a device on which every write fails for want of space (Linux's /dev/full)
    closed,      // no standard output at all
    broken_pipe, // a pipe whose read end is already closed
};

enum class Console {
    // No console: a session without a controlling terminal (POSIX), a detached process (Windows).
    none,
    // A console whose titles the runner reads: a fresh pseudo-terminal as the controlling
    // terminal (POSIX), or the runner's own console, given another title first (Windows).
    observed,
};

struct ChildOptions {
    std::vector<std::string> argv;
    Input input = Input::null;
    std::string input_data;
    Output output = Output::pipe;
    std::string output_file;
    std::size_t output_limit = 0; // Output::limited_file
    Console console = Console::none;
    // SIGPIPE ignored rather than at its default. Where there is no SIGPIPE (Windows), a broken
    // pipe is always a write error, as if it were ignored.
    bool ignore_sigpipe = false;
    // The child's TERM, or none at all; the rest of its environment is the runner's. A fixed
    // default, so that what reaches a console does not depend on the runner's own TERM.
    std::optional<std::string> term = "xterm";
    std::chrono::milliseconds timeout{30000};
};

struct ChildResult {
    bool timed_out = false;
    bool exited = false;
    int exit_code = -1;
    int signal = 0;
    std::string out; // standard output, with Output::pipe
    std::string err; // standard error, always a pipe
    // With Console::observed: every title the child gave its console, in order (where only the
    // console's last title can be read, that one).
    std::vector<std::string> titles;
    // With Console::observed, where capabilities().console_bytes: every byte that reached the
    // console, and (with Output::console) its text afterwards, one string a line, as a terminal
    // shows it, with whether the first title came while it showed no text yet.
    std::string console;
    std::vector<std::string> console_lines;
    bool title_before_text = false;
};

// What the runner's platform can do beyond the rest; what it cannot is refused with a message.
struct Capabilities {
    const char *platform;
    bool always_full_output;  // Output::always_full
    bool limited_file_output; // Output::limited_file
    bool console_bytes;       // Output::console, ChildResult::console
};
const Capabilities &capabilities();

// Runs argv (through PATH, as a shell would) and collects everything it writes until it exits,
// or is killed after the timeout. Helpers that a program leaves behind holding its streams (wine's
// server, say) are not waited for: once the child has exited, reading stops when its streams have
// been quiet for a short while. Throws std::invalid_argument for options the platform cannot
// honour, std::runtime_error when the system fails.
ChildResult run_child(const ChildOptions &options);

// The command as a shell would take it, launcher included: for messages.
std::string command_text(const std::vector<std::string> &argv);

// The commands that run_child ran since forget_commands(), as command_text gives them: what a
// failing test says it ran.
const std::vector<std::string> &commands_run();
void forget_commands();

// Reads a whole file; fails the calling test if it cannot.
std::string read_file(const std::string &path);

} // namespace harness

#endif
