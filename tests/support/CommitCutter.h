#pragma once
// A relay on a loopback port between the program and a MariaDB server that
// cuts a connection at a COMMIT it is told to cut: before passing it on (the
// server rolls the transaction back), or once the server has answered it (the
// transaction is stored, and the program never hears so). The program then
// sees its connection lost in the middle of the COMMIT, as when its session
// is killed or the network fails at that moment.
#include <atomic>
#include <string>
#include <thread>

class CommitCutter {
public:
    enum class Cut { None, BeforeCommit, AfterCommitAnswer };

    // Relays to the server that the connect string names (SERVER=, PORT=).
    explicit CommitCutter(const std::string& serverConnectString);
    ~CommitCutter();
    CommitCutter(const CommitCutter&) = delete;
    CommitCutter& operator=(const CommitCutter&) = delete;

    bool started() const { return port_ > 0; }
    // The connect string with the relay in place of the server.
    const std::string& connectString() const { return connectString_; }

    // The next COMMIT any client sends is cut so.
    void cutNextCommit(Cut how) { armed_ = how; }
    // The cuts made since the relay started.
    int cuts() const { return cuts_; }

private:
    void run();

    std::string connectString_;
    std::string serverHost_;
    int serverPort_ = 0;
    int listener_ = -1;
    int port_ = 0;
    int wake_[2] = {-1, -1};
    std::atomic<Cut> armed_{Cut::None};
    std::atomic<int> cuts_{0};
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};
