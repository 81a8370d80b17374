/*
 * Reads a whole file byte for byte; one that cannot be opened fails the current test and yields an
 * empty string.
 */
#include "child_process.h"

#include <fstream>
#include <ios>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace harness
{

std::string read_file(const std::string &path)
{
    const std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file.good()) << "cannot open " << path;
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

} // namespace harness
