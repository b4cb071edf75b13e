/*
 * Runs a help viewer as a child process and writes bracketed commands to it over a socket that
 * serves as the child's standard input. Showing a topic first checks that a viewer is running,
 * starting one and opening the help file if needed, and then sends the jump. The process id and
 * the channel are set together after a successful start and reset together when the viewer is
 * found gone or the client closes.
 */
#include "platform/zapp/zHelp.h"

#include "platform/zapp/zMessage.h"

#include <cerrno>
#include <cstdlib>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

std::string& viewerSetting()
{
    static std::string command;
    return command;
}

// Says which viewer could not be started, so that the user can name another.
void reportNoViewer(const std::string& program)
{
    zMessage(nullptr, "Unable to execute help viewer\n\n" + program, "Help", MB_OK | MB_ICONSTOP);
}

} // namespace

void zHelp::setViewerCommand(const std::string& command) { viewerSetting() = command; }

std::string zHelp::viewerCommand()
{
    // A command set by the program wins over the environment variable; an empty value in either
    // place falls through to the next choice.
    if (!viewerSetting().empty())
        return viewerSetting();
    const char* env = std::getenv("VXCHART_HELP_VIEWER");
    return env && *env ? env : "zhelp";
}

zHelp::zHelp(const std::string& helpFile) : file_(helpFile) {}

zHelp::~zHelp() { close(); }

bool zHelp::ensureViewer()
{
    if (viewer_ > 0) {
        int status = 0;
        // With WNOHANG the check does not wait, and 0 means the child still runs. Any other result
        // drops the old channel and goes on to start a viewer.
        if (waitpid(viewer_, &status, WNOHANG) == 0)
            return true;
        // The user closed the viewer: start a new one.
        ::close(channel_);
        channel_ = -1;
        viewer_ = -1;
    }
    // A socket pair rather than a pipe: a viewer that goes away makes our
    // write fail instead of raising SIGPIPE in the program.
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) {
        reportNoViewer(viewerCommand());
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both ends were created close-on-exec; the duplicate on standard input does not inherit that
    // flag, so it stays open in the viewer.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDIN_FILENO);
    std::string program = viewerCommand();
    std::string option = "-S";
    std::string server = serverName();
    char* argv[] = {program.data(), option.data(), server.data(), nullptr};
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        reportNoViewer(program);
        return false;
    }
    viewer_ = pid;
    channel_ = fds[0];
    return send("[OPENFILE " + file_ + " 1]");
}

bool zHelp::send(const std::string& line)
{
    std::string data = line + "\n";
    std::size_t done = 0;
    while (done < data.size()) {
        // The socket may accept only part of the line, so the loop goes on from the bytes already
        // taken. MSG_NOSIGNAL is what turns a broken connection into an error return.
        ssize_t n = ::send(channel_, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool zHelp::showTopic(long number)
{
    if (!ensureViewer())
        return false;
    if (send("[JUMPTONUMBER " + std::to_string(number) + "]"))
        return true;
    // The viewer went away between the check and the write: once more.
    return ensureViewer() && send("[JUMPTONUMBER " + std::to_string(number) + "]");
}

bool zHelp::showTopic(const std::string& key)
{
    if (!ensureViewer())
        return false;
    if (send("[JUMPTOSTRING " + key + "]"))
        return true;
    return ensureViewer() && send("[JUMPTOSTRING " + key + "]");
}

void zHelp::close()
{
    if (viewer_ <= 0)
        return;
    send("[CLOSE]");
    ::close(channel_);
    channel_ = -1;
    int status = 0;
    waitpid(viewer_, &status, WNOHANG);
    viewer_ = -1;
}
