// Starts as the program does, then says what it runs with: the C library's
// settings it was started with and the environment the programs it starts get.
#include "platform/win/Memory.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int, char** argv)
{
    const char* atStart = std::getenv("GLIBC_TUNABLES");
    const std::string started = atStart ? atStart : "unset";
    restartWithLargePageHeap(argv);
    std::printf("started with: %s\n", started.c_str());
    std::fflush(stdout);
    return std::system("echo \"children get: ${GLIBC_TUNABLES-unset} ${VXCHART_GIVEN_GLIBC_TUNABLES-}\"") == 0 ? 0 : 1;
}
