#pragma once
// Folders a process removes when it exits.
#include <string>

// Removes the folder with its contents when the process exits: the child of
// a death test that runs the test afresh ends in exit(), which leaves its
// own folders in place.
void removeAtExit(const std::string& folder);
