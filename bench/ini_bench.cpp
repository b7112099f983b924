// The INI engine on list files of 10,000 and 100,000 items: load, IniGetList,
// IniSetString of every item, IniSave, IniClose. Beside it, one plain read and
// one plain write of the same bytes, and the save helper alone, to show what
// the engine adds to the file traffic. Time per cycle is the benchmark's;
// "peak_heap_kb" is the most heap in use during a cycle above what was in use
// before it, counted by wrapping malloc. Sanitizer builds, whose allocator
// owns malloc, report "peak_rss_kb" instead: the growth of the resident set
// (Linux's high-water mark, reset before each cycle), which reads low when
// the C library reuses memory it kept from earlier cycles.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TW_BENCH_NO_HEAP_COUNT 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TW_BENCH_NO_HEAP_COUNT 1
#endif

namespace heap_count {
long long g_inUse = 0;
long long g_peak = 0;
void Add(void* p) {
  if (!p) return;
  g_inUse += static_cast<long long>(malloc_usable_size(p));
  if (g_inUse > g_peak) g_peak = g_inUse;
}
void Remove(void* p) {
  if (p) g_inUse -= static_cast<long long>(malloc_usable_size(p));
}
void ResetPeak() { g_peak = g_inUse; }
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

#include "core/Ini.h"
#include "core/SaveFile.h"
#include "platform/testing/base.h"

namespace {

std::string ListFile(int items) {
  std::string bytes = "[History]\r\nCount=" + std::to_string(items) + "\r\n";
  char line[160];
  for (int i = 0; i < items; ++i) {
    std::snprintf(line, sizeof line, "Item%d=\"http://www.example.com/articles/%d/a-page-title-of-some-length.html\"\r\n",
                  i, i);
    bytes += line;
  }
  return bytes + "\r\n";
}

long StatusKb(const char* field) {
  std::ifstream f("/proc/self/status");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
  return 0;
}

// Writing 5 to clear_refs resets VmHWM to the current resident set.
bool ResetPeak() {
  std::ofstream f("/proc/self/clear_refs");
  f << "5";
  f.flush();
  return f.good();
}

struct ListFixture {
  explicit ListFixture(int items) : bytes(ListFile(items)), path(folder.win("list.ini")) { folder.write("list.ini", bytes); }
  tw::testing::TempFolder folder;
  std::string bytes;
  std::string path;
};

void BM_IniListCycle(benchmark::State& state) {
  const int items = static_cast<int>(state.range(0));
  ListFixture fx(items);
  long peak = 0;
  long long heapPeak = 0;
  char key[32];
  for (auto _ : state) {
    state.PauseTiming();
    bool reset = ResetPeak();
    long base = StatusKb("VmRSS:");
    long long heapBase = heap_count::g_inUse;
    heap_count::ResetPeak();
    state.ResumeTiming();

    if (!IniOpen(fx.path.c_str(), TRUE)) state.SkipWithError("IniOpen failed");
    CStringArray list;
    IniGetList("History", list);
    if (list.GetSize() != items) state.SkipWithError("IniGetList read a wrong count");
    for (int i = 0; i < items; ++i) {
      std::snprintf(key, sizeof key, "Item%d", i);
      IniSetString("History", key, list[i]);
    }
    if (!IniSave(fx.path.c_str())) state.SkipWithError("IniSave failed");
    IniClose();

    state.PauseTiming();
    if (reset) peak = std::max(peak, StatusKb("VmHWM:") - base);
    heapPeak = std::max(heapPeak, heap_count::g_peak - heapBase);
    state.ResumeTiming();
  }
#ifndef TW_BENCH_NO_HEAP_COUNT
  state.counters["peak_heap_kb"] = static_cast<double>(heapPeak / 1024);
#else
  state.counters["peak_rss_kb"] = static_cast<double>(peak);
#endif
  state.counters["file_kb"] = static_cast<double>(fx.bytes.size() / 1024);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(fx.bytes.size()));
}

void BM_PlainRead(benchmark::State& state) {
  ListFixture fx(static_cast<int>(state.range(0)));
  std::string buffer(fx.bytes.size(), '\0');
  for (auto _ : state) {
    HANDLE h = CreateFileA(fx.path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    DWORD read = 0;
    ReadFile(h, buffer.data(), GetFileSize(h, nullptr), &read, nullptr);
    CloseHandle(h);
    benchmark::DoNotOptimize(read);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(fx.bytes.size()));
}

void BM_PlainWrite(benchmark::State& state) {
  ListFixture fx(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    HANDLE h = CreateFileA(fx.path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(h, fx.bytes.data(), static_cast<DWORD>(fx.bytes.size()), &written, nullptr);
    CloseHandle(h);
    benchmark::DoNotOptimize(written);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(fx.bytes.size()));
}

// The save helper alone: temporary file, flush to the disk, replace.
void BM_SaveFileContents(benchmark::State& state) {
  ListFixture fx(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    if (!SaveFileContents(fx.path.c_str(), fx.bytes.data(), fx.bytes.size())) state.SkipWithError("save failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(fx.bytes.size()));
}

}  // namespace

BENCHMARK(BM_IniListCycle)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRead)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWrite)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveFileContents)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
