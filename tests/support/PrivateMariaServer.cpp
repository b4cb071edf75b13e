/*
 * Drives a test's own database server through a shell script. Once the script has printed a
 * connect string, the constructor points VX_TEST_MARIADB at that server, and TestDatabase reads
 * the variable whenever it needs one. The destructor stops the server and puts the variable back
 * as it was, set or unset.
 */
#include "tests/support/PrivateMariaServer.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Runs scripts/mariadb with the verb on the folder; its last line of output.
bool runScript(const std::string& verb, const std::string& folder, std::string* lastLine = nullptr)
{
    const std::string cmd = std::string("bash '") + VX_MARIADB_SCRIPT + "' " + verb + " '" + folder + "/server' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p)
        return false;
    std::string line, last;
    char buf[512];
    // fgets hands over a longer line in pieces, so a line counts as complete only at its newline.
    while (std::fgets(buf, sizeof buf, p)) {
        line += buf;
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
            last = line;
            line.clear();
        }
    }
    if (!line.empty())
        last = line;
    const int status = pclose(p);
    if (lastLine)
        *lastLine = last;
    return status == 0;
}

} // namespace

PrivateMariaServer::PrivateMariaServer()
{
    if (const char* shared = std::getenv("VX_TEST_MARIADB")) {
        // Copied, because the setenv below may replace the text that getenv points to.
        previous_ = shared;
        hadPrevious_ = true;
    }
    std::string line;
    // rfind from position 0 matches only at the start: an error message as the last line leaves
    // connectString_ empty and started() false.
    if (!runScript("start", folder_.path(), &line) || line.rfind("DRIVER=", 0) != 0)
        return;
    connectString_ = line;
    setenv("VX_TEST_MARIADB", connectString_.c_str(), 1);
}

PrivateMariaServer::~PrivateMariaServer()
{
    runScript("stop", folder_.path());
    if (hadPrevious_)
        setenv("VX_TEST_MARIADB", previous_.c_str(), 1);
    else
        unsetenv("VX_TEST_MARIADB");
}

bool PrivateMariaServer::stop() { return runScript("stop", folder_.path()); }

bool PrivateMariaServer::restart() { return runScript("restart", folder_.path()); }
