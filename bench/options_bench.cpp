// The options dialog on the browser run in-process.
//
// BM_OpenCancel/1: F12's command until page 0 (General 1) shows, then
// Cancel. BM_OpenCancel/0 is its floor, measured in the same run: the same
// container with no pages, run and cancelled the same way. Target: at most
// 4 times the floor ("x_floor").
//
// BM_EveryPageOk/1: the command with 1,000 search engines, 1,000 gestures,
// 158 security groups and 1,000 entries in each of the three string lists:
// every one of the 29 pages shown in turn, then OK (which applies and writes
// every file). BM_EveryPageOk/0 is the same with the lists the program
// ships (the default files). Target: at most 3 times that ("x_default").
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "../tests/browser/tabs_fixture.h"
#include "options/SAPrefsDlg.h"
#include "res/resource.h"

namespace tw::testing {
namespace {

using Clock = std::chrono::steady_clock;

// The container's page switch (posted by its tree on a new selection).
constexpr UINT kSelectPage = WM_APP + 300;

std::string ListFile(const char* section, const char* stem) {
  std::string out = std::string("[") + section + "]\r\nCount=1000\r\n";
  for (int i = 0; i < 1000; ++i)
    out += "Item" + std::to_string(i) + "=\"" + stem + std::to_string(i) + "\"\r\n";
  return out;
}

std::string Engines() {
  std::string out = "[SearchEngine]\r\nSearchEngineCount=1000\r\n";
  for (int i = 0; i < 1000; ++i) {
    const std::string k = "SearchEngine" + std::to_string(i) + "_";
    out += k + "Name=\"Engine " + std::to_string(i) + "\"\r\n" + k + "First=\"http://e" + std::to_string(i) +
           ".example/?q=\"\r\n" + k + "Last=\"&x=1\"\r\n" + k + "Lock=0\r\n" + k + "Encode=" + std::to_string(i % 4) +
           "\r\n" + k + "Shortcut=" + std::to_string(i % 30) + "\r\n" + k + "Icon=" + std::to_string(i % 3) + "\r\n";
  }
  return out;
}

std::string Gestures() {
  static const char* const kStrokes[] = {"<", "^", ">", "v"};
  std::string out = "[MouseGesture]\r\nCount=1000\r\n";
  for (int i = 0; i < 1000; ++i) {
    std::string g;
    for (int n = i + 1; n > 0; n /= 4) g += kStrokes[n % 4];
    out += "Item" + std::to_string(i) + "_Gesture=\"" + g + "\"\r\nItem" + std::to_string(i) +
           "_Command=" + std::to_string(32800 + i % 120) + "\r\n";
  }
  return out;
}

std::string Groups() {
  std::string out = "[SecurityGroup]\r\nCount=158\r\n";
  static const char* const kKeys[] = {"JavaScript", "Java", "RunActiveX", "DownloadActiveX", "Picture", "Sound", "Video"};
  for (int i = 0; i < 158; ++i) {
    const std::string k = "Item" + std::to_string(i) + "_";
    out += k + "Name=\"Group " + std::to_string(i) + "\"\r\n";
    for (int b = 0; b < 7; ++b) out += k + kKeys[b] + "=" + std::to_string((i >> b) & 1) + "\r\n";
  }
  return out;
}

class OptionsBrowser : public TabsTest {
 public:
  void TestBody() override {}
  bool Begin(bool bBigLists) {
    if (bBigLists) {
      program.write("Search.ini", Engines());
      program.write("Gesture.ini", Gestures());
      program.write("SecGroup.ini", Groups());
      program.write("Startup.ini", ListFile("StartupURL", "about:blank#"));
      program.write("IgnTitle.ini", ListFile("IgnoreTitle", "Title pattern "));
      program.write("IgnorURL.ini", ListFile("IgnoreURL", "http://filtered.example/path"));
    }
    if (!Start("QueryDefaultBrowser=0\r\nStartupURL=0\r\n")) return false;
    Frame()->ShowWindow(SW_SHOWNORMAL);
    runner->Pump();
    return true;
  }
  // The command run until its first page shows, then cancelled.
  bool OpenCancel() {
    bool shown = false;
    dialogs.Expect(IDD_PREFS, [&](DialogDriver& d) {
      PumpMessages();
      shown = d.Text(1009) == "General 1";
      d.Press(IDCANCEL);
    });
    Frame()->SendMessage(WM_COMMAND, ID_TOOLS_TARNWICK_OPTIONS);
    return shown && dialogs.pending() == 0;
  }
  // A container without pages, run and cancelled the same way.
  bool EmptyCancel() {
    bool shown = false;
    dialogs.Expect(IDD_PREFS, [&](DialogDriver& d) {
      PumpMessages();
      shown = d.Caption() == "Tarnwick Options";
      d.Press(IDCANCEL);
    });
    CSAPrefsDlg dlg;
    dlg.SetTitle("Tarnwick Options");
    dlg.DoModal();
    return shown && dialogs.pending() == 0;
  }
  // Every page shown in the order added, then OK.
  bool EveryPageOk() {
    bool shown = true;
    dialogs.Expect(IDD_PREFS, [&](DialogDriver& d) {
      PumpMessages();
      static const char* const kLast = "Confirm";
      for (int i = 1; i < 29; ++i) {
        PostMessageA(d.hwnd(), kSelectPage, static_cast<WPARAM>(i), 0);
        PumpMessages();
      }
      shown = d.Text(1009) == kLast;
      d.Press(IDOK);
    });
    Frame()->SendMessage(WM_COMMAND, ID_TOOLS_TARNWICK_OPTIONS);
    return shown && dialogs.pending() == 0 && boxes.shown().empty();
  }
};

// The floors' latest means (the benchmark library runs each case more than
// once; its last run is the longest).
double g_emptyMean = 0;

void BM_OpenCancel(benchmark::State& state) {
  const bool bPages = state.range(0) != 0;
  OptionsBrowser browser;
  if (!browser.Begin(false)) {
    state.SkipWithError("the browser did not start");
    return;
  }
  double total = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    const bool ok = bPages ? browser.OpenCancel() : browser.EmptyCancel();
    total += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (!ok) {
      state.SkipWithError("the dialog did not show as expected");
      return;
    }
  }
  const double mean = total / static_cast<double>(state.iterations());
  if (!bPages) g_emptyMean = mean;
  state.counters["ms"] = mean;
  if (g_emptyMean > 0) state.counters["x_floor"] = mean / g_emptyMean;
}
// The floor first.
BENCHMARK(BM_OpenCancel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

double g_defaultMean = 0;

void BM_EveryPageOk(benchmark::State& state) {
  const bool bBigLists = state.range(0) != 0;
  OptionsBrowser browser;
  if (!browser.Begin(bBigLists)) {
    state.SkipWithError("the browser did not start");
    return;
  }
  double total = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    const bool ok = browser.EveryPageOk();
    total += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (!ok) {
      state.SkipWithError("the pages or OK did not go as expected");
      return;
    }
  }
  const double mean = total / static_cast<double>(state.iterations());
  if (!bBigLists) g_defaultMean = mean;
  state.counters["ms"] = mean;
  if (g_defaultMean > 0) state.counters["x_default"] = mean / g_defaultMean;
}
// The default lists first.
BENCHMARK(BM_EveryPageOk)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tw::testing
