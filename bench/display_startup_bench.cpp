// Start-up on an X display (an Xvfb of its own): from exec to the main
// window mapped on the server, with a real page named on the command line,
// beside dillo (a small browser of Debian's) opening the same page on the
// same server in the same run. Without dillo the peer's figure is left out
// and said so; the program's own is still measured.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <windows.h>

#include "platform/testing/screen.h"
#include "whole_program.h"

// Xlib last: its macros would spoil the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

tw::testing::XServer& Server() {
  static tw::testing::XServer server;
  return server;
}

// A page of the size and kind people read: headings, paragraphs, a list,
// a table and links, with a style sheet.
std::string RealPage() {
  std::ostringstream p;
  p << "<!DOCTYPE html><html><head><meta charset=utf-8><title>A real page</title><style>"
       "body{font-family:sans-serif;margin:8px}h1{font-size:32px;color:#224}p{line-height:1.4}"
       "table{border-collapse:collapse}td{border:1px solid #888;padding:2px 6px}.note{background:#eef}"
       "</style></head><body><h1>A real page</h1>";
  for (int s = 0; s < 12; ++s) {
    p << "<h2>Section " << s << "</h2>";
    for (int i = 0; i < 4; ++i)
      p << "<p>Paragraph " << i << " of section " << s
        << ": the quick brown fox jumps over the lazy dog. <a href=\"#s" << s << "\">A link</a> and "
        << "<em>some emphasis</em>, then <b>bold words</b> to end the sentence.</p>";
    p << "<ul><li>One</li><li>Two</li><li>Three</li></ul>";
  }
  p << "<table>";
  for (int r = 0; r < 40; ++r) p << "<tr><td>row " << r << "</td><td class=note>" << r * r << "</td></tr>";
  p << "</table></body></html>";
  return p.str();
}

// dillo leaves its plug-in daemon (dpid) running after it ends: the
// processes whose home is the peer's are this run's, and end with it.
void EndPeersDaemons(const std::string& home) {
  const std::string want = "HOME=" + home;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in(entry.path() / "environ", std::ios::binary);
    std::string env((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t at = 0;
    for (std::size_t end; (end = env.find('\0', at)) != std::string::npos; at = end + 1)
      if (env.compare(at, end - at, want) == 0) {
        kill(static_cast<pid_t>(std::stol(name)), SIGTERM);
        break;
      }
  }
}

// The next top-level window mapped on the server after now, within the
// seconds: its id, or 0.
::Window NextMapped(Display* d, int seconds) {
  const auto end = Clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    while (XPending(d) > 0) {
      XEvent ev;
      XNextEvent(d, &ev);
      if (ev.type == MapNotify && !ev.xmap.override_redirect) return ev.xmap.window;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) return 0;
    pollfd p{ConnectionNumber(d), POLLIN, 0};
    poll(&p, 1, static_cast<int>(left));
  }
}

struct Watcher {
  Display* d = nullptr;
  Watcher() {
    d = XOpenDisplay(Server().Name().c_str());
    if (!d) return;
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, False);
  }
  ~Watcher() {
    if (d) XCloseDisplay(d);
  }
  void Drain() {
    XSync(d, False);
    while (XPending(d) > 0) {
      XEvent ev;
      XNextEvent(d, &ev);
    }
  }
};

void BM_StartUpOnTheDisplay(benchmark::State& state) {
  if (!Server().Ok()) {
    state.SkipWithError(("no X server: " + Server().Failure()).c_str());
    return;
  }
  Watcher watch;
  if (!watch.d) {
    state.SkipWithError("cannot watch the X server");
    return;
  }
  // One home of the peer's for every run, as a user's is: the font caches
  // it builds at its first run (not counted) serve the others.
  char folder[] = "/tmp/tw-dillo-home-XXXXXX";
  if (!mkdtemp(folder)) {
    state.SkipWithError("no folder for the peer's home");
    return;
  }
  const std::string home = folder;
  double ours = 0, peer = 0;
  int peer_runs = 0;
  bool peer_absent = false, peer_warm = false;
  for (auto _ : state) {
    state.PauseTiming();
    auto owner = NewProgramFolder();
    tw::testing::ProgramUnderTest& program = *owner;
    program.Write("Tarnwick.ini", "[Generic]\r\nInitialize=0\r\nQueryDefaultBrowser=0\r\n");
    program.Write("page.html", RealPage());
    const std::string page = program.program_folder() + "/page.html";
    program.SetEnv("DISPLAY", Server().Name());
    program.SetEnv("TWPLATFORM_HEADLESS", "0");
    watch.Drain();
    state.ResumeTiming();

    auto t0 = Clock::now();
    const pid_t pid = program.Start({page});
    const ::Window main = pid > 0 ? NextMapped(watch.d, 30) : 0;
    auto t1 = Clock::now();
    if (!main) {
      state.SkipWithError(program.Report().c_str());
      break;
    }
    ours += std::chrono::duration<double, std::milli>(t1 - t0).count();
    state.PauseTiming();
    tw::testing::SendDeleteWindow(watch.d, main);
    program.WaitForExit(pid);

    // The peer, on the same server and page.
    if (!peer_absent) {
      watch.Drain();
      std::vector<std::string> env = {"DISPLAY=" + Server().Name(), "HOME=" + home, "PATH=/usr/bin:/bin"};
      std::vector<char*> envp;
      for (std::string& e : env) envp.push_back(e.data());
      envp.push_back(nullptr);
      std::string name = "dillo", arg = page;
      char* argv[] = {name.data(), arg.data(), nullptr};
      posix_spawn_file_actions_t files;
      posix_spawn_file_actions_init(&files);
      posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
      posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
      pid_t dillo = -1;
      t0 = Clock::now();
      const int rc = posix_spawnp(&dillo, "dillo", &files, nullptr, argv, envp.data());
      posix_spawn_file_actions_destroy(&files);
      if (rc != 0) {
        peer_absent = true;
      } else {
        const ::Window w = NextMapped(watch.d, 30);
        t1 = Clock::now();
        if (w && !peer_warm) {
          peer_warm = true;
        } else if (w) {
          peer += std::chrono::duration<double, std::milli>(t1 - t0).count();
          ++peer_runs;
        }
        kill(dillo, SIGTERM);
        int status = 0;
        waitpid(dillo, &status, 0);
        EndPeersDaemons(home);
      }
    }
    owner.reset();
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["start_to_mapped_ms"] = ours / n;
  if (peer_runs > 0) {
    state.counters["dillo_start_to_mapped_ms"] = peer / peer_runs;
    state.counters["per_dillo"] = (ours / n) / (peer / peer_runs);
  }
  if (peer_absent) state.SetLabel("dillo is not installed: no peer figure");
  std::error_code ignored;
  std::filesystem::remove_all(home, ignored);
}

BENCHMARK(BM_StartUpOnTheDisplay)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

}  // namespace
