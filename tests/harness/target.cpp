#include "target.h"

#include <iostream>

namespace harness
{
namespace
{

Target configured;

bool take(const std::string &arg, const std::string &name, std::string &value)
{
    const std::string prefix = "--" + name + "=";
    if (arg.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    value = arg.substr(prefix.size());
    return true;
}

} // namespace

std::string Target::variant(int grade_code) const
{
    return variants + "/grade_report_" + std::to_string(grade_code) + (windows ? ".exe" : "");
}

std::string Target::longest_title_variant() const
{
    return variants + "/grade_report_longest_title" + (windows ? ".exe" : "");
}

std::vector<std::string> Target::command(const std::string &path,
                                         const std::vector<std::string> &args) const
{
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
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string word;
        if (take(arg, "program", configured.program) ||
            take(arg, "variants", configured.variants) || take(arg, "title", configured.title)) {
            continue;
        }
        if (take(arg, "launcher", word)) {
            configured.launcher.push_back(word);
        } else if (arg == "--windows") {
            configured.windows = true;
        } else {
            std::cerr << "unknown option: " << arg << '\n';
            return false;
        }
    }
    if (configured.program.empty() || configured.variants.empty()) {
        std::cerr << "usage: " << argv[0]
                  << " --program=PATH --variants=DIR [--title=TEXT] [--launcher=WORD]... "
                     "[--windows] [gtest options]\n";
        return false;
    }
    return true;
}

} // namespace harness
