#pragma once

// A promise a fuzz target checks on every input. libFuzzer reports the abort with the input
// that caused it; the printed file and line tell which promise broke.

#include <cstdio>
#include <cstdlib>

namespace qvjx::fuzz {

[[noreturn]] inline void BrokenPromise(const char* file, int line) {
    std::fprintf(stderr, "broken promise at %s:%d\n", file, line);
    std::abort();
}

} // namespace qvjx::fuzz

#define Require(condition) ((condition) ? (void)0 : ::qvjx::fuzz::BrokenPromise(__FILE__, __LINE__))
