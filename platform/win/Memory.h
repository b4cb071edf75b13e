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
