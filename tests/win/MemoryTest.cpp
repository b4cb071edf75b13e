#include "platform/win/Memory.h"

#include "tests/support/RunCommand.h"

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

// Started directly, the program starts again at once with its heap in large
// pages, and what it starts gets the environment the user gave. Started by
// a launcher (the dynamic loader run as a program, a memory checker) it goes
// on as it is instead of running the launcher again without its arguments.
TEST(Memory, TheProgramStartsAgainWithLargePagesOnlyAsItself)
{
    const std::string probe = VX_HEAPPROBE;
    struct Case {
        std::string what;
        std::string command;
        std::string output;
    } cases[] = {
        {"directly", "env -u GLIBC_TUNABLES " + probe,
         "started with: glibc.malloc.hugetlb=1\nchildren get: unset \n"},
        {"with the user's own settings", "GLIBC_TUNABLES=glibc.malloc.arena_max=2 " + probe,
         "started with: glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1\n"
         "children get: glibc.malloc.arena_max=2 \n"},
        {"with the setting turned off", "GLIBC_TUNABLES=glibc.malloc.hugetlb=0 " + probe,
         "started with: glibc.malloc.hugetlb=0\nchildren get: glibc.malloc.hugetlb=0 \n"},
        {"by the dynamic loader", "env -u GLIBC_TUNABLES /lib64/ld-linux-x86-64.so.2 " + probe,
         "started with: unset\nchildren get: unset \n"},
        {"under a memory checker", "env -u GLIBC_TUNABLES valgrind -q --tool=none " + probe,
         "started with: unset\nchildren get: unset \n"},
    };
    for (const Case& c : cases) {
        const CommandOutput out = runCommand(c.command);
        EXPECT_EQ(out.status, 0) << c.what << "\n" << out.text;
        EXPECT_EQ(out.text, c.output) << c.what;
    }
}
