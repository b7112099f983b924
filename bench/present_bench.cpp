// Repainting a browser-sized window on an X display (an Xvfb of its own):
// the copy of its pixels to the server until they are there (XSync),
// beside a bare XPutImage and XSync of the same size from a plain Xlib
// client in the same run; the whole repaint (paint and copy), the same
// repaint headless, and a scroll step of the page area.
//
// The window stands for the main window with three tabs: a caption, a row
// of tool buttons, an address edit, three tab labels, a page area full of
// text lines and a status line, at the screen's width. The copy's cost
// follows the pixels, not what drew them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <windows.h>

#include "platform/testing/paint.h"
#include "platform/testing/screen.h"
#include "platform/testing/user.h"

// Xlib last: its macros would spoil the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

int g_scrolled = 0;

// A page of text lines, moved by the scroll steps.
LRESULT CALLBACK PageProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    FillRect(dc, &ps.rcPaint, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const int line = 16;
    for (int y = (ps.rcPaint.top / line) * line; y < ps.rcPaint.bottom; y += line) {
      const std::string text = "Line " + std::to_string((y + g_scrolled) / line) +
                               ": the quick brown fox jumps over the lazy dog, and a link or two.";
      TextOutA(dc, 8, y, text.c_str(), static_cast<int>(text.size()));
    }
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

tw::testing::XServer& Server() {
  static tw::testing::XServer server;
  return server;
}

struct MainWindow {
  HWND main = nullptr, page = nullptr;
  int width = 0, height = 0;  // the client area: what the X window shows

  MainWindow() {
    // Each session of the window system starts without the classes.
    {
      WNDCLASSEXA wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = PageProc;
      wc.lpszClassName = "BenchPage";
      wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
      RegisterClassExA(&wc);
      wc.lpfnWndProc = DefWindowProcA;
      wc.lpszClassName = "BenchFrame";
      wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
      RegisterClassExA(&wc);
    }
    main = CreateWindowExA(0, "BenchFrame", "Tarnwick", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                           GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) - 28, nullptr, nullptr,
                           nullptr, nullptr);
    RECT c;
    GetClientRect(main, &c);
    width = c.right;
    height = c.bottom;
    auto child = [&](const char* cls, const char* text, int x, int y, int w, int h, DWORD style = 0) {
      return CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, main, nullptr, nullptr, nullptr);
    };
    for (int i = 0; i < 12; ++i) child("BUTTON", ("Tool " + std::to_string(i)).c_str(), 4 + i * 64, 2, 60, 24);
    child("STATIC", "Address", 4, 32, 56, 20);
    child("EDIT", "http://www.example.com/a/page/of/some/length.html", 64, 30, width - 70, 22, WS_BORDER);
    for (int i = 0; i < 3; ++i) child("BUTTON", ("Tab " + std::to_string(i + 1)).c_str(), 4 + i * 160, 56, 156, 22);
    page = CreateWindowExA(WS_EX_CLIENTEDGE, "BenchPage", "", WS_CHILD | WS_VISIBLE, 0, 80, width, height - 102, main,
                           nullptr, nullptr, nullptr);
    child("STATIC", "Done", 0, height - 20, width, 20, SS_SUNKEN);
    Repaint();
  }
  ~MainWindow() { DestroyWindow(main); }

  void Repaint() {
    RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    tw::testing::PaintPending();
  }
  void Scroll() {
    g_scrolled += 48;
    ScrollWindowEx(page, 0, -48, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE | SW_ERASE);
    tw::testing::PaintPending();
  }
};

// A plain Xlib client's own window of the same size and a bare XPutImage.
struct PlainClient {
  Display* dpy = nullptr;
  ::Window window = 0;
  XImage* image = nullptr;
  std::vector<std::uint32_t> pixels;

