// Black-box tests: each runs a built grade_report as a child process and checks, byte for byte,
// what it wrote on each stream and how it ended. Every child runs without a console unless a test
// gives it one whose titles the runner reads.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <signal.h> // SIGPIPE is POSIX's, not C++'s: <csignal> need not define it
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "case_table.h"
#include "harness/child_process.h"
#include "harness/target.h"

namespace
{

using harness::capabilities;
using harness::ChildOptions;
using harness::ChildResult;
using harness::Console;
using harness::Input;
using harness::Output;
using harness::target;

std::string grade_line(char grade)
{
    return std::string("Your grade is ") + grade;
}

std::string remark_for(char grade);

// What the program under test writes: the remark for the grade it was built with, then the
// grade line.
std::vector<std::string> program_lines()
{
    return {remark_for(target().grade), grade_line(target().grade)};
}

std::string program_output()
{
    return target().text(program_lines());
}

// What a terminal gets to set its title (xterm's sequence): the POSIX console layer sends it.
std::string title_sequence(const std::string &title)
{
    return "\033]0;" + title + "\a";
}

// The configure step takes titles of up to 4,092 bytes: every console must show all of them.
// The longest title copy has digits 0 to 9 over and over.
std::string longest_title()
{
    std::string title;
    for (int i = 0; i < 4092; ++i) {
        title += static_cast<char>('0' + (i % 10));
    }
    return title;
}

// A file of this test's own, also apart from the same test run against another build.
std::string temp_path(const std::string &name)
{
    const testing::TestInfo *test = testing::UnitTest::GetInstance()->current_test_info();
    // The same program runs under several launchers (qemu on one CPU and on another) at once.
    std::string command;
    for (const std::string &word : target().command(target().program, {})) {
        command += word;
        command += '\n';
    }
    std::string file = std::string("grade_report_") + test->test_suite_name() + "." + test->name() +
                       "." + std::to_string(std::hash<std::string>{}(command)) + "." + name;
    std::replace(file.begin(), file.end(), '/', '_'); // a table's case: Prefix/Table.Test/case
    return testing::TempDir() + file;
}

// Options that run <program> with <args>, through the target's launcher.
ChildOptions options_for(const std::string &program, const std::vector<std::string> &args = {})
{
    ChildOptions options;
    options.argv = target().command(program, args);
    return options;
}

void expect_clean_exit(const ChildResult &result)
{
    EXPECT_FALSE(result.timed_out) << "the program did not finish";
    EXPECT_TRUE(result.exited) << "killed by signal " << result.signal;
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.err, "");
}

// ---------------------------------------------------------------------------------------------
// The remark table, remarks.def, through copies of the program built with other grades.

struct Remark {
    char grade;
    const char *remark;
};

const Remark remarks[] = {
#define GRADE_REMARK(grade, remark) {#grade[0], remark},
#define OTHER_GRADES(remark)
#include "remarks.def"
#undef GRADE_REMARK
#undef OTHER_GRADES
};

const char *const other_grades_remark =
#define GRADE_REMARK(grade, remark)
#define OTHER_GRADES(remark) remark
#include "remarks.def"
#undef GRADE_REMARK
#undef OTHER_GRADES
    ;

std::string remark_for(char grade)
{
    for (const Remark &r : remarks) {
        if (r.grade == grade) {
            return r.remark;
        }
    }
    return other_grades_remark;
}

struct GradeCase {
    const char *name;
    int code;
};

const GradeCase grade_cases[] = {
#define GRADE_CASE(name, code) {#name, code},
#include "grade_cases.def"
#undef GRADE_CASE
};

using GradeTable = CaseTable<GradeCase>;

TEST_P(GradeTable, WritesRemarkThenGradeLineAndNothingElse)
{
    const GradeCase &c = GetParam();
    const ChildOptions options = options_for(target().grade_copy(c.code));
    const ChildResult result = harness::run_child(options);

    expect_clean_exit(result);
    const char grade = static_cast<char>(c.code);
    EXPECT_EQ(result.out, target().text({remark_for(grade), grade_line(grade)}));
}

INSTANTIATE_TEST_SUITE_P(Grades, GradeTable, testing::ValuesIn(grade_cases), case_name<GradeCase>);

