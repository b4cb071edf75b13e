#pragma once
// A relay on a loopback port between the program and a MariaDB server that
// cuts a connection at a COMMIT it is told to cut: before passing it on (the
// server rolls the transaction back), or once the server has answered it (the
// transaction is stored, and the program never hears so). The program then
// sees its connection lost in the middle of the COMMIT, as when its session
// is killed or the network fails at that moment.
// It can stop carrying a connection, as a network that stalls (a VPN, a
// firewall, a pulled cable): from a chosen statement on nothing passes either
// way and both ends stay open, the program's and the server's, so that
// neither learns of it. And it can stand for a server that accepts a
// connection and never answers.
// It can also keep each COMMIT until the test lets it go on: the program
// stands still between its transactions, however fast it runs, while the
// test looks at the database or ends the program's session. And it can end
// every connection it relays as a router or firewall ends a TCP session:
// with a reset to both ends.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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

    // From now on each COMMIT a client sends waits in the relay (or no longer does).
    void holdCommits(bool hold) { holding_ = hold; }
    // Waits until a COMMIT waits in the relay; false when the time passed first.
    bool waitForHeldCommit(double seconds);
    // The server's ids of the sessions whose COMMIT waits in the relay.
    std::vector<std::string> heldSessions();
    // The COMMITs waiting in the relay go on to the server.
    void passHeldCommits();

    // The statement a client sends (a query or a prepare) whose text holds
    // `text` (letter case ignored), at its occurrence-th time from now and the
    // times-1 times after, is not passed on: its connection is reset at both
    // ends, as a router resets it.
    void resetAtStatement(const std::string& text, int occurrence = 1, int times = 1);
    // The same for a statement that holds any of the texts.
    void resetAtStatement(const std::vector<std::string>& texts, int occurrence = 1, int times = 1);
    // The statements sent since the relay started, as texts (queries and prepares).
    std::vector<std::string> statementsSeen();
    // A statement as its kind: its text before its first value.
    static std::string shapeOf(const std::string& sql) { return sql.substr(0, sql.find_first_of("0123456789'?")); }

    // The statement a client sends whose text holds `text` (letter case
    // ignored), at its occurrence-th time from now, is not passed on, and from
    // then on nothing passes on its connection either way; both ends stay open.
    // With `newConnectionsToo` each connection made after it is held as
    // holdNewConnections holds it: the server has gone quiet altogether.
    void holdAtStatement(const std::string& text, int occurrence = 1, bool newConnectionsToo = false);
    // Each connection made from now on (or no longer) is accepted and then
    // held at once: no greeting ever comes, as from a server that does not answer.
    void holdNewConnections(bool hold) { holdingNew_ = hold; }
    // The connections held since the relay started.
    int holds() const { return holds_; }
    // Ends the connections held now at both ends, as the network coming back
    // ends them: the server ends their sessions, their transactions rolled
    // back. How many there were.
    int endHeldConnections();

    // Once the relay has made that many cuts (cuts() counts them), each new
    // connection is closed as soon as it is made, as by a server that is gone;
    // 0: none is.
    void refuseConnectionsFromCut(int cuts) { refuseFromCut_ = cuts; }

    // Resets every connection relayed now, at both ends, and returns once it
    // has: the program learns of it only as its next statement meets it.
    // How many there were.
    int resetConnections();

private:
    void run();
    int resetRelayed(bool heldOnly);

    std::string connectString_;
    std::string serverHost_;
    int serverPort_ = 0;
    int listener_ = -1;
    int port_ = 0;
    int wake_[2] = {-1, -1};
    std::atomic<Cut> armed_{Cut::None};
    std::atomic<int> cuts_{0};
    std::atomic<bool> holding_{false};
    std::atomic<int> refuseFromCut_{0};
    std::mutex heldMutex_;
    std::condition_variable heldChanged_;
    std::vector<std::string> heldSessions_;   // whose COMMIT waits in the relay
    bool passing_ = false;   // they are to go on
    int resetsAsked_ = 0;    // by resetConnections() and endHeldConnections(), under heldMutex_
    int resetsDone_ = 0;
    bool resetHeldOnly_ = false;
    int lastResetCount_ = 0;
    std::atomic<bool> holdingNew_{false};
    std::atomic<int> holds_{0};
    std::mutex statementMutex_;
    std::vector<std::string> resetTexts_;   // upper case; none: none armed
    int resetOccurrence_ = 0;
    int resetTimes_ = 0;
    std::string holdText_;      // upper case; empty: none armed
    int holdOccurrence_ = 0;
    bool holdNewAfter_ = false;
    std::vector<std::string> statements_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};
