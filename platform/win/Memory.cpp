#include "platform/win/Memory.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace {

// Gives the advice on the whole pages within [data, data + bytes); true
// when there are none.
bool advise(void* data, std::size_t bytes, int advice)
{
    static const long pageSize = ::sysconf(_SC_PAGESIZE);
    const std::uintptr_t page = pageSize > 0 ? static_cast<std::uintptr_t>(pageSize) : 4096;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t from = (start + page - 1) / page * page;
    const std::uintptr_t to = (start + bytes) / page * page;
    if (!data || to <= from)
        return true;
    return ::madvise(reinterpret_cast<void*>(from), to - from, advice) == 0;
}

} // namespace

bool takePages(void* data, std::size_t bytes)
{
    return advise(data, bytes, MADV_POPULATE_WRITE);
}

void adviseLargePages(void* data, std::size_t bytes)
{
    advise(data, bytes, MADV_HUGEPAGE);
}

namespace {

constexpr const char* tunables = "GLIBC_TUNABLES";
// Carries across the restart what the user's environment said of the C
// library's settings: "-" for nothing, else "=" and the text.
constexpr const char* givenTunables = "VXCHART_GIVEN_GLIBC_TUNABLES";

// True when the file the kernel runs as this process is the one that holds
// this code. A launcher (a memory checker, the dynamic loader started as a
// program) is the running image instead: starting it again without its own
// arguments would not start this program.
bool runningImageIsThisProgram()
{
    struct stat exe;
    if (::stat("/proc/self/exe", &exe) != 0)
        return false;
    std::ifstream maps("/proc/self/maps");
    const auto here = reinterpret_cast<std::uintptr_t>(&runningImageIsThisProgram);
    std::string line;
    while (std::getline(maps, line)) {
        std::istringstream fields(line);
        std::string range, perms, offset, device;
        unsigned long inode = 0;
        if (!(fields >> range >> perms >> offset >> device >> inode))
            continue;
        const std::size_t dash = range.find('-');
        if (dash == std::string::npos)
            continue;
        const std::uintptr_t from = std::stoull(range.substr(0, dash), nullptr, 16);
        const std::uintptr_t to = std::stoull(range.substr(dash + 1), nullptr, 16);
        if (here < from || here >= to)
            continue;
        const std::size_t colon = device.find(':');
        if (colon == std::string::npos)
            return false;
        const unsigned long devMajor = std::stoul(device.substr(0, colon), nullptr, 16);
        const unsigned long devMinor = std::stoul(device.substr(colon + 1), nullptr, 16);
        return inode == exe.st_ino && devMajor == major(exe.st_dev) && devMinor == minor(exe.st_dev);
    }
    return false;
}

} // namespace

void restartWithLargePageHeap(char** argv)
{
    if (const char* given = std::getenv(givenTunables)) {
        // Started again: the programs this one starts get the user's environment.
        if (given[0] == '=')
            ::setenv(tunables, given + 1, 1);
        else
            ::unsetenv(tunables);
        ::unsetenv(givenTunables);
        return;
    }
    // A basin chart's load fills hundreds of megabytes of fresh heap, and where
    // each page's first touch is a costly fault (a virtual machine) large
    // pages save nearly all of them. The C library reads this only at start.
    static constexpr const char* largePages = "glibc.malloc.hugetlb=1";
    const char* given = std::getenv(tunables);
    const std::string before = given ? given : "";
    if (before.find("glibc.malloc.hugetlb") != std::string::npos || !runningImageIsThisProgram())
        return;
    const std::string wanted = before.empty() ? largePages : before + ":" + largePages;
    const std::string kept = given ? "=" + before : "-";
    if (::setenv(tunables, wanted.c_str(), 1) != 0 || ::setenv(givenTunables, kept.c_str(), 1) != 0)
        return;
    ::execv("/proc/self/exe", argv);
    ::unsetenv(givenTunables);
    if (given)
        ::setenv(tunables, before.c_str(), 1);
    else
        ::unsetenv(tunables);
}