// Every byte that the build takes as a grade (all but a line feed and a carriage return), through
// the copy that reads its grade on standard input: so a grade in the program's switch and not in
// the table, or in the table and not in the switch, cannot pass.
TEST(EveryGrade, WritesTheTablesRemark)
{
    for (int code = 0; code < 256; ++code) {
        if (code == '\n' || code == '\r') {
            continue;
        }
        const char grade = static_cast<char>(code);
        harness::forget_commands(); // a failure shows the one run of its byte
        ChildOptions options = options_for(target().any_grade_copy());
        options.input = Input::data;
        options.input_data = std::string(1, grade);
        const ChildResult result = harness::run_child(options);

        SCOPED_TRACE("grade of character code " + std::to_string(code));
        expect_clean_exit(result);
        EXPECT_EQ(result.out, target().text({remark_for(grade), grade_line(grade)}));
    }
}

// ---------------------------------------------------------------------------------------------
// The default program takes no input of any kind.

struct InvocationCase {
    const char *name;
    std::vector<std::string> args;
    Input input;
    const char *input_data;
};

using Invocation = CaseTable<InvocationCase>;

TEST_P(Invocation, ChangesNothing)
{
    const InvocationCase &c = GetParam();
    ChildOptions options = options_for(target().program, c.args);
    options.input = c.input;
    options.input_data = c.input_data;
    // A program that waited for input would hang on the open pipe: the timeout catches that.
    options.timeout = std::chrono::seconds(20);
    const ChildResult result = harness::run_child(options);

    expect_clean_exit(result);
    EXPECT_EQ(result.out, program_output());
}

// A function, so that nothing of the table is made before main.
std::vector<InvocationCase> invocation_cases()
{
    return {
        {"no_arguments", {}, Input::null, ""},
        // Blanks, quotes and backslashes too: for a Windows program they are quoted into one
        // command line.
        {"arguments",
         {"A", "--help", "-", "", "two words", R"(say "hi")", R"(C:\my dir\)"},
         Input::null,
         ""},
        {"input_data", {}, Input::data, "A\nF\n"},
        {"input_pipe_left_open", {}, Input::open_pipe, ""},
    };
}

INSTANTIATE_TEST_SUITE_P(DefaultProgram, Invocation, testing::ValuesIn(invocation_cases()),
                         case_name<InvocationCase>);

TEST(Redirection, FileGetsTheSameTwoLines)
{
    ChildOptions options = options_for(target().program);
    options.output = Output::file;
    options.output_file = temp_path("out.txt");
    const ChildResult result = harness::run_child(options);

    expect_clean_exit(result);
    EXPECT_EQ(harness::read_file(options.output_file), program_output());
    EXPECT_EQ(std::remove(options.output_file.c_str()), 0);
}

// ---------------------------------------------------------------------------------------------
// The console title.

// Wherever the output goes, the console gets the title and nothing else.
struct TitleCase {
    const char *name;
    Output output;
};

using TitleWithOutput = CaseTable<TitleCase>;

TEST_P(TitleWithOutput, ReachesTheConsoleAndTheOutputStaysTwoLines)
{
    ChildOptions options = options_for(target().program);
    options.console = Console::observed;
    options.output = GetParam().output;
    options.output_file = temp_path("out.txt");
    const ChildResult result = harness::run_child(options);

    expect_clean_exit(result);
    if (options.output == Output::file) {
        EXPECT_EQ(harness::read_file(options.output_file), program_output());
        EXPECT_EQ(std::remove(options.output_file.c_str()), 0);
    } else {
        EXPECT_EQ(result.out, program_output());
    }
    EXPECT_EQ(result.titles, std::vector<std::string>{target().title});
    if (capabilities().console_bytes && !target().windows) {
        EXPECT_EQ(result.console, title_sequence(target().title));
    }
}

const TitleCase title_cases[] = {{"pipe", Output::pipe}, {"file", Output::file}};

INSTANTIATE_TEST_SUITE_P(ConsoleTitle, TitleWithOutput, testing::ValuesIn(title_cases),
                         case_name<TitleCase>);

// With the output on the console too, the title comes before the first line. Only a runner that
// reads the console's bytes can tell.
TEST(ConsoleTitle, ReachesTheTerminalBeforeTheFirstLine)
{
    ChildOptions options = options_for(target().program);
    options.console = Console::observed;
    options.output = Output::console;
    const ChildResult result = harness::run_child(options);

    expect_clean_exit(result);
    EXPECT_EQ(result.titles, std::vector<std::string>{target().title});
    EXPECT_TRUE(result.title_before_text) << testing::PrintToString(result.console);
    // The screen as a terminal shows the two lines (the grade itself may be a byte that it shows
    // otherwise, or a blank that ends the line).
    ASSERT_EQ(result.console_lines.size(), 2U) << testing::PrintToString(result.console_lines);
    EXPECT_EQ(result.console_lines.front(), remark_for(target().grade));
    EXPECT_EQ(result.console_lines.back().rfind("Your grade is", 0), 0U);
    if (!target().windows) {
        // Nothing else reaches the terminal; it turns each newline into CR LF. (Wine's console
        // repaints with sequences of its own, so there only the screen's text is compared.)
        std::string lines;
        for (const std::string &line : program_lines()) {
            lines += line + "\r\n";
        }
        EXPECT_EQ(result.console, title_sequence(target().title) + lines);
    }
}

