#pragma once
// Counts the heap a benchmark uses by wrapping the C library's allocator:
// heap_count::g_inUse is the bytes in use now, heap_count::g_peak the most
// since the last ResetPeak. Include it in one source file of a benchmark
// executable only (it defines malloc and its siblings). Sanitizer builds,
// whose allocator owns malloc, count nothing: TW_BENCH_NO_HEAP_COUNT is
// defined there and the counters stay 0.
#include <malloc.h>

#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TW_BENCH_NO_HEAP_COUNT 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TW_BENCH_NO_HEAP_COUNT 1
#endif

namespace heap_count {
inline long long g_inUse = 0;
inline long long g_peak = 0;
inline void Add(void* p) {
  if (!p) return;
  g_inUse += static_cast<long long>(malloc_usable_size(p));
  if (g_inUse > g_peak) g_peak = g_inUse;
}
inline void Remove(void* p) {
  if (p) g_inUse -= static_cast<long long>(malloc_usable_size(p));
}
inline void ResetPeak() { g_peak = g_inUse; }
}  // namespace heap_count

#ifndef TW_BENCH_NO_HEAP_COUNT
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);

void* malloc(size_t n) {
  void* p = __libc_malloc(n);
  heap_count::Add(p);
  return p;
}
void* calloc(size_t n, size_t m) {
  void* p = __libc_calloc(n, m);
  heap_count::Add(p);
  return p;
}
void* realloc(void* old, size_t n) {
  heap_count::Remove(old);
  void* p = __libc_realloc(old, n);
  heap_count::Add(p ? p : (n ? old : nullptr));
  return p;
}
void free(void* p) {
  heap_count::Remove(p);
  __libc_free(p);
}
void* memalign(size_t a, size_t n) {
  void* p = __libc_memalign(a, n);
  heap_count::Add(p);
  return p;
}
void* aligned_alloc(size_t a, size_t n) { return memalign(a, n); }
int posix_memalign(void** out, size_t a, size_t n) {
  *out = memalign(a, n);
  return *out ? 0 : 12;
}
}
#endif
