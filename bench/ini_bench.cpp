// The INI engine on list files of 10,000 and 100,000 items.
// BM_IniListFile is one list file's round trip: IniOpen, IniGetList,
// IniSetList, IniSave, IniClose. Each of its cycles is followed, outside the
// timed part, by its floor: one plain read of the same file's bytes and one
// durable write of them (write, flush to the disk, rename over the file).
// "floor_ms" is the floor's mean and "x_floor" the cycle's time over it, both
// measured in the same run, cycle by cycle, so that the disk's mood of the
// moment weighs on both alike. "open_ms" ... "close_ms" split the cycle's
// mean by call (close: IniClose and freeing the list).
// BM_IniListCycle sets every item on its own (IniSetString) instead of
// with IniSetList. Beside them, one plain read and one plain write of the same
// bytes, and the save helper alone, to show what the engine adds to the file
// traffic. Time per cycle is the benchmark's;
// "peak_heap_kb" is the most heap in use during a cycle above what was in use
// before it, counted by wrapping malloc. Sanitizer builds, whose allocator
// owns malloc, report "peak_rss_kb" instead: the growth of the resident set
// (Linux's high-water mark, reset before each cycle), which reads low when
// the C library reuses memory it kept from earlier cycles.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "heap_count.h"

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

// One plain read of the file and one durable write of the same bytes: a
// temporary file written in one piece, flushed to the disk, renamed over the
// file. Returns FALSE when a step fails.
BOOL ReadAndWriteDurably(const ListFixture& fx, std::string& buffer, const std::string& temp) {
  HANDLE in = CreateFileA(fx.path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (in == INVALID_HANDLE_VALUE) return FALSE;
  DWORD size = GetFileSize(in, nullptr);
  buffer.resize(size);
  DWORD read = 0;
  BOOL ok = ReadFile(in, buffer.data(), size, &read, nullptr) && read == size;
  CloseHandle(in);
  if (!ok) return FALSE;
  HANDLE out = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (out == INVALID_HANDLE_VALUE) return FALSE;
  DWORD written = 0;
  ok = WriteFile(out, buffer.data(), size, &written, nullptr) && written == size && FlushFileBuffers(out);
  ok = CloseHandle(out) && ok;
  return ok && MoveFileExA(temp.c_str(), fx.path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

void BM_IniListFile(benchmark::State& state) {
  const int items = static_cast<int>(state.range(0));
  ListFixture fx(items);
  const std::string temp = fx.path + ".floor";
  std::string buffer;
  double cycles = 0, floors = 0;
  double phases[5] = {};  // open, get, set, save, close and the list's end
  auto ms = [](auto from, auto to) { return std::chrono::duration<double, std::milli>(to - from).count(); };
  const std::string first = "http://www.example.com/articles/0/a-page-title-of-some-length.html";
  const std::string changed = "http://www.example.com/articles/0/b-page-title-of-some-length.html";
  std::string changedBytes = fx.bytes;
  changedBytes.replace(changedBytes.find(first), first.size(), changed);
  long long turn = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    decltype(start) t[4];
    {
      if (!IniOpen(fx.path.c_str(), TRUE)) state.SkipWithError("IniOpen failed");
      t[0] = std::chrono::steady_clock::now();
      CStringArray list;
      IniGetList("History", list);
      if (list.GetSize() != items) state.SkipWithError("IniGetList read a wrong count");
      t[1] = std::chrono::steady_clock::now();
      // One item changes each cycle, so that every save writes the file (a
      // save of the bytes the file holds already leaves it alone).
      list[0] = (++turn % 2) ? changed.c_str() : first.c_str();
      if (!IniSetList("History", list)) state.SkipWithError("IniSetList failed");
      t[2] = std::chrono::steady_clock::now();
      if (!IniSave(fx.path.c_str())) state.SkipWithError("IniSave failed");
      t[3] = std::chrono::steady_clock::now();
      IniClose();
    }
    auto middle = std::chrono::steady_clock::now();
    phases[0] += ms(start, t[0]);
    for (int i = 1; i < 4; ++i) phases[i] += ms(t[i - 1], t[i]);
    phases[4] += ms(t[3], middle);

    state.PauseTiming();
    auto floorStart = std::chrono::steady_clock::now();
    if (!ReadAndWriteDurably(fx, buffer, temp)) state.SkipWithError("the floor's read or write failed");
    auto floorEnd = std::chrono::steady_clock::now();
    cycles += std::chrono::duration<double, std::milli>(middle - start).count();
    floors += std::chrono::duration<double, std::milli>(floorEnd - floorStart).count();
    state.ResumeTiming();
  }
  if (buffer != ((turn % 2) ? changedBytes : fx.bytes)) state.SkipWithError("the cycle wrote other bytes than its list");
  double n = static_cast<double>(state.iterations());
  const char* names[5] = {"open_ms", "getlist_ms", "setlist_ms", "save_ms", "close_ms"};
  for (int i = 0; i < 5; ++i) state.counters[names[i]] = phases[i] / n;
  state.counters["floor_ms"] = floors / n;
  state.counters["x_floor"] = floors > 0 ? cycles / floors : 0;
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

BENCHMARK(BM_IniListFile)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IniListCycle)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRead)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWrite)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveFileContents)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
