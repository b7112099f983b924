// A search from the search bar in the whole program, as another process
// drives it through the control channel: the words and Enter in the
// keyword edit until the active tab reports the result's address (its
// NavigateComplete2), beside its floor measured in the same run: Enter in
// the address bar with that very address. The engine and the pages are on
// a local HTTP server. Time per search over many repetitions (each
// includes the channel's round trips).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <windows.h>

#include "platform/testing/http_server.h"
#include "platform/testing/program.h"
#include "whole_program.h"

namespace {

using tw::testing::ControlClient;
using tw::testing::ProgramUnderTest;
using tw::testing::WindowLine;
// Fine polling: the time it takes is part of what is measured.
constexpr std::chrono::microseconds kPoll{500};

HWND FindId(const std::vector<WindowLine>& tree, long long id) {
  for (const WindowLine& w : tree)
    if (w.id == id) return w.hwnd;
  return nullptr;
}

// The Edit inside the bar of the id.
HWND EditIn(const std::vector<WindowLine>& tree, long long barId) {
  HWND bar = FindId(tree, barId);
  for (const WindowLine& w : tree) {
    if (w.cls != "Edit" || !bar) continue;
    for (const WindowLine* up = &w; up;) {
      if (up->parent == bar) return w.hwnd;
      const WindowLine* next = nullptr;
      for (const WindowLine& x : tree)
        if (x.hwnd == up->parent) next = &x;
      up = next;
    }
  }
  return nullptr;
}

// fromSearchBar: the keyword in the search edit; else the result's address
// in the address edit.
void EnterToResult(benchmark::State& state, bool fromSearchBar) {
  tw::testing::HttpServer server(
      [](const std::string&) { return tw::testing::HttpResponse("200 OK", "<title>Result</title>r"); }, 1 << 20);
  std::unique_ptr<ProgramUnderTest> program = NewProgramFolder();
  program->Write("Tarnwick.ini", "[Generic]\nInitialize=0\nQueryDefaultBrowser=0\nSetTabCount=0\nNewTabPosition=0\n"
                                 "SearchBarNewWindow=0\nAddressBarNewWindow=0\nSearchEngineIndex=0\n"
                                 "EnableSearchEngineShortcut=0\nSearchBarHistoryCount=50\nAddressBarHistoryCount=50\n");
  program->Write("Search.ini", "[SearchEngine]\nSearchEngineCount=1\nSearchEngine0_Name=\"Web\"\nSearchEngine0_First=\"" +
                                   server.Url("/s?q=") + "\"\nSearchEngine0_Last=\"&x=1\"\nSearchEngine0_Encode=1\n");
  const pid_t pid = program->Start();
  HWND main = program->WaitForWindow("", "Tarnwick-Mutex");
  if (!main || !program->WaitForChannel(pid)) {
    state.SkipWithError("no browser");
    return;
  }
  ControlClient control = program->Control(pid);
  // The first page opens the tab the searches navigate.
  control.SendCopyData(main, 0, 0, server.Url("/start") + '\0');
  HWND edit = nullptr, page = nullptr;
  PollUntil([&] {
    const auto tree = control.Tree();
    edit = EditIn(tree, fromSearchBar ? 32881 : 32882);
    page = nullptr;
    for (const WindowLine& w : tree)
      if (w.cls == "Shell Embedding") page = w.hwnd;
    return edit && page;
  }, 30, kPoll);
  if (!edit || !page) {
    state.SkipWithError("no edit or page");
    return;
  }
  control.Click(edit, 20, 5);
  int n = 0;
  for (auto _ : state) {
    const std::string keyword = "word " + std::to_string((++n) % 2);
    const std::string url = server.Url("/s?q=word+" + std::to_string(n % 2) + "&x=1");
    control.SendText(edit, WM_SETTEXT, 0, fromSearchBar ? keyword : url);
    control.Keys("Enter");
    if (!PollUntil([&] { return tw::testing::DescribedValue(control.Describe(page).text, "url") == "\"" + url + "\""; },
                   30, kPoll)) {
      state.SkipWithError("the tab did not navigate");
      break;
    }
  }
  control.Post(main, WM_CLOSE, 0, 0);
  program->WaitForExit(pid);
}

BENCHMARK_CAPTURE(EnterToResult, search_bar, true)->Unit(benchmark::kMillisecond)->Iterations(100)->UseRealTime();
BENCHMARK_CAPTURE(EnterToResult, floor_address_bar, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100)
    ->UseRealTime();

}  // namespace
