// A full repaint of the real main window (three tabs, the active one a page
// with a style sheet, already laid out) until its pixels are on an X server
// of the bench's own (XSync), timed inside the program by the control
// channel's repaint request: the whole and the copy's share of it, beside a
// bare XPutImage and XSync of the same size from a plain Xlib client in the
// same run (on a server with shared memory, and on one without, where the
// pixels go over the connection). Reported beside it: the same repaint of a headless instance and
// a scroll step of the active page (the page scrolled by a line, what that
// left to paint painted and shown).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <windows.h>

#include "platform/testing/program.h"
#include "platform/testing/screen.h"
#include "whole_program.h"

// Xlib last: its macros would spoil the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using tw::testing::ControlAnswer;
using tw::testing::ProgramView;
using tw::testing::WindowLine;

tw::testing::XServer& Server() {
  static tw::testing::XServer server;
  return server;
}

// A server that offers no shared memory: the pixels go over the connection.
tw::testing::XServer& ServerWithoutSharedMemory() {
  static tw::testing::XServer server("1024x768x24", {"-extension", "MIT-SHM"});
  return server;
}

// A page of the kind people read, long enough to scroll, with a style sheet.
std::string StyledPage(const std::string& title) {
  std::ostringstream p;
  p << "<!DOCTYPE html><html><head><meta charset=utf-8><title>" << title << "</title><style>"
       "body{font-family:sans-serif;margin:8px;background:#fdfdf8}h1{font-size:32px;color:#224}"
       "h2{border-bottom:2px solid #88a;color:#335}p{line-height:1.4}.note{background:#eef;padding:4px}"
       "table{border-collapse:collapse}td{border:1px solid #888;padding:2px 6px}a{color:#0645ad}"
       "#banner{background:#2a4d8f;color:white;height:48px;padding:8px}"
       "</style></head><body><div id=banner>"
    << title << "</div><h1 id=" << title << ">" << title << "</h1>";
  for (int s = 0; s < 16; ++s) {
    p << "<h2>Section " << s << "</h2>";
    for (int i = 0; i < 4; ++i)
      p << "<p" << (i == 2 ? " class=note" : "") << ">Paragraph " << i << " of section " << s
        << ": the quick brown fox jumps over the lazy dog. <a href=\"#s" << s << "\">A link</a> and "
        << "<em>some emphasis</em>, then <b>bold words</b> to end the sentence.</p>";
    p << "<ul><li>One</li><li>Two</li><li>Three</li></ul>";
  }
  p << "<table>";
  for (int r = 0; r < 40; ++r) p << "<tr><td>row " << r << "</td><td>" << r * r << "</td></tr>";
  p << "</table></body></html>";
  return p.str();
}

// "whole US copy US" or "whole US headless", in milliseconds; whole < 0
// when the answer is something else.
struct Timing {
  double whole = -1, copy = -1;
};
Timing Parse(const ControlAnswer& a) {
  Timing t;
  if (!a) return t;
  std::istringstream in(a.text);
  std::string word, what;
  long long whole = -1, copy = -1;
  if (!(in >> word >> whole) || word != "whole" || !(in >> what)) return t;
  if (what == "copy" && !(in >> copy)) return t;
  t.whole = static_cast<double>(whole) / 1000.0;
  t.copy = copy >= 0 ? static_cast<double>(copy) / 1000.0 : -1;
  return t;
}

// The program in a folder of its own with three tabs, on the display or
// headless, once the active tab's page is laid out.
struct Session {
  std::unique_ptr<tw::testing::ProgramUnderTest> program = NewProgramFolder();
  pid_t pid = -1;
  HWND main = nullptr, page = nullptr;
  HWND embedding = nullptr;  // the active tab's in-place window, whose description has the scroll
  ::Window xid = 0;  // the X window that shows the main window, on the display
  unsigned width = 0, height = 0;
  std::string failure;

