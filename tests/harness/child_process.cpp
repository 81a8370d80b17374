// What running a child takes on every platform: the options checked, and its standard streams
// made as they ask. child_process_posix.cpp and child_process_windows.cpp start it and collect.
#include "child_process.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "child_process_platform.h"

namespace harness
{
namespace
{

// The list is built on first use and handed out by reference, so run_child, commands_run and
// forget_commands all work on the same one.
std::vector<std::string> &recent_commands()
{
    static std::vector<std::string> commands;
    return commands;
}

// Throws before any stream is opened, so refused options leave no file created or truncated.
void check(const ChildOptions &options)
{
    if (options.argv.empty()) {
        throw std::invalid_argument("run_child needs a command");
    }
    if (options.output == Output::console && options.console != Console::observed) {
        throw std::invalid_argument("Output::console needs Console::observed");
    }
    const Capabilities &can = capabilities();
    const char *unavailable = nullptr;
    if (options.output == Output::always_full && !can.always_full_output) {
        unavailable = "Output::always_full (there is no device that is always full)";
    } else if (options.output == Output::limited_file && !can.limited_file_output) {
        unavailable = "Output::limited_file (a process's files cannot be limited in size)";
    } else if (options.output == Output::console && !can.console_bytes) {
        unavailable = "Output::console (the runner cannot read what reaches the console)";
    }
    // The first two checks throw at once; these share one message, which names the option and the
    // runner's platform.
    if (unavailable != nullptr) {
        throw std::invalid_argument(std::string(unavailable) + " is not available where the " +
                                    "runner is a " + can.platform + " program");
    }
}

void plumb_input(const ChildOptions &options, platform::Plumbing &plumbing)
{
    switch (options.input) {
    case Input::null:
        // A program started in a console reads from it.
        if (options.console == Console::observed) {
            // child_in stays closed here; the flag is what tells this apart from a child with no
            // input at all.
            plumbing.in_from_console = true;
        } else {
            plumbing.child_in = platform::open_null_input();
        }
        break;
    case Input::data:
    // Both cases get the same pipe. The child sees no end of input while input_writer is open, so
    // when it closes is what separates them, and that is left to start_and_collect.
    case Input::open_pipe: {
        platform::Pipe in = platform::make_pipe();
        plumbing.child_in = std::move(in.read_end);
        plumbing.input_writer = std::move(in.write_end);
        break;
    }
    }
}

void plumb_output(const ChildOptions &options, platform::Plumbing &plumbing)
{
    switch (options.output) {
    case Output::pipe: {
        platform::Pipe out = platform::make_pipe();
        plumbing.out_reader = std::move(out.read_end);
        plumbing.child_out = std::move(out.write_end);
        break;
    }
    case Output::console:
        plumbing.out_to_console = true;
        break;
    case Output::file:
    // Opened like a plain file: output_limit is not applied here but travels on in the options.
    case Output::limited_file:
        plumbing.child_out = platform::open_output_file(options.output_file);
        break;
    case Output::always_full:
        plumbing.child_out = platform::open_always_full();
        break;
    // With child_out closed and out_to_console false, the child gets no standard output.
    case Output::closed:
        break;
    // A member of a temporary is an rvalue, so the write end is moved out, not copied.
    case Output::broken_pipe:
        // The read end closes as this goes out of scope.
        plumbing.child_out = platform::make_pipe().write_end;
        break;
    }
    platform::Pipe err = platform::make_pipe();
    plumbing.err_reader = std::move(err.read_end);
    plumbing.child_err = std::move(err.write_end);
}

} // namespace

// The command is recorded after the check but before any stream is made: refused options never
// enter the list, while a run that fails later is still in it. The plumbing is local, so streams
// still open close on return or throw.
ChildResult run_child(const ChildOptions &options)
{
    check(options);
    recent_commands().push_back(command_text(options.argv));
    platform::Plumbing plumbing;
    plumb_input(options, plumbing);
    plumb_output(options, plumbing);
    return platform::start_and_collect(options, plumbing);
}

// Every word adds at least one character, even an empty one, so text is empty only before the
// first word and no separator is lost. For example, the words a, it's and an empty one give a
// 'it'\''s' ''.
std::string command_text(const std::vector<std::string> &argv)
{
    std::string text;
    for (const std::string &word : argv) {
        if (!text.empty()) {
            text += ' ';
        }
        // An empty word must be quoted, or it would vanish from the command.
        if (!word.empty() && word.find_first_not_of("abcdefghijklmnopqrstuvwxyz"
                                                    "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                                                    "+-./:=@_,%") == std::string::npos) {
            text += word;
            continue;
        }
        // In single quotes everything is literal but a single quote, which ends them: '\''.
        text += '\'';
        for (const char c : word) {
            text += c == '\'' ? std::string("'\\''") : std::string(1, c);
        }
        text += '\'';
    }
    return text;
}

// The reference is to the live list: later runs add to it and forget_commands empties it, so copy
// what must last.
const std::vector<std::string> &commands_run()
{
    return recent_commands();
}

void forget_commands()
{
    recent_commands().clear();
}

} // namespace harness
