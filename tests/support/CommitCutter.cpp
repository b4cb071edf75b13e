/*
 * Relays bytes between database clients and the server on one thread of its own, and cuts, holds
 * or resets connections where a test has asked for it. run() polls the listener, a wake pipe and
 * both sockets of each connection, splits what clients send into whole packets and decides about
 * each before passing it on. Test threads do not touch the relayed sockets: they set flags and
 * counters, as atomics or under heldMutex_ or statementMutex_, and write a byte to the pipe when
 * run() must act at once. run() reports back through heldChanged_.
 */
#include "tests/support/CommitCutter.h"

#include "tests/support/TestDatabase.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <list>
#include <vector>

namespace {

// send may take only part of the data, so it is called until nothing is left. MSG_NOSIGNAL makes a
// peer that has gone a plain false here; without it SIGPIPE would by default end the whole test
// program.
bool sendAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Takes a dotted IPv4 address only, as inet_pton resolves no host names. Gives a connected socket
// that the caller must close, or -1 with nothing left open.
int connectTo(const std::string& host, int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (fd < 0 || ::inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

// A client's packet (3 bytes of length, a sequence number, then its payload)
// that sends the text COMMIT as a query.
bool isCommit(const std::string& packet)
{
    static const std::string commit = "COMMIT";
    if (packet.size() != 4 + 1 + commit.size() || packet[4] != '\x03')
        return false;
    for (std::size_t i = 0; i < commit.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(packet[5 + i])) != commit[i])
            return false;
    return true;
}

// The text of a client's query or prepare packet; empty for any other.
std::string statementText(const std::string& packet)
{
    if (packet.size() < 5 || (packet[4] != '\x03' && packet[4] != '\x16'))
        return std::string();
    return packet.substr(5);
}

std::string upperCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The session id in the server's first packet (protocol 10: its version, a
// version text, then the id in 4 bytes); "?" when it is not there.
std::string sessionOfGreeting(const std::string& packet)
{
    // The version text starts at byte 5, and its closing zero tells where the id begins.
    const std::size_t end = packet.size() > 5 && packet[4] == '\x0a' ? packet.find('\0', 5) : std::string::npos;
    if (end == std::string::npos || end + 5 > packet.size())
        return "?";
    unsigned long id = 0;
    // The id is stored lowest byte first, so it is read from the last byte back: 2A 01 00 00 gives
    // 1 * 256 + 42 = 298.
    for (int i = 3; i >= 0; --i)
        id = id << 8 | static_cast<unsigned char>(packet[end + 1 + i]);
    return std::to_string(id);
}

// One client connection and its partner to the server, used by the relay thread alone. No
// destructor closes the sockets, so an entry can be copied into the list, and whoever erases one
// must call close() or reset() first.
struct Relayed {
    int client = -1;
    int server = -1;
    std::string fromClient;     // bytes of a packet not yet whole
    std::string held;           // a COMMIT kept from the server for now
    std::string session;        // the server's id of the session, from its greeting
    bool cutAtAnswer = false;   // the server's next answer is not passed on
    bool stalled = false;       // nothing passes either way any more
    void close()
    {
        ::close(client);
        ::close(server);
        // With -1 in place, the second close() that run() makes after a reset() fails harmlessly,
        // instead of closing a descriptor number that may have been given out again.
        client = server = -1;
    }
    // A close that drops what is unsent and answers with RST, not FIN.
    void reset()
    {
        const linger now{1, 0};
        for (int fd : {client, server})
            ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &now, sizeof now);
        close();
    }
};

} // namespace

// Leaves port_ at 0 and starts no thread when a step fails, so started() stays false; the
// destructor closes what was opened. The bind names no port, so the system picks a free one and
// getsockname tells which.
CommitCutter::CommitCutter(const std::string& serverConnectString)
{
    serverHost_ = connectionValue(serverConnectString, "SERVER");
    serverPort_ = std::atoi(connectionValue(serverConnectString, "PORT").c_str());
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || serverPort_ <= 0 || ::pipe(wake_) != 0 ||
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 8) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    port_ = ntohs(address.sin_port);
    const std::size_t at = serverConnectString.find("PORT=");
    const std::size_t end = serverConnectString.find(';', at);
    connectString_ = serverConnectString.substr(0, at) + "PORT=" + std::to_string(port_) +
                     (end == std::string::npos ? "" : serverConnectString.substr(end));
    // Started last, because run() reads the members set above without a lock.
    thread_ = std::thread([this] { run(); });
}

