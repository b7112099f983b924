// One right-button stroke of 1,000 moves over a page of the browser run
// in-process, drawn as a hand draws one: a pixel a move, a square of 125
// pixels left, down, right and up, twice (eight directions, each shown and
// matched once recognised). With mouse gestures on it may take at most twice the same
// moves with every mouse setting off. BM_Stroke/0/0 is that floor, measured
// in the same run; "x_floor" gives each stroke's time over it. BM_Stroke/1/1
// is the worst case, shown beside it without a bound: 1,000 moves of 20
// pixels right and left in turn, every move a new direction, so the trail,
// a thousand directions long at the end, is shown and matched each time.
#include <benchmark/benchmark.h>

#include <chrono>

#include "../tests/browser/tabs_fixture.h"

namespace tw::testing {
namespace {

using Clock = std::chrono::steady_clock;

class StrokeBrowser : public TabsTest {
 public:
  void TestBody() override {}
  bool Begin(bool bGestures) {
    std::string settings =
        "EnableRightWheel=0\r\nEnableDblclkScroll=0\r\nOperatorLButtonDblclk=0\r\nOperatorRButtonDblclk=0\r\n"
        "OperatorMButtonDown=0\r\nOperatorRightLeftClick=0\r\n";
    settings += bGestures ? "EnableMouseGesture=1\r\nShowGestureState=1\r\nGestureCompleteCompare=1\r\n"
                          : "EnableMouseGesture=0\r\n";
    std::string gestures = "[MouseGesture]\r\nCount=20\r\n";
    const char* strokes[] = {"<", "^", ">", "v", "<v", "<^", "><", "^v", "v^", "<>"};
    for (int i = 0; i < 20; ++i)
      gestures += "Item" + std::to_string(i) + "_Gesture=\"" + strokes[i % 10] + strokes[(i / 10) % 10] +
                  "\"\r\nItem" + std::to_string(i) + "_Command=" + std::to_string(32800 + i) + "\r\n";
    program.write("Gesture.ini", gestures);
    ServePage("a", "<p>page</p>");
    if (!Start(settings)) return false;
    Frame()->ShowWindow(SW_SHOWNORMAL);
    Frame()->SetForegroundWindow();
    Frame()->OpenNewWindow(PageURL("a").c_str(), TRUE);
    LoadAll();
    CQuillmarView* pView = GetActiveBrowserView();
    HWND hWnd = pView ? pView->GetSafeHwnd() : nullptr;
    for (int i = 0; i < 3 && hWnd; ++i) hWnd = GetWindow(hWnd, GW_CHILD);
    page = hWnd;
    return page != nullptr;
  }
  // The 1,000 moves (client points of the page), then the release.
  void Stroke(bool bZigzag) {
    POINT pt{200, 50};
    MouseDown(ScreenPoint(page, pt.x, pt.y), VK_RBUTTON);
    for (int i = 0; i < 1000; ++i) {
      if (bZigzag) {
        pt.x = i % 2 ? 200 : 220;
      } else {
        static constexpr POINT kSteps[] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
        pt.x += kSteps[(i / 125) % 4].x;
        pt.y += kSteps[(i / 125) % 4].y;
      }
      MoveMouse(ScreenPoint(page, pt.x, pt.y));
    }
    MouseUp(ScreenPoint(page, pt.x, pt.y), VK_RBUTTON);
    runner->Pump();
  }
  HWND page = nullptr;
};

double g_floorSum = 0;
int g_floorRuns = 0;

void BM_Stroke(benchmark::State& state) {
  const bool bGestures = state.range(0) != 0;
  const bool bZigzag = state.range(1) != 0;
  StrokeBrowser browser;
  if (!browser.Begin(bGestures)) {
    state.SkipWithError("the browser did not start");
    return;
  }
  double total = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    browser.Stroke(bZigzag);
    total += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }
  const double mean = total / static_cast<double>(state.iterations());
  if (!bGestures && !bZigzag) {
    g_floorSum += mean;
    ++g_floorRuns;
  }
  state.counters["ms"] = mean;
  if (g_floorRuns) state.counters["x_floor"] = mean / (g_floorSum / g_floorRuns);
}
// The floor first.
BENCHMARK(BM_Stroke)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tw::testing
