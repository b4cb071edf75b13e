#pragma once
// What a fuzz target asserts about every input: a broken promise ends the run
// at once (the driver or libFuzzer then keeps the input that broke it).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// The entry point every target defines, as libFuzzer names it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

#define FUZZ_CHECK(condition, what)                                                                         \
    do {                                                                                                    \
        if (!(condition)) {                                                                                 \
            std::fprintf(stderr, "%s:%d: broken: %s\n  %s\n", __FILE__, __LINE__, #condition,              \
                         std::string(what).c_str());                                                        \
            std::abort();                                                                                   \
        }                                                                                                   \
    } while (0)
