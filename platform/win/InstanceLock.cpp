#include "platform/win/InstanceLock.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Locks held by this process; the descriptors stay open until it ends.
std::map<std::string, int>& heldLocks()
{
    static std::map<std::string, int> held;
    return held;
}

// A folder of this user's alone: a real folder (not a link to one), owned by
// the user, that nobody else may write to.
bool privateFolder(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

std::string instanceLockFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime)
        return runtime;
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
    if (ec)
        dir = "/tmp";
    dir /= "vxchart-" + std::to_string(getuid());
    // In a folder that others can write to, a name made in advance (a link,
    // a folder of someone else's) must not be taken for ours.
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        return "";
    return privateFolder(dir.string()) ? dir.string() : "";
}

InstanceLockResult acquireInstanceLock(const std::string& name)
{
    std::string folder = instanceLockFolder();
    if (folder.empty() || name.empty() || name.find('/') != std::string::npos)
        return InstanceLockResult::Unavailable;
    std::string path = folder + "/" + name;
    auto& held = heldLocks();
    if (held.count(path))
        return InstanceLockResult::Acquired;
    // Never through a link, and only a plain file of our own.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0)
        return InstanceLockResult::Unavailable;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid()) {
        ::close(fd);
        return InstanceLockResult::Unavailable;
    }
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            break;
        if (errno == EINTR)
            continue;
        int why = errno;
        ::close(fd);
        return why == EWOULDBLOCK ? InstanceLockResult::AlreadyHeld : InstanceLockResult::Unavailable;
    }
    // Record who holds it, for a person looking at the folder.
    if (::ftruncate(fd, 0) == 0) {
        std::string pid = std::to_string(getpid()) + "\n";
        [[maybe_unused]] ssize_t n = ::write(fd, pid.data(), pid.size());
    }
    held[path] = fd;
    return InstanceLockResult::Acquired;
}