  // server: the display to show the windows on; nullptr: headless.
  explicit Session(tw::testing::XServer* server) {
    const bool display = server != nullptr;
    program->Write("Tarnwick.ini", "[Generic]\r\nInitialize=0\r\nQueryDefaultBrowser=0\r\n");
    std::vector<std::string> pages;
    for (const char* name : {"First", "Second", "Third"}) {
      program->Write(std::string("pages/") + name + ".html", StyledPage(name));
      pages.push_back("file://" + program->program_folder() + "/pages/" + name + ".html");
    }
    Display* d = nullptr;
    if (display) {
      if (!server->Ok()) {
        failure = "no X server: " + server->Failure();
        return;
      }
      d = XOpenDisplay(server->Name().c_str());
      if (!d) {
        failure = "cannot watch the X server";
        return;
      }
      XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
      XSync(d, False);
      program->SetEnv("DISPLAY", server->Name());
      program->SetEnv("TWPLATFORM_HEADLESS", "0");
    } else {
      program->SetEnv("TWPLATFORM_HEADLESS", "1");
    }
    pid = program->Start(pages);
    main = pid > 0 ? program->WaitForWindow("", "Tarnwick-Mutex", 30000) : nullptr;
    if (!main || !program->WaitForChannel(pid, 30000)) {
      failure = program->Report();
      if (d) XCloseDisplay(d);
      return;
    }
    if (d) {
      // The main window's X window: the first top-level one mapped.
      XSync(d, False);
      while (XPending(d) > 0 && !xid) {
        XEvent ev;
        XNextEvent(d, &ev);
        if (ev.type == MapNotify && !ev.xmap.override_redirect) xid = ev.xmap.window;
      }
      ::Window root = 0;
      int x = 0, y = 0;
      unsigned border = 0, depth = 0;
      if (!xid || !XGetGeometry(d, xid, &root, &x, &y, &width, &height, &border, &depth)) {
        failure = "the main window is not mapped on the display";
        XCloseDisplay(d);
        return;
      }
      XCloseDisplay(d);
    }
    // The first page named is the active tab.
    page = LaidOutPage("First");
    if (!page) failure = "the active tab's page was not laid out\n" + program->Report();
  }
  ~Session() {
    if (pid > 0 && main) {
      Control().Post(main, WM_CLOSE, 0, 0);
      program->WaitForExit(pid, 30000);
    }
  }

  tw::testing::ControlClient Control() const { return program->Control(pid); }

  // The page window of the tab whose page has the heading once the page is
  // loaded and laid out.
  HWND LaidOutPage(const std::string& heading) {
    const bool seen = Control().WaitForView(
        [](const WindowLine& w) { return w.cls == "Shell Embedding"; },
        [&](const ProgramView& v) {
          for (HWND h : v.described) {
            const std::string* text = v.Description(h);
            if (!text || tw::testing::DescribedValue(*text, "ready") != "4") continue;
            if (text->find("box \"" + heading + "\"") == std::string::npos) continue;
            embedding = h;
            return true;
          }
          return false;
        },
        30000);
    if (!seen) return nullptr;
    const auto tree = Control().Tree();
    HWND view = nullptr, server = nullptr;
    int tabs = 0;
    for (const WindowLine& w : tree) {
      if (w.parent == embedding && w.cls == "Shell DocObject View") view = w.hwnd;
      if (w.cls == "Shell Embedding") ++tabs;
    }
    for (const WindowLine& w : tree)
      if (view && w.parent == view && w.cls == "Internet Explorer_Server") server = w.hwnd;
    return tabs == 3 ? server : nullptr;
  }
};

// This process reaches the desktop of one program folder at a time: one
// session lives at a time, kept for the benchmarks that follow on the same
// display. Each server is made before its session and outlives it.
Session& SessionOn(tw::testing::XServer* server) {
  Server();
  ServerWithoutSharedMemory();
  static std::unique_ptr<Session> current;
  static tw::testing::XServer* on = nullptr;
  if (!current || on != server) {
    current.reset();
    on = server;
    current = std::make_unique<Session>(server);
  }
  return *current;
}

Session& OnDisplay() { return SessionOn(&Server()); }
Session& OverTheConnection() { return SessionOn(&ServerWithoutSharedMemory()); }
Session& Headless() { return SessionOn(nullptr); }

// A plain Xlib client's own window of the same size and a bare XPutImage.
struct PlainClient {
  Display* dpy = nullptr;
  ::Window window = 0;
  XImage* image = nullptr;
  std::vector<std::uint32_t> pixels;

  PlainClient(const std::string& display, unsigned width, unsigned height) {
    dpy = XOpenDisplay(display.c_str());
    if (!dpy) return;
    const int s = DefaultScreen(dpy);
    window = XCreateSimpleWindow(dpy, RootWindow(dpy, s), 0, 0, width, height, 0, 0, 0);
    XMapWindow(dpy, window);
    pixels.assign(static_cast<std::size_t>(width) * height, 0x00336699);
    image = XCreateImage(dpy, DefaultVisual(dpy, s), static_cast<unsigned>(DefaultDepth(dpy, s)), ZPixmap, 0,
                         reinterpret_cast<char*>(pixels.data()), width, height, 32, static_cast<int>(width * 4));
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
    const auto t0 = std::chrono::steady_clock::now();
    XPutImage(dpy, window, DefaultGC(dpy, DefaultScreen(dpy)), image, 0, 0, 0, 0, static_cast<unsigned>(image->width),
              static_cast<unsigned>(image->height));
    XSync(dpy, False);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }
};

