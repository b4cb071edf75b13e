#include "app/startup/AppMain.h"
#include "platform/win/Memory.h"

int main(int argc, char** argv)
{
    restartWithLargePageHeap(argv);
    return runProgram(argc, argv);
}
