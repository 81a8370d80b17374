/*
 * Holds the one description of the build under test and answers what the tests ask of it: paths,
 * command lines and expected text. configure_target fills it from argv, and target() then hands
 * out the same object read-only. Until configure_target has run, as when tests are only listed,
 * target() gives the default values.
 */
#include "target.h"

#include <cstddef>
#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace harness
{
namespace
{

Target configured;

bool take(const std::string &arg, const std::string &name, std::string &value)
{
    // The equals sign is part of the prefix, so "grade" does not match --grade-copies=DIR.
    const std::string prefix = "--" + name + "=";
    if (arg.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    value = arg.substr(prefix.size());
    return true;
}

std::string from_hex(const std::string &hex)
{
    // Checked before any conversion because std::stoi would accept a sign, a blank or a lone
    // digit. "4d79" passes and becomes the two bytes "My"; an empty string gives an empty title.
    if (hex.size() % 2 != 0 ||
        hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        throw std::invalid_argument("not hexadecimal digits in pairs: " + hex);
    }
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    return bytes;
}

} // namespace

std::string Target::grade_copy(int grade_code) const
{
    return grade_copies + "/grade_report_" + std::to_string(grade_code) + (windows ? ".exe" : "");
}

std::string Target::longest_title_copy() const
{
    return grade_copies + "/grade_report_longest_title" + (windows ? ".exe" : "");
}

std::string Target::any_grade_copy() const
{
    return grade_copies + "/grade_report_any_grade" + (windows ? ".exe" : "");
}

std::vector<std::string> Target::command(const std::string &path,
                                         const std::vector<std::string> &args) const
{
    // Launcher words come first, in the order given, and each stays a separate argument.
    std::vector<std::string> words = launcher;
    words.push_back(path);
    words.insert(words.end(), args.begin(), args.end());
    return words;
}

std::string Target::text(const std::vector<std::string> &lines) const
{
    std::string joined;
    for (const std::string &line : lines) {
        joined += line + (windows ? "\r\n" : "\n");
    }
    return joined;
}

const Target &target()
{
    return configured;
}

bool configure_target(int argc, char **argv)
{
    // Flags rather than a look at the values: --grade=0 and an empty --title-hex= are valid, yet
    // equal the defaults.
    bool have_grade = false;
    bool have_title = false;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            std::string value;
            if (take(arg, "program", configured.program) ||
                take(arg, "grade-copies", configured.grade_copies)) {
                continue;
            }
            if (take(arg, "grade", value)) {
                const int code = std::stoi(value);
                if (code < 0 || code > 255) {
                    throw std::invalid_argument("--grade takes a byte's code, not " + value);
                }
                // Where char is signed, codes above 127 become negative: 200 is stored as -56.
                configured.grade = static_cast<char>(code);
                have_grade = true;
            } else if (take(arg, "title-hex", value)) {
                configured.title = from_hex(value);
                have_title = true;
            } else if (take(arg, "launcher", value)) {
                configured.launcher.push_back(value);
            } else if (arg == "--windows") {
                configured.windows = true;
            } else {
                // main lets GoogleTest remove its own options first, so whatever is left over here
                // is an error.
                throw std::invalid_argument("unknown option: " + arg);
            }
        }
    } catch (const std::exception &error) {
        // std::stoi's exceptions for a value without digits or out of range end here too. Options
        // already taken stay in configured.
        std::cerr << error.what() << '\n';
        return false;
    }
    if (configured.program.empty() || !have_grade || !have_title) {
        std::cerr << "usage: " << argv[0]
                  << " --program=PATH --grade=CODE --title-hex=HEX [--grade-copies=DIR] "
                     "[--launcher=WORD]... [--windows] [gtest options]\n";
        return false;
    }
    return true;
}

} // namespace harness
