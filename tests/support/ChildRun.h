#pragma once
// A test program started again by one of its tests, to do one piece of work
// as a fresh process of the program does: nothing of the parent's run (its
// statics, its connection, what it read) is there. The child is chosen by
// name in the environment; the shared main runs it in place of the tests.
#include <string>
#include <utility>
#include <vector>

// The child's work; its result is the process's exit code.
using ChildRun = int (*)();

// Registers a child by name (from a static object of a test's file); true.
bool registerChildRun(const char* name, ChildRun run);

// In main(): when the environment names a child, runs it and gives its exit
// code; else -1.
int runChildIfAsked();

// Runs this program as the named child with the variables added to its
// environment and waits for it; its exit code, or -1 when it could not be run.
int runChild(const std::string& name, const std::vector<std::pair<std::string, std::string>>& environment);
