// Black-box tests: each runs a built grade_report as a child process and checks, byte for byte,
// what it wrote on each stream and how it ended. Every child runs in a session of its own with no
// controlling terminal, unless a test gives it a pseudo-terminal. Built for Windows, the runner
// starts the Windows programs itself and reads their console's title with the console API.
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include "harness/child_process.h"
#include "harness/target.h"
#ifndef _WIN32
#include "harness/terminal_screen.h"
#endif

namespace
{

using harness::ChildOptions;
using harness::ChildResult;
using harness::Input;
using harness::Output;
using harness::target;
using harness::Terminal;

std::string grade_line(char grade)
{
    return std::string("Your grade is ") + grade;
}

std::string default_output()
{
    return target().text({"You passed", grade_line('D')});
}

#ifndef _WIN32
std::string title_sequence()
{
    return "\033]0;" + target().title + "\a";
}
#endif

// The configure step takes titles of up to 4,092 bytes: every console must show all of them.
// The longest title copy has digits 0 to 9 over and over.
std::string longest_title()
{
    std::string title;
    for (int i = 0; i < 4092; ++i) {
        title += static_cast<char>('0' + i % 10);
    }
    return title;
}

std::string temp_path(const std::string &name)
{
    const testing::TestInfo *test = testing::UnitTest::GetInstance()->current_test_info();
#ifdef _WIN32
    const int runner = _getpid();
#else
    const int runner = getpid();
#endif
    return testing::TempDir() + "grade_report_" + test->test_suite_name() + "." + test->name() +
           "." + std::to_string(runner) + "." + name;
}

void expect_clean_exit(const ChildResult &result)
{
    EXPECT_FALSE(result.timed_out) << "the program did not finish";
    EXPECT_TRUE(result.exited) << "killed by signal " << result.signal;
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.err, "");
}

// ---------------------------------------------------------------------------------------------
// The remark table, through copies of the program built with other grades.

struct GradeCase {
    const char *name;
    char grade;
    const char *remark;
};

// Names the case in test listings (CTest shows it in place of the case's index).
void PrintTo(const GradeCase &c, std::ostream *out)
{
    *out << c.name;
}

class GradeTable : public testing::TestWithParam<GradeCase>
{
};

TEST_P(GradeTable, WritesRemarkThenGradeLineAndNothingElse)
{
    const GradeCase &c = GetParam();
    ChildOptions options;
    options.argv = target().command(target().variant(static_cast<unsigned char>(c.grade)));
    const ChildResult result = harness::run_child(options);

    expect_clean_exit(result);
    EXPECT_EQ(result.out, target().text({c.remark, grade_line(c.grade)}));
}

INSTANTIATE_TEST_SUITE_P(
    Grades, GradeTable,
    testing::Values(GradeCase{"A", 'A', "Excellent!"}, GradeCase{"B", 'B', "Well done"},
                    GradeCase{"C", 'C', "Well done"}, GradeCase{"D", 'D', "You passed"},
                    GradeCase{"E", 'E', "Invalid grade"}, GradeCase{"F", 'F', "Better try again"},
                    GradeCase{"lower_d", 'd', "Invalid grade"},
                    GradeCase{"digit_7", '7', "Invalid grade"},
                    GradeCase{"apostrophe", '\'', "Invalid grade"},
                    GradeCase{"double_quote", '"', "Invalid grade"},
                    GradeCase{"backslash", '\\', "Invalid grade"},
                    GradeCase{"space", ' ', "Invalid grade"},
                    GradeCase{"semicolon", ';', "Invalid grade"},
                    // A byte above 127: a negative char where char is signed.
                    GradeCase{"byte_233", '\xE9', "Invalid grade"}));

// ---------------------------------------------------------------------------------------------
// The default program takes no input of any kind.

struct InvocationCase {
    const char *name;
    std::vector<std::string> args;
    Input input;
    const char *input_data;
};

// Names the case in test listings (CTest shows it in place of the case's index).
void PrintTo(const InvocationCase &c, std::ostream *out)
{
    *out << c.name;
}

class Invocation : public testing::TestWithParam<InvocationCase>
{
};

TEST_P(Invocation, ChangesNothing)
{
    const InvocationCase &c = GetParam();
    ChildOptions options;
    options.argv = target().command(target().program, c.args);
    options.input = c.input;
    options.input_data = c.input_data;
    // A program that waited for input would hang on the open pipe: the timeout catches that.
    options.timeout = std::chrono::seconds(20);
    const ChildResult result = harness::run_child(options);

    expect_clean_exit(result);
    EXPECT_EQ(result.out, default_output());
}