// The order matters: the flag is set before the byte that ends the poll, and the descriptors are
// closed only after the join, since run() uses them until it returns.
CommitCutter::~CommitCutter()
{
    stopping_ = true;
    if (wake_[1] >= 0) {
        [[maybe_unused]] const ssize_t woken = ::write(wake_[1], "x", 1);
    }
    if (thread_.joinable())
        thread_.join();
    for (int fd : {listener_, wake_[0], wake_[1]})
        if (fd >= 0)
            ::close(fd);
}

bool CommitCutter::waitForHeldCommit(double seconds)
{
    std::unique_lock<std::mutex> lock(heldMutex_);
    // COMMITs already released but not yet sent still stand in heldSessions_; testing passing_
    // keeps a wait right after passHeldCommits() from being satisfied by them.
    return heldChanged_.wait_for(lock, std::chrono::duration<double>(seconds),
                                 [this] { return !heldSessions_.empty() && !passing_; });
}

std::vector<std::string> CommitCutter::heldSessions()
{
    std::lock_guard<std::mutex> lock(heldMutex_);
    return heldSessions_;
}

void CommitCutter::passHeldCommits()
{
    {
        std::lock_guard<std::mutex> lock(heldMutex_);
        // Set before the wake byte is written, so that run() finds it when it wakes. The caller
        // does not wait for the COMMITs to be sent.
        passing_ = true;
    }
    [[maybe_unused]] const ssize_t woken = ::write(wake_[1], "p", 1);
}

// Replaces the hold armed before, if there was one; an empty text disarms it. run() counts
// holdOccurrence_ down at each match and stalls the connection when it reaches 0.
void CommitCutter::holdAtStatement(const std::string& text, int occurrence, bool newConnectionsToo)
{
    std::lock_guard<std::mutex> lock(statementMutex_);
    holdText_ = upperCase(text);
    holdOccurrence_ = occurrence;
    holdNewAfter_ = newConnectionsToo;
}

void CommitCutter::resetAtStatement(const std::string& text, int occurrence, int times)
{
    // An empty text would be found in every statement, so it becomes an empty list, which disarms
    // the reset.
    resetAtStatement(text.empty() ? std::vector<std::string>{} : std::vector<std::string>{text}, occurrence, times);
}

void CommitCutter::resetAtStatement(const std::vector<std::string>& texts, int occurrence, int times)
{
    std::lock_guard<std::mutex> lock(statementMutex_);
    resetTexts_.clear();
    for (const std::string& text : texts)
        resetTexts_.push_back(upperCase(text));
    resetOccurrence_ = occurrence;
    resetTimes_ = times;
}

std::vector<std::string> CommitCutter::statementsSeen()
{
    std::lock_guard<std::mutex> lock(statementMutex_);
    return statements_;
}

int CommitCutter::resetConnections() { return resetRelayed(false); }

int CommitCutter::endHeldConnections() { return resetRelayed(true); }

// Hands the work to the relay thread and waits until it is done, so the sockets are closed by the
// thread that polls them. "Held" means stalled here: a connection whose COMMIT is merely waiting
// is not ended by heldOnly.
int CommitCutter::resetRelayed(bool heldOnly)
{
    // Without the relay thread nobody would ever raise resetsDone_, and the wait below would not
    // end.
    if (!thread_.joinable())
        return 0;
    std::unique_lock<std::mutex> lock(heldMutex_);
    // The number is this call's ticket: the first call gets 1 and returns once resetsDone_ is at
    // least 1.
    const int asked = ++resetsAsked_;
    resetHeldOnly_ = heldOnly;
    [[maybe_unused]] const ssize_t woken = ::write(wake_[1], "r", 1);
    heldChanged_.wait(lock, [&] { return resetsDone_ >= asked; });
    return lastResetCount_;
}

