#include "command_line.h"

#include <cstddef>
#include <string>
#include <vector>

namespace harness
{

std::string windows_command_line(const std::vector<std::string> &argv)
{
    std::string line;
    for (const std::string &word : argv) {
        if (!line.empty()) {
            line += ' ';
        }
        const bool quoted = word.empty() || word.find_first_of(" \t") != std::string::npos;
        if (quoted) {
            line += '"';
        }
        std::size_t backslashes = 0;
        for (const char c : word) {
            if (c == '\\') {
                ++backslashes;
                continue;
            }
            // Backslashes before a quote escape each other; before anything else they are
            // literal.
            line.append(c == '"' ? (2 * backslashes) + 1 : backslashes, '\\');
            backslashes = 0;
            line += c;
        }
        // Before the closing quote they would escape it.
        line.append(quoted ? 2 * backslashes : backslashes, '\\');
        if (quoted) {
            line += '"';
        }
    }
    return line;
}

} // namespace harness