INSTANTIATE_TEST_SUITE_P(
    DefaultProgram, Invocation,
    testing::Values(InvocationCase{"no_arguments", {}, Input::null, ""},
                    InvocationCase{
                        "arguments",
                        // Blanks, quotes and backslashes too: on Windows the runner
                        // quotes them into one command line.
                        {"A", "--help", "-", "", "two words", R"(say "hi")", R"(C:\my dir\)"},
                        Input::null,
                        ""},
                    InvocationCase{"input_data", {}, Input::data, "A\nF\n"},
                    InvocationCase{"input_pipe_left_open", {}, Input::open_pipe, ""}));

TEST(Redirection, FileGetsTheSameTwoLines)
{
    ChildOptions options;
    options.argv = target().command(target().program);
    options.output = Output::file;
    options.output_file = temp_path("out.txt");
    const ChildResult result = harness::run_child(options);

    expect_clean_exit(result);
    EXPECT_EQ(harness::read_file(options.output_file), default_output());
    EXPECT_EQ(std::remove(options.output_file.c_str()), 0);
}

// ---------------------------------------------------------------------------------------------
// The console title. On Windows the program runs in the runner's console, which the runner gives
// another title first, and the title is read back with the console API; elsewhere the program
// runs under a pseudo-terminal that is its controlling terminal.

#ifdef _WIN32
TEST(ConsoleTitle, IsTheConfiguredOneAfterTheRun)
{
    ChildOptions options;
    options.argv = target().command(target().program);
    options.terminal = Terminal::pty;
    const ChildResult result = harness::run_child(options);

    expect_clean_exit(result);
    EXPECT_EQ(result.out, default_output());
    EXPECT_EQ(result.console_title, target().title);
}

#else
TEST(ConsoleTitle, ReachesTheTerminalBeforeTheFirstLine)
{
    ChildOptions options;
    options.argv = target().command(target().program);
    options.terminal = Terminal::pty;
    options.output = Output::terminal;
    const ChildResult result = harness::run_child(options);

    expect_clean_exit(result);
    const harness::Screen screen = harness::render(result.terminal);
    EXPECT_EQ(screen.titles, std::vector<std::string>{target().title});
    EXPECT_TRUE(screen.title_before_text) << testing::PrintToString(result.terminal);
    EXPECT_EQ(screen.lines, (std::vector<std::string>{"You passed", grade_line('D')}));
    if (!target().windows) {
        // Nothing else reaches the terminal; it turns each newline into CR LF. (Wine's console
        // repaints with sequences of its own, so there only the screen's text is compared.)
        EXPECT_EQ(result.terminal, title_sequence() + "You passed\r\n" + grade_line('D') + "\r\n");
    }
}

#endif

TEST(ConsoleTitle, LongestTitleArrivesWhole)
{
    ChildOptions options;
    options.argv = target().command(target().longest_title_variant());
    options.terminal = Terminal::pty;
#ifdef _WIN32
    const ChildResult result = harness::run_child(options);
    expect_clean_exit(result);
    EXPECT_EQ(result.console_title, longest_title());
#else
    options.output = Output::terminal;
    const ChildResult result = harness::run_child(options);
    expect_clean_exit(result);
    EXPECT_EQ(harness::render(result.terminal).titles, std::vector<std::string>{longest_title()});
#endif
}

TEST(ConsoleTitle, OutputRedirectedToFileStaysTwoLines)
{
    ChildOptions options;
    options.argv = target().command(target().program);
    options.terminal = Terminal::pty;
    options.output = Output::file;
    options.output_file = temp_path("out.txt");
    const ChildResult result = harness::run_child(options);

    expect_clean_exit(result);
    EXPECT_EQ(harness::read_file(options.output_file), default_output());
#ifdef _WIN32
    EXPECT_EQ(result.console_title, target().title);
#else
    // The terminal layer still sets the title.
    EXPECT_EQ(result.terminal, title_sequence());
#endif
    EXPECT_EQ(std::remove(options.output_file.c_str()), 0);
}

#ifndef _WIN32
// A terminal that cannot show a title would print the sequence: where TERM says so, none is sent.
struct TerminalTypeCase {
    const char *name;
    std::optional<std::string> term;
    bool shows_title;
};

