// A sanitizer finding must end the test program, so that ctest names the test that failed
// instead of leaving a report in a log nobody reads. Each test here commits one fault on
// purpose, in a child process, and is skipped in a build without that sanitizer.

#include <gtest/gtest.h>
#include <limits>

namespace qvjx {
namespace {

TEST(SanitizerDeathTest, UndefinedBehaviourEndsTheProgram) {
#ifdef QVJX_UNDEFINED_SANITIZER
    // volatile: the compiler may not fold the overflow away or warn about it at compile time.
    volatile int largest = std::numeric_limits<int>::max();
    EXPECT_DEATH(
        {
            volatile int sum = largest + 1;
            (void)sum;
        },
        "signed integer overflow");
#else
    GTEST_SKIP() << "built without UndefinedBehaviorSanitizer";
#endif
}

TEST(SanitizerDeathTest, ArrayFreedWithScalarDeleteEndsTheProgram) {
#ifdef __SANITIZE_ADDRESS__
    // Caught only while the sanitizer's own operator new and delete are in use: a test
    // program that replaces them (see AllocationCount.cpp) sees nothing wrong here.
    EXPECT_DEATH(
        {
            int* volatile array = new int[4];
            delete array;
        },
        "alloc-dealloc-mismatch");
#else
    GTEST_SKIP() << "built without AddressSanitizer";
#endif
}

} // namespace
} // namespace qvjx