TEST(ConsoleTitle, LongestTitleArrivesWhole)
{
    ChildOptions options = options_for(target().longest_title_copy());
    options.console = Console::observed;
    const ChildResult result = harness::run_child(options);

    expect_clean_exit(result);
    EXPECT_EQ(result.titles, std::vector<std::string>{longest_title()});
}

// A terminal that cannot show a title would print the sequence: where TERM says so, the POSIX
// program sends none. A Windows console always shows it, and the Windows program reads no TERM.
struct TerminalTypeCase {
    const char *name;
    std::optional<std::string> term;
    bool shows_title;
};

using TerminalType = CaseTable<TerminalTypeCase>;

TEST_P(TerminalType, GetsTheTitleOnlyIfItCanShowOne)
{
    const TerminalTypeCase &c = GetParam();
    ChildOptions options = options_for(target().program);
    options.console = Console::observed;
    options.term = c.term;
    const ChildResult result = harness::run_child(options);

    expect_clean_exit(result);
    EXPECT_EQ(result.out, program_output());
    const bool shown = c.shows_title || target().windows;
    EXPECT_EQ(result.titles,
              shown ? std::vector<std::string>{target().title} : std::vector<std::string>{});
    if (capabilities().console_bytes && !target().windows) {
        EXPECT_EQ(result.console, shown ? title_sequence(target().title) : "");
    }
}

std::vector<TerminalTypeCase> terminal_type_cases()
{
    return {
        {"xterm", "xterm", true},
        {"dumb", "dumb", false},
        {"empty", "", false},
        {"unset", std::nullopt, false},
    };
}

INSTANTIATE_TEST_SUITE_P(ConsoleTitle, TerminalType, testing::ValuesIn(terminal_type_cases()),
                         case_name<TerminalTypeCase>);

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

using WriteError = CaseTable<WriteErrorCase>;

TEST_P(WriteError, ExitsWithStatusOneAndOneLineOnStandardError)
{
    const WriteErrorCase &c = GetParam();
    ChildOptions options = options_for(target().program);
    options.output = c.output;
    options.ignore_sigpipe = c.ignore_sigpipe;
    // A file with room for the first line alone: the write that fails is the second line's.
    const std::string first_line = target().text({remark_for(target().grade)});
    options.output_file = temp_path("out.txt");
    options.output_limit = first_line.size();
    const ChildResult result = harness::run_child(options);

    expect_write_error(result, target().windows ? c.windows_reason : c.reason);
    if (c.output == Output::limited_file) {
        EXPECT_EQ(harness::read_file(options.output_file), first_line);
        EXPECT_EQ(std::remove(options.output_file.c_str()), 0);
    }
}

const WriteErrorCase write_error_cases[] = {
    {"dev_full", Output::always_full, false, "No space left on device", "No space left on device"},
    {"closed", Output::closed, false, "Bad file descriptor", "Bad file descriptor"},
    {"broken_pipe_sigpipe_ignored", Output::broken_pipe, true, "Broken pipe", nullptr},
    // Wine's C runtime gives EINVAL for the write that crosses the limit.
    {"second_line_file_too_large", Output::limited_file, false, "File too large",
     "Invalid argument"},
};

INSTANTIATE_TEST_SUITE_P(StandardOutput, WriteError, testing::ValuesIn(write_error_cases),
                         case_name<WriteErrorCase>);

TEST(BrokenPipe, UnderDefaultSigpipeDispositionFollowsThePlatform)
{
    ChildOptions options = options_for(target().program);
    options.output = Output::broken_pipe;
    const ChildResult result = harness::run_child(options);

    if (target().windows) {
        // No SIGPIPE on Windows: a broken pipe is a write error like any other.
        expect_write_error(result, nullptr);
    } else {
#ifdef SIGPIPE // a Windows runner has no such signal to compare with
        EXPECT_FALSE(result.timed_out);
        EXPECT_FALSE(result.exited);
        EXPECT_EQ(result.signal, SIGPIPE);
        EXPECT_EQ(result.err, "");
#endif
    }
}

} // namespace
