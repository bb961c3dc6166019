#pragma once

// Counts the heap allocations of the test program between Start and Stop, so that code that
// must not allocate per item fails a test instead of only running slowly.

namespace qvjx::alloc_count {

void Start();
// The number of allocations since Start.
long Stop();

} // namespace qvjx::alloc_count
