#pragma once
// Runs an outside program for a test (libwmf's, poppler's and LibreOffice's tools).
#include <string>

struct CommandOutput {
    int status = -1;
    std::string text;  // standard output and standard error together
};

CommandOutput runCommand(const std::string& command);
