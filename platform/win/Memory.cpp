/*
 * Gives the kernel madvise hints about a block's pages, either to make them present now or to
 * prefer huge ones; both public calls go through one helper that trims the range to whole pages.
 */
#include "platform/win/Memory.h"

#include <cstdint>
#include <sys/mman.h>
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
    // Start rounds up and end rounds down, so bytes outside the block are never advised: with
    // 4096-byte pages, start 5000 and 10000 bytes give 8192 to 12288.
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