  PlainClient(int width, int height) {
    dpy = XOpenDisplay(Server().Name().c_str());
    if (!dpy) return;
    const int s = DefaultScreen(dpy);
    window = XCreateSimpleWindow(dpy, RootWindow(dpy, s), 0, 0, static_cast<unsigned>(width),
                                 static_cast<unsigned>(height), 0, 0, 0);
    XMapWindow(dpy, window);
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0x00336699);
    image = XCreateImage(dpy, DefaultVisual(dpy, s), static_cast<unsigned>(DefaultDepth(dpy, s)), ZPixmap, 0,
                         reinterpret_cast<char*>(pixels.data()), static_cast<unsigned>(width),
                         static_cast<unsigned>(height), 32, width * 4);
    XSync(dpy, False);
  }
  ~PlainClient() {
    if (image) {
      image->data = nullptr;
      XDestroyImage(image);
    }
    if (dpy) XCloseDisplay(dpy);
  }
  double Put() {
    const auto t0 = Clock::now();
    XPutImage(dpy, window, DefaultGC(dpy, DefaultScreen(dpy)), image, 0, 0, 0, 0, static_cast<unsigned>(image->width),
              static_cast<unsigned>(image->height));
    XSync(dpy, False);
    return Ms(t0, Clock::now());
  }
};

void Repaint(benchmark::State& state, bool shared_memory) {
  if (!Server().Ok()) {
    state.SkipWithError(("no X server: " + Server().Failure()).c_str());
    return;
  }
  tw::testing::UserSession session;
  tw::testing::Presenting shown(Server().Name(), shared_memory);
  if (!shown.Ok()) {
    state.SkipWithError("the presenter did not start");
    return;
  }
  MainWindow window;
  shown.Sync();
  PlainClient plain(window.width, window.height);
  double bare = 0, copy = 0, whole = 0, scroll = 0;
  for (auto _ : state) {
    bare += plain.Put();
    // The copy alone: everything drawn, then out until the server has it.
    window.Repaint();
    auto t0 = Clock::now();
    tw::testing::Presenting::SyncDisplay();
    copy += Ms(t0, Clock::now());
    // Paint and copy.
    t0 = Clock::now();
    window.Repaint();
    tw::testing::Presenting::SyncDisplay();
    whole += Ms(t0, Clock::now());
    t0 = Clock::now();
    window.Scroll();
    tw::testing::Presenting::SyncDisplay();
    scroll += Ms(t0, Clock::now());
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["bare_put_ms"] = bare / n;
  state.counters["copy_ms"] = copy / n;
  state.counters["copy_per_bare"] = bare > 0 ? copy / bare : 0;
  state.counters["whole_repaint_ms"] = whole / n;
  state.counters["scroll_step_ms"] = scroll / n;
  state.counters["shared_memory"] = shown.SharedMemory() ? 1 : 0;
  state.counters["pixels"] = static_cast<double>(window.width) * window.height;
}

void BM_RepaintOnTheDisplay(benchmark::State& state) { Repaint(state, true); }
void BM_RepaintOnTheDisplayOverTheConnection(benchmark::State& state) { Repaint(state, false); }

void BM_RepaintHeadless(benchmark::State& state) {
  tw::testing::UserSession session;
  MainWindow window;
  double whole = 0, scroll = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    window.Repaint();
    whole += Ms(t0, Clock::now());
    t0 = Clock::now();
    window.Scroll();
    scroll += Ms(t0, Clock::now());
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["whole_repaint_ms"] = whole / n;
  state.counters["scroll_step_ms"] = scroll / n;
}

BENCHMARK(BM_RepaintOnTheDisplay)->Unit(benchmark::kMillisecond)->Iterations(50)->UseRealTime();
BENCHMARK(BM_RepaintOnTheDisplayOverTheConnection)->Unit(benchmark::kMillisecond)->Iterations(50)->UseRealTime();
BENCHMARK(BM_RepaintHeadless)->Unit(benchmark::kMillisecond)->Iterations(50)->UseRealTime();

}  // namespace