// Each round builds the poll list anew: the listener at 0, the wake pipe at 1, then client and
// server of each connection from 2 on, in the order of the list. Events are matched to connections
// by that position alone, so entries may be erased only while both are walked in step.
void CommitCutter::run()
{
    std::list<Relayed> relayed;
    while (!stopping_) {
        std::vector<pollfd> watched{{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        // A stalled connection is not read: what comes stays where it is.
        for (const Relayed& r : relayed) {
            // poll skips a negative descriptor and reports no events for it, so a stalled
            // connection keeps its two places without waking the loop.
            watched.push_back({r.stalled ? -1 : r.client, POLLIN, 0});
            watched.push_back({r.stalled ? -1 : r.server, POLLIN, 0});
        }
        if (::poll(watched.data(), watched.size(), 1000) <= 0)
            continue;
        if (watched[1].revents & POLLIN) {
            // The bytes carry no meaning of their own; the flags say what is asked. Several wakes
            // can therefore be taken in one read.
            char wakes[64];
            [[maybe_unused]] const ssize_t n = ::read(wake_[0], wakes, sizeof wakes);
        }
        {
            std::lock_guard<std::mutex> lock(heldMutex_);
            if (passing_) {
                // To a session ended meanwhile the COMMIT goes nowhere, and the
                // server's hang-up reaches the program as it would without the relay.
                for (Relayed& r : relayed)
                    if (!r.held.empty())
                        sendAll(r.server, r.held.data(), r.held.size());
                for (Relayed& r : relayed)
                    r.held.clear();
                heldSessions_.clear();
                passing_ = false;
                heldChanged_.notify_all();
            }
            if (resetsDone_ < resetsAsked_) {
                lastResetCount_ = 0;
                for (auto it = relayed.begin(); it != relayed.end();) {
                    if (resetHeldOnly_ && !it->stalled) {
                        ++it;
                        continue;
                    }
                    it->reset();
                    ++lastResetCount_;
                    it = relayed.erase(it);
                }
                // What was polled of them is not read.
                if (!resetHeldOnly_)
                    heldSessions_.clear();
                resetsDone_ = resetsAsked_;
                heldChanged_.notify_all();
                // The list no longer matches what was polled, so a new round begins. Data and new
                // connections still waiting are simply reported again by the next poll.
                continue;
            }
        }
        std::size_t at = 2;
        for (auto it = relayed.begin(); it != relayed.end(); at += 2) {
            Relayed& r = *it;
            bool open = true;
            char buffer[65536];
            if (watched[at].revents & (POLLIN | POLLHUP | POLLERR)) {
                const ssize_t n = ::recv(r.client, buffer, sizeof buffer, 0);
                // A hang-up or an error also comes here: recv then gives 0 or -1, and the
                // connection is closed below.
                open = n > 0;
                if (open)
                    r.fromClient.append(buffer, static_cast<std::size_t>(n));
                // Whole packets go on one by one: a COMMIT is looked at before it is passed.
                while (open && r.held.empty() && r.fromClient.size() >= 4) {
                    // The length is stored lowest byte first and leaves out the 4 header bytes. A
                    // COMMIT query has 07 00 00 in front, one command byte and six letters, so
                    // size is 4 + 7 = 11.
                    const std::size_t size = 4 + (static_cast<unsigned char>(r.fromClient[0]) |
                                                  static_cast<unsigned char>(r.fromClient[1]) << 8 |
                                                  static_cast<unsigned char>(r.fromClient[2]) << 16);
                    // The rest of the packet has yet to arrive; what is there stays in fromClient
                    // for a later round.
                    if (r.fromClient.size() < size)
                        break;
                    const std::string packet = r.fromClient.substr(0, size);
                    r.fromClient.erase(0, size);
                    bool resetHere = false;
                    if (const std::string text = statementText(packet); !text.empty()) {
                        std::lock_guard<std::mutex> lock(statementMutex_);
                        // Noted before anything is decided, so statementsSeen() also lists
                        // statements that are then cut, held or reset.
                        statements_.push_back(text);
                        const std::string upper = upperCase(text);
                        const bool named = std::any_of(resetTexts_.begin(), resetTexts_.end(), [&](const std::string& t) {
                            return upper.find(t) != std::string::npos;
                        });
                        // The count goes on below 0 so that later matches fire too. With
                        // occurrence 2 and times 3, the first match only counts down, the second,
                        // third and fourth reset their connections, and the fourth clears the
                        // texts.
                        if (named && --resetOccurrence_ <= 0) {
                            if (--resetTimes_ <= 0)
                                resetTexts_.clear();
                            resetHere = true;
                        }
                        if (!holdText_.empty() && upper.find(holdText_) != std::string::npos &&
                            --holdOccurrence_ <= 0) {
                            holdText_.clear();
                            r.stalled = true;
                            if (holdNewAfter_)
                                holdingNew_ = true;
                        }
                    }
                    // The packet has already been taken out of fromClient, so leaving the loop
                    // here drops it: the server never gets it. When a hold and a reset fall on the
                    // same statement, the hold wins.
                    if (r.stalled) {
                        ++holds_;
                        break;
                    }
                    if (resetHere) {
                        ++cuts_;
                        r.reset();
                        open = false;
                        break;
                    }
                    // The exchange takes the armed cut and disarms it in one step, so one COMMIT
                    // uses it up and other packets leave it armed. An armed cut also goes before
                    // holding_.
                    const Cut cut = isCommit(packet) ? armed_.exchange(Cut::None) : Cut::None;
                    if (cut == Cut::BeforeCommit) {
                        ++cuts_;
                        open = false;
                    } else if (cut == Cut::None && holding_ && isCommit(packet)) {
                        // A held packet ends the loop, and whatever the client sends after it
                        // gathers in fromClient.
                        r.held = packet;
                        std::lock_guard<std::mutex> lock(heldMutex_);
                        heldSessions_.push_back(r.session);
                        heldChanged_.notify_all();
                    } else {
                        r.cutAtAnswer = cut == Cut::AfterCommitAnswer;
                        open = sendAll(r.server, packet.data(), packet.size());
                    }
                }
            }
            // The stall is tested again because it may have begun just above, after this round's
            // poll had already reported data from the server.
            if (open && !r.stalled && (watched[at + 1].revents & (POLLIN | POLLHUP | POLLERR))) {
                const ssize_t n = ::recv(r.server, buffer, sizeof buffer, 0);
                open = n > 0;
                // Only the first bytes from the server are taken for its greeting. If they hold no
                // id the session becomes "?", which is not empty, so later answers are not
                // searched.
                if (open && r.session.empty())
                    r.session = sessionOfGreeting(std::string(buffer, static_cast<std::size_t>(n)));
                if (open && r.cutAtAnswer) {
                    // The server has stored the transaction and said so: the program never hears it.
                    ++cuts_;
                    open = false;
                } else if (open) {
                    open = sendAll(r.client, buffer, static_cast<std::size_t>(n));
                }
            }
            if (open) {
                ++it;
            } else {
                if (!r.held.empty()) {
                    // The client or the server has gone while its COMMIT waited, so tests must no
                    // longer see it as held. held and the entry in heldSessions_ are set and
                    // cleared together, which is why find succeeds here; erase may not be given
                    // end().
                    std::lock_guard<std::mutex> lock(heldMutex_);
                    heldSessions_.erase(std::find(heldSessions_.begin(), heldSessions_.end(), r.session));
                }
                r.close();
                it = relayed.erase(it);
            }
        }
        // A new connection joins after the ones polled, whose events are read by position.
        if (watched[0].revents & POLLIN) {
            Relayed r;
            r.client = ::accept(listener_, nullptr, nullptr);
            if (r.client >= 0 && holdingNew_) {
                // No connection to the server is made for it: server stays -1, and the client sees
                // an open connection that stays silent.
                r.stalled = true;
                ++holds_;
                relayed.push_back(r);
                continue;
            }
            // With refuseFromCut_ at 2, connections are relayed while cuts_ is 0 or 1 and closed
            // at once from 2 on. Resets made through resetConnections() do not count in cuts_.
            const bool refused = refuseFromCut_ > 0 && cuts_ >= refuseFromCut_;
            r.server = r.client >= 0 && !refused ? connectTo(serverHost_, serverPort_) : -1;
            if (r.server >= 0) {
                // Each packet goes on at once, as it would between the two directly.
                const int on = 1;
                ::setsockopt(r.client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
                ::setsockopt(r.server, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
                relayed.push_back(r);
            }
            else if (r.client >= 0)
                ::close(r.client);
        }
    }
    for (Relayed& r : relayed)
        r.close();
}