// Names the case in test listings (CTest shows it in place of the case's index).
void PrintTo(const TerminalTypeCase &c, std::ostream *out)
{
    *out << c.name;
}

class TerminalType : public testing::TestWithParam<TerminalTypeCase>
{
};

TEST_P(TerminalType, GetsTheTitleOnlyIfItCanShowOne)
{
    if (target().windows) {
        GTEST_SKIP() << "TERM is read by the POSIX terminal layer only";
    }
    const TerminalTypeCase &c = GetParam();
    ChildOptions options;
    options.argv = target().command(target().program);
    options.terminal = Terminal::pty;
    options.output = Output::terminal;
    options.term = c.term;
    const ChildResult result = harness::run_child(options);

    expect_clean_exit(result);
    const std::string lines = "You passed\r\n" + grade_line('D') + "\r\n";
    EXPECT_EQ(result.terminal, (c.shows_title ? title_sequence() : "") + lines);
}

INSTANTIATE_TEST_SUITE_P(ConsoleTitle, TerminalType,
                         testing::Values(TerminalTypeCase{"xterm", "xterm", true},
                                         TerminalTypeCase{"dumb", "dumb", false},
                                         TerminalTypeCase{"empty", "", false},
                                         TerminalTypeCase{"unset", std::nullopt, false}));
#endif

// ---------------------------------------------------------------------------------------------
// A failed write is reported, never passed off as success.

// One line on standard error naming the program and, where it is given, the C runtime's reason.
void expect_write_error(const ChildResult &result, const char *reason)
{
    EXPECT_FALSE(result.timed_out);
    EXPECT_TRUE(result.exited) << "killed by signal " << result.signal;
    EXPECT_EQ(result.exit_code, 1);
    const std::string prefix = "grade_report: write error: ";
    if (reason != nullptr) {
        EXPECT_EQ(result.err, target().text({prefix + reason}));
    } else {
        const std::string end = target().text({""});
        EXPECT_EQ(result.err.rfind(prefix, 0), 0U) << result.err;
        EXPECT_EQ(result.err.find(end), result.err.size() - end.size()) << result.err;
    }
}

struct WriteErrorCase {
    const char *name;
    Output output;
    bool ignore_sigpipe;
    const char *reason;
    const char *windows_reason; // null: whatever the C runtime makes of the system's error
};

// Names the case in test listings (CTest shows it in place of the case's index).
void PrintTo(const WriteErrorCase &c, std::ostream *out)
{
    *out << c.name;
}

class WriteError : public testing::TestWithParam<WriteErrorCase>
{
};

TEST_P(WriteError, ExitsWithStatusOneAndOneLineOnStandardError)
{
    const WriteErrorCase &c = GetParam();
    ChildOptions options;
    options.argv = target().command(target().program);
    options.output = c.output;
    options.ignore_sigpipe = c.ignore_sigpipe;
    const ChildResult result = harness::run_child(options);

    expect_write_error(result, target().windows ? c.windows_reason : c.reason);
}

const WriteErrorCase write_error_cases[] = {
#ifndef _WIN32 // Windows has no device that is always full
    {"dev_full", Output::dev_full, false, "No space left on device", "No space left on device"},
#endif
    {"closed", Output::closed, false, "Bad file descriptor", "Bad file descriptor"},
    {"broken_pipe_sigpipe_ignored", Output::broken_pipe, true, "Broken pipe", nullptr},
};

// Named by case, not by index, so that a test filter can pick one out on every platform.
INSTANTIATE_TEST_SUITE_P(StandardOutput, WriteError, testing::ValuesIn(write_error_cases),
                         [](const testing::TestParamInfo<WriteErrorCase> &info) {
                             return std::string(info.param.name);
                         });

TEST(BrokenPipe, UnderDefaultSigpipeDispositionFollowsThePlatform)
{
    ChildOptions options;
    options.argv = target().command(target().program);
    options.output = Output::broken_pipe;
    const ChildResult result = harness::run_child(options);

    if (target().windows) {
        // No SIGPIPE on Windows: a broken pipe is a write error like any other.
        expect_write_error(result, nullptr);
    } else {
#ifdef SIGPIPE
        EXPECT_FALSE(result.timed_out);
        EXPECT_FALSE(result.exited);
        EXPECT_EQ(result.signal, SIGPIPE);
        EXPECT_EQ(result.err, "");
#endif
    }
}

} // namespace
