#include "platform/win/Memory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Pages of this process in memory.
long residentPages()
{
    long size = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &size, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident;
}

} // namespace

// Pages taken ahead are in memory at once, and what was written before
// stays; a stretch within one page, or none, is a call that does nothing.
TEST(Memory, PagesTakenAheadAreThereWithTheirContents)
{
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t pages = 2048;
    void* region = ::mmap(nullptr, pages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(region, MAP_FAILED);
    auto* values = static_cast<float*>(region);
    const std::size_t perPage = page / sizeof(float);
    for (std::size_t k = 0; k < 3 * perPage + 7; ++k)
        values[k] = 2048.7f + static_cast<float>(k) * 0.29f;

    EXPECT_TRUE(takePages(values + 5, 0));
    EXPECT_TRUE(takePages(values + 5, page / 2));
    const long before = residentPages();
    if (!takePages(values + 5, pages * page - 5 * sizeof(float))) {
        ::munmap(region, pages * page);
        GTEST_SKIP() << "this system takes no pages ahead";
    }
    // The region's first and last pages are partly outside the stretch.
    EXPECT_GE(residentPages() - before, static_cast<long>(pages) - 5);
    for (std::size_t k = 0; k < 3 * perPage + 7; ++k)
        ASSERT_EQ(values[k], 2048.7f + static_cast<float>(k) * 0.29f) << k;
    for (std::size_t k = 3 * perPage + 7; k < pages * perPage; k += perPage / 2)
        ASSERT_EQ(values[k], 0.0f) << k;
    ::munmap(region, pages * page);
}
