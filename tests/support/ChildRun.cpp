/*
 * Starts the running program again as a child process and chooses the child's work by name.
 * runChild puts the name into one environment variable, starts the process and waits for its exit
 * code; there runChildIfAsked looks the name up among the registered functions and calls the one
 * it finds.
 */
#include "tests/support/ChildRun.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

const char* const childVariable = "VX_TEST_CHILD";

// A static inside a function is built at the first call, so static objects of other files can
// register in whatever order they are initialised.
std::map<std::string, ChildRun>& children()
{
    static std::map<std::string, ChildRun> runs;
    return runs;
}

} // namespace

bool registerChildRun(const char* name, ChildRun run)
{
    children()[name] = run;
    return true;
}

int runChildIfAsked()
{
    const char* name = std::getenv(childVariable);
    if (!name || !*name)
        return -1;
    auto it = children().find(name);
    return it == children().end() ? 127 : it->second();
}

int runChild(const std::string& name, const std::vector<std::pair<std::string, std::string>>& environment)
{
    std::vector<std::string> texts;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string key = entry.substr(0, entry.find('='));
        bool replaced = key == childVariable;
        for (const auto& [k, v] : environment)
            replaced = replaced || key == k;
        if (!replaced)
            texts.push_back(entry);
    }
    texts.push_back(std::string(childVariable) + "=" + name);
    for (const auto& [k, v] : environment)
        texts.push_back(k + "=" + v);
    // These pointers reach into texts, which must not change from here until execve.
    std::vector<char*> env;
    for (std::string& t : texts)
        env.push_back(t.data());
    env.push_back(nullptr);
    char self[] = "/proc/self/exe";
    char* argv[] = {self, nullptr};

    const pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        execve(self, argv, env.data());
        // _exit skips the exit handlers and stream buffers copied from the parent.
        _exit(126);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
