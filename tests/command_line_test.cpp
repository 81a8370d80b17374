// How the harness quotes a Windows command line. Where the runner is a Windows program, the system
// splits each line again (CommandLineToArgvW, which follows the C runtime's rules for these
// cases), so the table is checked against Windows itself too.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "case_table.h"
#include "harness/command_line.h"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <shellapi.h>
#endif

namespace
{

struct QuotingCase {
    const char *name;
    std::vector<std::string> argv;
    const char *line;
};

using CommandLine = CaseTable<QuotingCase>;

TEST_P(CommandLine, QuotesSoThatTheCRuntimeSplitsItBack)
{
    const QuotingCase &c = GetParam();
    EXPECT_EQ(harness::windows_command_line(c.argv), c.line);
#ifdef _WIN32
    // "p" stands first: the system reads the program's name by other rules.
    const std::string line = "p " + harness::windows_command_line(c.argv);
    const std::wstring wide(line.begin(), line.end()); // ASCII only
    int count = 0;
    LPWSTR *words = CommandLineToArgvW(wide.c_str(), &count);
    ASSERT_NE(words, nullptr);
    std::vector<std::string> split;
    for (int i = 1; i < count; ++i) {
        const std::wstring word = words[i];
        split.emplace_back(word.begin(), word.end());
    }
    LocalFree(static_cast<HLOCAL>(words)); // the array and its strings are one block
    EXPECT_EQ(split, c.argv);
#endif
}

// A function, so that nothing of the table is made before main.
std::vector<QuotingCase> quoting_cases()
{
    return {
        {"plain", {"a", "--help", "-"}, R"(a --help -)"},
        {"empty", {"", "x"}, R"("" x)"},
        {"blank_and_tab", {"two words", "a\tb"}, "\"two words\" \"a\tb\""},
        {"quote", {R"(say "hi")"}, R"("say \"hi\"")"},
        {"backslashes_alone", {R"(C:\dir\file)"}, R"(C:\dir\file)"},
        {"backslash_before_quote", {R"(a\"b)"}, R"(a\\\"b)"},
        {"trailing_backslash_quoted", {R"(C:\my dir\)"}, R"("C:\my dir\\")"},
        {"trailing_backslash_plain", {R"(C:\dir\)"}, R"(C:\dir\)"},
    };
}

INSTANTIATE_TEST_SUITE_P(Quoting, CommandLine, testing::ValuesIn(quoting_cases()),
                         case_name<QuotingCase>);

} // namespace
