// "Snapshot.ini" of 128 snapshots of 32 pages each.
// BM_LoadSnapshots and BM_SaveSnapshots: one load or one save of the file.
// Each cycle is followed, outside the timed part, by its floor measured in
// the same run: one plain read of the same bytes, or one plain write of
// them (create, write, close), and, for the save, also the durable write
// any complete save needs (write, flush to the disk, rename over the
// file). "floor_ms" is the plain floor's mean and "x_floor" the cycle's
// time over it; "durable_ms" and "x_durable" the same for the durable
// write. The target: each within 10 times its plain floor.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include <windows.h>

#include "favorites/WindowSnapshot.h"
#include "platform/testing/base.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

CWindowSnapshotList BuildList() {
  CWindowSnapshotList list;
  for (int i = 0; i < 128; ++i) {
    CWindowSnapshot s;
    s.strName.Format("2004/02/03 09:%02d:%02d snapshot %d", i / 60, i % 60, i);
    for (int j = 0; j < 32; ++j) {
      CSessionPage page;
      page.strURL.Format("http://www.example%d.test/section/%d/page.html?id=%d&lang=en", i, j, i * 32 + j);
      page.nSecurity = 0x13F;
      page.nAutoRefresh = 30;
      s.pages.push_back(page);
    }
    list.push_back(s);
  }
  return list;
}

struct Fixture {
  Fixture() : path(temp.win("Snapshot.ini")), list(BuildList()) {
    SaveWindowSnapshotFile(path.c_str(), list);
    bytes = temp.read("Snapshot.ini");
  }
  tw::testing::TempFolder temp;
  std::string path;
  CWindowSnapshotList list;
  std::string bytes;
};

double PlainRead(const std::string& path, size_t size) {
  const auto start = Clock::now();
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  std::string buffer(size, '\0');
  DWORD read = 0;
  ReadFile(h, buffer.data(), static_cast<DWORD>(size), &read, nullptr);
  CloseHandle(h);
  benchmark::DoNotOptimize(buffer.data());
  return Ms(Clock::now() - start);
}

double PlainWrite(const std::string& path, const std::string& bytes) {
  const auto start = Clock::now();
  HANDLE h = CreateFileA((path + ".plain").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(h);
  return Ms(Clock::now() - start);
}

double DurableWrite(const std::string& path, const std::string& bytes) {
  const auto start = Clock::now();
  const std::string temp = path + ".floor";
  HANDLE h = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  FlushFileBuffers(h);
  CloseHandle(h);
  MoveFileExA(temp.c_str(), (path + ".copy").c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  return Ms(Clock::now() - start);
}

void BM_LoadSnapshots(benchmark::State& state) {
  Fixture fx;
  double cycles = 0, floors = 0;
  for (auto _ : state) {
    CWindowSnapshotList list;
    const auto start = Clock::now();
    if (!LoadWindowSnapshotFile(fx.path.c_str(), list) || list.size() != 128) state.SkipWithError("load failed");
    const auto stop = Clock::now();
    cycles += Ms(stop - start);
    state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    floors += PlainRead(fx.path, fx.bytes.size());
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["floor_ms"] = floors / n;
  state.counters["x_floor"] = floors > 0 ? cycles / floors : 0;
  state.counters["file_kb"] = static_cast<double>(fx.bytes.size() / 1024);
}
BENCHMARK(BM_LoadSnapshots)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SaveSnapshots(benchmark::State& state) {
  Fixture fx;
  double cycles = 0, floors = 0, durable = 0;
  int round = 0;
  for (auto _ : state) {
    // A change each time, so that every save writes.
    fx.list.front().strName.Format("snapshot %08d", ++round);
    const auto start = Clock::now();
    if (!SaveWindowSnapshotFile(fx.path.c_str(), fx.list)) state.SkipWithError("save failed");
    const auto stop = Clock::now();
    cycles += Ms(stop - start);
    state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    floors += PlainWrite(fx.path, fx.bytes);
    durable += DurableWrite(fx.path, fx.bytes);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["floor_ms"] = floors / n;
  state.counters["x_floor"] = floors > 0 ? cycles / floors : 0;
  state.counters["durable_ms"] = durable / n;
  state.counters["x_durable"] = durable > 0 ? cycles / durable : 0;
}
BENCHMARK(BM_SaveSnapshots)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
