#pragma once
// Test driver hooks of the memory blocks.
#include <cstddef>

namespace tw::detail {

// The next n allocations (GlobalAlloc, LocalAlloc, ReAlloc) fail.
void fail_next_allocations(int n);
// The next `pass` allocations succeed, then n fail.
void fail_allocations_after(int pass, int n);
// The next n GlobalLock/LocalLock calls fail.
void fail_next_locks(int n);
std::size_t live_memory_blocks();

}  // namespace tw::detail
