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
//                          change at the least: under its lock, a file of N
//                          windows' records read, written anew and renamed
//                          over the old one (without decoding and encoding).
//   BM_ProgramTabOpenAndClose
//                          the whole program opens a tab, loads its page and
//                          closes it, again and again: reported are the
//                          table's writes per tab (all processes), and how
//                          often its file was made anew or replaced.
// A change should cost the same at 10 and at 1,000 and stay a few
// microseconds above its floor, far below the peer.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <windows.h>

#include "platform/testing/base.h"
#include "platform/testing/program.h"
#include "platform/testing/user.h"
#include "platform/testing/xproc.h"
#include "whole_program.h"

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

// The MDI client's children, and how many of them carry their page's title.
std::pair<int, int> Tabs(const tw::testing::ControlClient& control, HWND client) {
  int count = -1, titled = 0;
  std::istringstream in(control.Describe(client).text);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("children ", 0) == 0) count = std::stoi(line.substr(9));
    if (line.rfind("child ", 0) == 0 && line.find("\"Page ") != std::string::npos) ++titled;
  }
  return {count, titled};
}

ino_t Inode(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

void BM_ProgramTabOpenAndClose(benchmark::State& state) {
  auto owner = NewProgramFolder();
  tw::testing::ProgramUnderTest& program = *owner;
  program.Write("Tarnwick.ini", "[Generic]\nInitialize=0\nQueryDefaultBrowser=0\nNewTabPosition=0\nSetTabCount=0\n");
  program.Write("pages/p.html", "<html><head><title>Page 1</title></head><body><p>Some text.</p></body></html>");
  const pid_t pid = program.Start();
  HWND main = program.WaitForWindow("", "Tarnwick-Mutex");
  if (!main || !program.WaitForChannel(pid)) {
    state.SkipWithError(program.Report().c_str());
    return;
  }
  tw::testing::ControlClient control = program.Control(pid);
  const tw::testing::WindowLine* clientLine = tw::testing::FindLine(control.Tree(), "MDIClient");
  if (!clientLine) {
    state.SkipWithError("no MDI client");
    return;
  }
  HWND client = clientLine->hwnd;
  const std::string url = "file://" + program.program_folder() + "/pages/p.html";
  const std::string table = tw::testing::WindowTablePath();
  // The program's first tab, as it starts, is not counted.
  PollUntil([&] { return Tabs(control, client).first >= 0; }, 60, std::chrono::milliseconds(5));
  for (const tw::testing::WindowLine& line : control.Tree())
    if (line.parent == client) control.Post(line.hwnd, WM_CLOSE, 0, 0);
  PollUntil([&] { return Tabs(control, client).first == 0; }, 60, std::chrono::milliseconds(5));
  const std::uint64_t writes = tw::testing::WindowTableChangeCount();
  const ino_t inode = Inode(table);
  std::int64_t tabs = 0;
  for (auto _ : state) {
    control.SendCopyData(main, 0, 0, url + '\0');
    if (!PollUntil([&] { return Tabs(control, client).second == 1; }, 60, std::chrono::microseconds(500))) {
      state.SkipWithError("the tab did not load");
      break;
    }
    for (const tw::testing::WindowLine& line : control.Tree())
      if (line.parent == client) control.Post(line.hwnd, WM_CLOSE, 0, 0);
    if (!PollUntil([&] { return Tabs(control, client).first == 0; }, 60, std::chrono::microseconds(500))) {
      state.SkipWithError("the tab did not close");
      break;
    }
    ++tabs;
  }
  if (tabs > 0) {
    state.counters["table_writes_per_tab"] =
        static_cast<double>(tw::testing::WindowTableChangeCount() - writes) / static_cast<double>(tabs);
    state.counters["table_file_replaced"] = Inode(table) != inode ? 1 : 0;
  }
  control.Post(main, WM_CLOSE, 0, 0);
  program.WaitForExit(pid);
}
BENCHMARK(BM_ProgramTabOpenAndClose)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
