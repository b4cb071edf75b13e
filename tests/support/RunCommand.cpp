/*
 * Runs a shell command through a pipe and reads its output to the end before collecting its
 * status.
 */
#include "tests/support/RunCommand.h"

#include <array>
#include <cstdio>

CommandOutput runCommand(const std::string& command)
{
    CommandOutput out;
    if (FILE* p = popen((command + " 2>&1").c_str(), "r")) {
        std::array<char, 4096> buffer;
        while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), p))
            out.text.append(buffer.data(), n);
        // This is a wait status, not the bare exit code: exit code 1 arrives as 256.
        out.status = pclose(p);
    }
    return out;
}
