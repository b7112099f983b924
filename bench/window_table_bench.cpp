// The desktop's window table: what one change of a top-level window costs
// with 10 and with 1,000 top-level windows on the desktop.
//
//   BM_TopLevelTitle/N     SetWindowTextA on a top-level window: written in
//                          place in the shared table.
//   BM_ChildTitle/N        the floor: the same call on a child window, which
//                          the table does not hold; all of the call but the
//                          table's write.
//   BM_TopLevelMakeAndDestroy/N, BM_ChildMakeAndDestroy/N
//                          a window made, shown and destroyed, top-level and
//                          (the floor) child.
//   BM_WholeFileRewrite/N  the peer: what a table kept as one file costs per
//                          change, a file of N windows' records written anew
//                          and renamed over the old one, as the table was
//                          kept before.
// A change should cost the same at 10 and at 1,000, and stay a few
// microseconds above its floor; the peer grows with N.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include <windows.h>

#include "platform/testing/base.h"
#include "platform/testing/user.h"
#include "platform/testing/xproc.h"

namespace {

constexpr const char* kClass = "BenchWindow";

void RegisterOnce() {
  static const bool done = [] {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = kClass;
    return RegisterClassExA(&wc) != 0;
  }();
  (void)done;
}

// A desktop of its own with `count` top-level windows of this thread, like a
// browser's frames, each with a title and a property.
class Desktop {
 public:
  explicit Desktop(int count) : m_desktop(m_folder.linux_of("desktop")) {
    RegisterOnce();
    for (int i = 0; i < count; ++i) {
      const std::string title = "Page " + std::to_string(i) + " - Tarnwick";
      HWND h = CreateWindowExA(0, kClass, title.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                               nullptr, nullptr, nullptr);
      SetPropA(h, "Tarnwick-Mutex", reinterpret_cast<HANDLE>(1));
      m_windows.push_back(h);
    }
  }
  ~Desktop() {
    for (HWND h : m_windows) DestroyWindow(h);
  }
  HWND first() const { return m_windows.front(); }
  const tw::testing::TempFolder& folder() const { return m_folder; }

 private:
  tw::testing::TempFolder m_folder;
  tw::testing::ScopedDesktopFolder m_desktop;
  std::vector<HWND> m_windows;
};

void Retitle(benchmark::State& state, HWND target) {
  const char* titles[] = {"Page one - Tarnwick", "Page two - Tarnwick"};
  int i = 0;
  for (auto _ : state) SetWindowTextA(target, titles[i++ & 1]);
}

void BM_TopLevelTitle(benchmark::State& state) {
  Desktop d(static_cast<int>(state.range(0)));
  const tw::testing::WindowTableWrites before = tw::testing::CountWindowTableWrites();
  Retitle(state, d.first());
  const tw::testing::WindowTableWrites after = tw::testing::CountWindowTableWrites();
  state.counters["files_made"] = static_cast<double>(after.made - before.made);
  state.counters["files_grown"] = static_cast<double>(after.grown - before.grown);
  state.counters["in_place_per_change"] =
      static_cast<double>(after.changes - before.changes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TopLevelTitle)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_ChildTitle(benchmark::State& state) {
  Desktop d(static_cast<int>(state.range(0)));
  HWND child = CreateWindowExA(0, kClass, "child", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, d.first(), nullptr, nullptr,
                               nullptr);
  Retitle(state, child);
}
BENCHMARK(BM_ChildTitle)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

void MakeAndDestroy(benchmark::State& state, DWORD style, HWND parent) {
  for (auto _ : state) {
    HWND h = CreateWindowExA(0, kClass, "New", style, 0, 0, 50, 50, parent, nullptr, nullptr, nullptr);
    DestroyWindow(h);
  }
}

void BM_TopLevelMakeAndDestroy(benchmark::State& state) {
  Desktop d(static_cast<int>(state.range(0)));
  const tw::testing::WindowTableWrites before = tw::testing::CountWindowTableWrites();
  MakeAndDestroy(state, WS_POPUP | WS_VISIBLE, nullptr);
  const tw::testing::WindowTableWrites after = tw::testing::CountWindowTableWrites();
  state.counters["files_made"] = static_cast<double>(after.made - before.made);
  state.counters["files_grown"] = static_cast<double>(after.grown - before.grown);
}
BENCHMARK(BM_TopLevelMakeAndDestroy)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_ChildMakeAndDestroy(benchmark::State& state) {
  Desktop d(static_cast<int>(state.range(0)));
  MakeAndDestroy(state, WS_CHILD | WS_VISIBLE, d.first());
}
BENCHMARK(BM_ChildMakeAndDestroy)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The earlier way: every change read the whole table, wrote it anew under
// its lock and renamed it over the old file. Records as large as the ones
// above (handle, styles, class, title, one property: about 80 bytes).
void BM_WholeFileRewrite(benchmark::State& state) {
  tw::testing::TempFolder folder;
  const std::string path = folder.linux_of("windows.table");
  const std::string tmp = path + ".new";
  const std::string lock = path + ".lock";
  std::string bytes;
  for (int i = 0; i < state.range(0); ++i) bytes += std::string(32, '\1') + "BenchWindow Page " + std::to_string(i) +
                                                     " - Tarnwick Tarnwick-Mutex" + std::string(8, '\0');
  {
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  std::string read(bytes.size(), '\0');
  for (auto _ : state) {
    const int l = open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    const int in = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    benchmark::DoNotOptimize(::read(in, read.data(), read.size()));
    close(in);
    std::string copy = read;  // decoded and encoded again
    copy[40] ^= 1;
    const int out = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    benchmark::DoNotOptimize(::write(out, copy.data(), copy.size()));
    close(out);
    rename(tmp.c_str(), path.c_str());
    close(l);
  }
}
BENCHMARK(BM_WholeFileRewrite)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