constexpr int kWarmUp = 3;

// The repaint on a server, beside the bare copy on the same server.
void Repaint(benchmark::State& state, Session& s, tw::testing::XServer& server) {
  if (!s.failure.empty()) {
    state.SkipWithError(s.failure.c_str());
    return;
  }
  PlainClient bare(server.Name(), s.width, s.height);
  if (!bare.image) {
    state.SkipWithError("no plain client on the X server");
    return;
  }
  const auto control = s.Control();
  for (int i = 0; i < kWarmUp; ++i) {
    Parse(control.Repaint(s.main));
    bare.Put();
  }
  double whole = 0, copy = 0, put = 0;
  for (auto _ : state) {
    const Timing t = Parse(control.Repaint(s.main));
    if (t.whole < 0 || t.copy < 0) {
      state.SkipWithError("the repaint request failed");
      return;
    }
    const double b = bare.Put();
    whole += t.whole;
    copy += t.copy;
    put += b;
    state.SetIterationTime(t.whole / 1000.0);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["whole_ms"] = whole / n;
  state.counters["copy_ms"] = copy / n;
  state.counters["bare_put_sync_ms"] = put / n;
  state.counters["copy_per_bare"] = copy / put;  // the floor: at most 1.5
  state.counters["width"] = s.width;
  state.counters["height"] = s.height;
}

void BM_MainWindowRepaint(benchmark::State& state) { Repaint(state, OnDisplay(), Server()); }

// The same where the server offers no shared memory: both copies go over
// the connection.
void BM_MainWindowRepaintOverTheConnection(benchmark::State& state) {
  Repaint(state, OverTheConnection(), ServerWithoutSharedMemory());
}

// The scroll position the page's description gives: "Y MAX".
std::string Scrolled(const tw::testing::ControlClient& control, HWND embedding) {
  return tw::testing::DescribedValue(control.Describe(embedding).text, "scroll").value_or("");
}

void BM_MainWindowScrollStep(benchmark::State& state) {
  Session& s = OnDisplay();
  if (!s.failure.empty()) {
    state.SkipWithError(s.failure.c_str());
    return;
  }
  const auto control = s.Control();
  // Down and up in turn: the page never reaches its end.
  bool down = true;
  auto step = [&] {
    const Timing t = Parse(control.RepaintAfter(s.page, WM_VSCROLL, down ? SB_LINEDOWN : SB_LINEUP, 0));
    down = !down;
    return t;
  };
  for (int i = 0; i < kWarmUp + 1; ++i) step();
  // The steps do scroll the page.
  const std::string before = Scrolled(control, s.embedding);
  step();
  const std::string after = Scrolled(control, s.embedding);
  step();
  if (before == after || before.empty()) {
    state.SkipWithError(("the page does not scroll: " + before + " / " + after).c_str());
    return;
  }
  double whole = 0, copy = 0;
  for (auto _ : state) {
    const Timing t = step();
    if (t.whole < 0 || t.copy < 0) {
      state.SkipWithError("the scroll request failed");
      return;
    }
    whole += t.whole;
    copy += t.copy;
    state.SetIterationTime(t.whole / 1000.0);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["whole_ms"] = whole / n;
  state.counters["copy_ms"] = copy / n;
}

void BM_MainWindowRepaintHeadless(benchmark::State& state) {
  Session& s = Headless();
  if (!s.failure.empty()) {
    state.SkipWithError(s.failure.c_str());
    return;
  }
  const auto control = s.Control();
  for (int i = 0; i < kWarmUp; ++i) Parse(control.Repaint(s.main));
  double whole = 0;
  for (auto _ : state) {
    const Timing t = Parse(control.Repaint(s.main));
    if (t.whole < 0) {
      state.SkipWithError("the repaint request failed");
      return;
    }
    whole += t.whole;
    state.SetIterationTime(t.whole / 1000.0);
  }
  state.counters["whole_ms"] = whole / static_cast<double>(state.iterations());
}

BENCHMARK(BM_MainWindowRepaint)->Unit(benchmark::kMillisecond)->Iterations(100)->UseManualTime();
BENCHMARK(BM_MainWindowScrollStep)->Unit(benchmark::kMillisecond)->Iterations(100)->UseManualTime();
BENCHMARK(BM_MainWindowRepaintOverTheConnection)->Unit(benchmark::kMillisecond)->Iterations(100)->UseManualTime();
BENCHMARK(BM_MainWindowRepaintHeadless)->Unit(benchmark::kMillisecond)->Iterations(100)->UseManualTime();

}  // namespace
