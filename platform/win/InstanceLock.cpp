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
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        return "/tmp";
    return dir.string();
}

InstanceLockResult acquireInstanceLock(const std::string& name)
{
    std::string path = instanceLockFolder() + "/" + name;
    auto& held = heldLocks();
    if (held.count(path))
        return InstanceLockResult::Acquired;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return InstanceLockResult::Unavailable;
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
