#pragma once
// A MariaDB server of one test's own (scripts/mariadb in a temporary folder),
// which the test stops and starts again on the same data and port, as a
// server taken down and brought back is. While it lives, test databases are
// made on it instead of the test command's server.
#include "tests/support/TestDatabase.h"

#include <string>

class PrivateMariaServer {
public:
    PrivateMariaServer();    // starts it; started() tells whether it answers
    ~PrivateMariaServer();   // stops it; test databases go back to the test command's server
    PrivateMariaServer(const PrivateMariaServer&) = delete;
    PrivateMariaServer& operator=(const PrivateMariaServer&) = delete;

    bool started() const { return !connectString_.empty(); }
    // Both wait until the server is gone, or answers again; false when the script failed.
    bool stop();
    bool restart();

private:
    TempFolder folder_;
    std::string connectString_;
    std::string previous_;
    bool hadPrevious_ = false;
};
