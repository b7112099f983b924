// Typing an address and switching tabs in the whole program, as another
// process drives it through the control channel: Enter in the address bar
// until the active tab reports the new address (its NavigateComplete2), and
// activating one of 100 tabs until the call returns. Time per operation over
// many repetitions (each includes the channel's round trips).
#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <windows.h>

#include "platform/testing/program.h"
#include "whole_program.h"

namespace {

using tw::testing::ControlClient;
using tw::testing::ProgramUnderTest;
using tw::testing::WindowLine;
using Clock = std::chrono::steady_clock;
// Fine polling: the time it takes is part of what is measured.
constexpr std::chrono::microseconds kPoll{500};

// Owns the program under test for one benchmark; pid and main are set by StartBrowser and are
// meaningful only when it returned true.
struct Running {
  std::unique_ptr<ProgramUnderTest> program;
  pid_t pid = 0;
  HWND main = nullptr;
};

bool StartBrowser(Running& r, int nPages) {
  r.program = NewProgramFolder();
  r.program->Write("Tarnwick.ini", "[Generic]\nInitialize=0\nQueryDefaultBrowser=0\nSetTabCount=0\nNewTabPosition=0\n");
  // The "Page N" titles matter: the tab-switching benchmark recognises loaded tabs by that prefix.
  for (int i = 0; i < nPages; ++i)
    r.program->Write("pages/p" + std::to_string(i) + ".html",
                     "<html><head><title>Page " + std::to_string(i) + "</title></head><body>text</body></html>");
  r.pid = r.program->Start();
  r.main = r.program->WaitForWindow("", "Tarnwick-Mutex");
  return r.main && r.program->WaitForChannel(r.pid);
}

std::string PageURL(const Running& r, int i) {
  return "file://" + r.program->program_folder() + "/pages/p" + std::to_string(i) + ".html";
}

// Returns the first window in tree order with this id, or null, which the caller must test.
HWND FindId(const std::vector<WindowLine>& tree, long long id) {
  for (const WindowLine& w : tree)
    if (w.id == id) return w.hwnd;
  return nullptr;
}

void BM_EnterToNavigateComplete(benchmark::State& state) {
  Running r;
  if (!StartBrowser(r, 2)) {
    state.SkipWithError("no browser");
    return;
  }
  ControlClient control = r.program->Control(r.pid);
  // The first page opens the tab the later ones navigate.
  control.SendCopyData(r.main, 0, 0, PageURL(r, 0) + '\0');
  HWND edit = nullptr, page = nullptr;
  // Both handles are captured by reference and keep their values between polls, so the edit and
  // the page may be found in different snapshots of the tree.
  PollUntil([&] {
    const auto tree = control.Tree();
    HWND bar = FindId(tree, 32882);
    for (const WindowLine& w : tree) {
      if (w.cls == "Edit" && bar) {
        // Climbs the parent handles through the snapshot, so an edit nested at any depth below the
        // bar matches. The climb ends when no listed window has the parent's handle.
        for (const WindowLine* up = &w; up;) {
          if (up->parent == bar) edit = w.hwnd;
          const WindowLine* next = nullptr;
          for (const WindowLine& x : tree)
            if (x.hwnd == up->parent) next = &x;
          up = next;
        }
      }
      if (w.cls == "Shell Embedding") page = w.hwnd;
    }
    return edit && page;
  }, 30, kPoll);
  if (!edit || !page) {
    state.SkipWithError("no address edit or page");
    return;
  }
  // Keys names no window, so the click puts the focus in the edit before the loop starts.
  control.Click(edit, 20, 5);
  int n = 0;
  for (auto _ : state) {
    // Page 0 is already open, so the sequence is 1, 0, 1, 0. Each address differs from the one
    // before, and the old page's URL cannot satisfy the poll below.
    const std::string url = PageURL(r, (++n) % 2);
    control.SendText(edit, WM_SETTEXT, 0, url);
    control.Keys("Enter");
    if (!PollUntil([&] { return tw::testing::DescribedValue(control.Describe(page).text, "url") == "\"" + url + "\""; },
               30, kPoll)) {
      state.SkipWithError("the tab did not navigate");
      break;
    }
  }
  // Posted rather than sent, so the call does not wait for the window to close; WaitForExit does
  // the waiting before the Running object is destroyed.
  control.Post(r.main, WM_CLOSE, 0, 0);
  r.program->WaitForExit(r.pid);
}

void BM_SwitchAmongHundredTabs(benchmark::State& state) {
  Running r;
  if (!StartBrowser(r, 100)) {
    state.SkipWithError("no browser");
    return;
  }
  ControlClient control = r.program->Control(r.pid);
  for (int i = 0; i < 100; ++i) control.SendCopyData(r.main, 0, 0, PageURL(r, i) + '\0');
  std::vector<HWND> children;
  HWND client = nullptr;
  PollUntil([&] {
    const auto tree = control.Tree();
    const WindowLine* c = tw::testing::FindLine(tree, "MDIClient");
    // Each poll collects the handles afresh; without this, tabs found earlier would be counted
    // again and the total could pass 100.
    children.clear();
    if (!c) return false;
    client = c->hwnd;
    for (const WindowLine& w : tree)
      if (w.parent == client && w.text.rfind("Page ", 0) == 0) children.push_back(w.hwnd);
    return children.size() == 100;
  }, 120, kPoll);
  // The poll can also end by running out of time, so the count is tested again.
  if (children.size() != 100) {
    state.SkipWithError("the tabs did not all load");
    return;
  }
  std::size_t i = 0;
  for (auto _ : state) {
    // 37 and 100 share no factor, so the indexes 37, 74, 11, 48 and so on reach all 100 tabs
    // before any repeats, and no step activates the tab that is already active. The 300 iterations
    // make three full rounds.
    control.Send(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(children[(i += 37) % children.size()]), 0);
  }
  control.Post(r.main, WM_CLOSE, 0, 0);
  r.program->WaitForExit(r.pid);
}

// Real time is used because the work happens in another process, whose CPU time this one would not
// count.
BENCHMARK(BM_EnterToNavigateComplete)->Unit(benchmark::kMillisecond)->Iterations(100)->UseRealTime();
BENCHMARK(BM_SwitchAmongHundredTabs)->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();

}  // namespace
