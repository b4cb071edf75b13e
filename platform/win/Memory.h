#pragma once
// Memory services of the system.
#include <cstddef>

// Makes the whole pages within [data, data + bytes) present now, their
// contents kept, in one call instead of a fault per page as each is first
// written. False where the system cannot: the pages then come as written.
bool takePages(void* data, std::size_t bytes);

// Asks that [data, data + bytes), memory about to be filled whole, be held
// in large pages where the system has them: fewer pages, fewer faults.
void adviseLargePages(void* data, std::size_t bytes);

// Starts the program again at once with its C library told to keep the heap
// in large pages, unless the environment already names that setting or the
// program runs under a launcher (a memory checker, the dynamic loader);
// returns only when it does not (the program then goes on as it is). Started
// again, it puts back the environment the user gave, for the programs it starts.
void restartWithLargePageHeap(char** argv);
