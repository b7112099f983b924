// One tick of the main frame's timers that look at every tab: the throbber
// (1), the overall progress (3), the clipboard monitor (4, with a new text
// each tick that names a page already open, so the scan runs and every tab
// is compared and none opens) and the background save (5). Timer 5 is
// measured in its two kinds of tick: with the favorites auto-save on and
// nothing to save, and the tick that writes "LastWnd.ini" from every tab
// (each measured tick is the tenth since the last write, with the session
// marked changed and one tab's period changed, so that the file's bytes
// differ from what it holds and it is written, not only compared). The browser runs in-process on the manual clock with N
// loaded tabs; each tick is the four WM_TIMER messages sent to the frame.
// Run at 50 tabs and then at 200 in the same run: each 200-tab run reports
// its tick as a multiple of the 50-tab one ("x_50") beside the ceiling it
// must stay under ("ceiling", 5).
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>

#include <windows.h>

#include <engine/com_browser.h>

#include "app/QuillmarApp.h"
#include "browser/QuillmarView.h"
#include "core/DefaultBrowser.h"
#include "frame/MainFrame.h"
#include "platform/testing/base.h"
#include "platform/testing/clipboard.h"
#include "platform/testing/dialog.h"
#include "platform/testing/engine.h"
#include "platform/testing/mfc.h"
#include "platform/testing/msgbox.h"
#include "platform/testing/registry.h"
#include "platform/testing/user.h"

namespace {

using namespace tw::testing;
using Clock = std::chrono::steady_clock;

constexpr double kCeiling = 5.0;

// The browser of the whole run, built once, with as many tabs as asked so far.
struct Browser {
  TempFolder program;
  TempFolder desktop;
  ScopedProgramFile programFile{program.linux_of("tarnwick")};
  ScopedDesktopFolder desktopFolder{desktop.linux_path()};
  ScopedRegistry registry;
  ManualClock clock;
  UserSession session;
  MessageBoxes boxes;
  Dialogs dialogs;
  ScopedClipboard clipboard;
  ServedPages pages;
  CQuillmarApp app;
  std::unique_ptr<AppRunner> runner;
  int tabs = 0;

  Browser() {
    for (LPCTSTR lpszType : g_DefaultBrowserTypes)
      registry.SetString(std::string("HKCR\\") + lpszType + "\\shell", "", "Tarnwick");
    program.write("Tarnwick.ini", "[Generic]\r\nCheckClipboard=1\r\nSetTabCount=0\r\nFavoriteAutoSave=1\r\n");
    runner = std::make_unique<AppRunner>(app);
    runner->Start();
  }
  CMainFrame* Frame() { return app.GetMainFrame(); }
  void GrowTo(int n) {
    for (; tabs < n; ++tabs) {
      const std::string url = "http://p" + std::to_string(tabs) + ".test/";
      pages.Serve(url, "<html><head><title>Page " + std::to_string(tabs) + "</title></head><body>x</body></html>");
      CQuillmarView* pView = Frame()->OpenNewWindow(url.c_str(), FALSE);
      if (pView && pView->m_pBrowserApp) CompleteNavigation(*tw::engine::com::BrowserOf(pView->m_pBrowserApp));
    }
    runner->Pump();
  }
};

Browser& TheBrowser() {
  static Browser* browser = new Browser;  // lives for the run
  return *browser;
}

// The 50-tab tick of each kind, by the benchmark's name.
std::map<std::string, double> g_small;

void Report(benchmark::State& state, const std::string& kind, int nTabs, double total) {
  Browser& b = TheBrowser();
  const double mean = total / static_cast<double>(state.iterations());
  state.counters["tick_us"] = mean;
  state.counters["tabs"] = b.Frame()->GetTabCount();
  if (nTabs == 50) g_small[kind] = mean;
  if (nTabs == 200 && g_small[kind] > 0) {
    state.counters["x_50"] = mean / g_small[kind];
    state.counters["ceiling"] = kCeiling;
  }
}

// Timers 1, 3, 4 and 5 as they tick, timer 5 with nothing to save.
double Tick(HWND hFrame) {
  const auto start = Clock::now();
  SendMessageA(hFrame, WM_TIMER, TIMER_THROBBER, 0);
  SendMessageA(hFrame, WM_TIMER, TIMER_PROGRESS, 0);
  SendMessageA(hFrame, WM_TIMER, TIMER_CLIPBOARD, 0);
  SendMessageA(hFrame, WM_TIMER, TIMER_AUTOSAVE, 0);
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

void BM_TimerTick(benchmark::State& state) {
  const int nTabs = static_cast<int>(state.range(0));
  Browser& b = TheBrowser();
  b.GrowTo(nTabs);
  HWND hFrame = b.Frame()->GetSafeHwnd();
  int n = 0;
  double total = 0;
  for (auto _ : state) {
    state.PauseTiming();
    b.clipboard.PutText("copied " + std::to_string(n++) + " http://p0.test/");
    // Every tab is loaded: nothing marks the session changed, and timer 5
    // finds nothing to write.
    b.Frame()->ClearSessionChanged();
    state.ResumeTiming();
    total += Tick(hFrame);
  }
  Report(state, "idle", nTabs, total);
}

// The same tick when timer 5 writes the session file of every tab.
void BM_TimerTickWritingSession(benchmark::State& state) {
  const int nTabs = static_cast<int>(state.range(0));
  Browser& b = TheBrowser();
  b.GrowTo(nTabs);
  HWND hFrame = b.Frame()->GetSafeHwnd();
  // Timer 5 ticks until it writes: its count of ticks since then is known.
  b.Frame()->SetSessionChanged();
  for (int i = 0; i < 20 && b.Frame()->IsSessionChanged(); ++i) SendMessageA(hFrame, WM_TIMER, TIMER_AUTOSAVE, 0);
  if (b.Frame()->IsSessionChanged()) {
    state.SkipWithError("timer 5 never wrote the session file");
    return;
  }
  int n = 0;
  double total = 0;
  for (auto _ : state) {
    state.PauseTiming();
    b.clipboard.PutText("copied " + std::to_string(n++) + " http://p0.test/");
    // The nine ticks in between, then the tenth writes.
    for (int i = 0; i < 9; ++i) SendMessageA(hFrame, WM_TIMER, TIMER_AUTOSAVE, 0);
    if (CQuillmarView* pView = b.Frame()->GetTabView(0)) pView->m_nAutoRefresh = n % 2 ? 30 : 0;
    b.Frame()->SetSessionChanged();
    state.ResumeTiming();
    total += Tick(hFrame);
    if (b.Frame()->IsSessionChanged()) {
      state.SkipWithError("the tick did not write the session file");
      return;
    }
  }
  Report(state, "session", nTabs, total);
}

// The 50-tab floors first; the browser then grows to 200.
BENCHMARK(BM_TimerTick)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TimerTickWritingSession)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TimerTick)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TimerTickWritingSession)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
