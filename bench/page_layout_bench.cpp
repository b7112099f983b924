// Laying out and drawing pages, each beside its floor measured in the same
// run: the layout of a realistic 1 MB page (DOM to boxes ready to draw)
// beside gumbo_parse of the same bytes (at most 15 times), the same page at
// a new width (at most 3 times gumbo), a 2 MB page beside the 1 MB one (at
// most 2.5 times), and the paint of one screen and a scroll step of the
// 1 MB page beside the same on a 10 KB page (at most 2 times).
//
// Times are the best of the iterations, so that one slow run on a busy
// machine does not decide a quotient. "peak_mb" is the most heap in use
// during the layout above what was in use before it, "peak_mb_per_page_mb"
// the same per megabyte of page (more than 150 is a regression). Sanitizer
// builds count no heap: the memory counters read 0 there.
#include <benchmark/benchmark.h>

#include <engine/dom.h>
#include <engine/parse.h>

#include <gumbo.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/src/page_layout.h"
#include "heap_count.h"

namespace {

constexpr double kMb = 1024.0 * 1024.0;
constexpr int kScreenWidth = 1008, kScreenHeight = 700;

// Paragraphs, headings, lists, a 200-row table, links, inline styles and a
// <style> of about 200 rules, repeated to the size asked for.
std::string RealisticPage(std::size_t bytes) {
  std::string html = "<!DOCTYPE html><html><head><title>A realistic page</title><style>\n";
  for (int i = 0; i < 200; ++i)
    html += ".c" + std::to_string(i) + " { color: #" + std::to_string(100000 + i * 37 % 899999) +
            "; margin-left: " + std::to_string(i % 7) + "px }\n";
  html += "body { font-family: sans-serif } h2 { border-bottom: 1px solid #ccc } td { padding: 2px 4px }\n"
          "a:hover { color: red } .note { background: #ffffe0; padding: 4px }</style></head><body>";
  html += "<table border=1>";
  for (int r = 0; r < 200; ++r)
    html += "<tr><td>" + std::to_string(r) + "</td><td class=c" + std::to_string(r % 200) + ">Row " +
            std::to_string(r) + " of the table</td><td><a href=\"r" + std::to_string(r) + ".html\">link</a></td></tr>";
  html += "</table>";
  for (int i = 0; html.size() < bytes; ++i) {
    const std::string n = std::to_string(i);
    html += "<h2 id=s" + n + ">Section " + n + "</h2><p class=c" + std::to_string(i % 200) +
            ">Some ordinary text of a paragraph, with <b>bold</b> and <i>italic</i> words, a <a href=\"p" + n +
            ".html\">link to page " + n + "</a> and a <span style=\"color: #336699; font-weight: bold\">styled "
            "span</span> in the middle of a sentence that goes on for a while so that it wraps.</p>"
            "<ul><li>First item " + n + "</li><li>Second item with <a href=\"#s" + n + "\">an anchor</a></li>"
            "<li>Third</li></ul><div class=note>A note of section " + n + ".</div>\n";
  }
  return html + "</body></html>";
}

const std::string& Page(std::size_t megabytes) {
  static std::string one = RealisticPage(1u << 20), two = RealisticPage(2u << 20);
  return megabytes == 2 ? two : one;
}

const std::string& SmallPage() {
  static std::string small = RealisticPage(10u << 10);
  return small;
}

template <class F>
double Seconds(F&& f) {
  auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double BestGumbo(const std::string& page, int runs) {
  double best = 0;
  for (int i = 0; i < runs; ++i) {
    GumboOutput* out = nullptr;
    const double s = Seconds([&] { out = gumbo_parse_with_options(&kGumboDefaultOptions, page.data(), page.size()); });
    gumbo_destroy_output(&kGumboDefaultOptions, out);
    if (i == 0 || s < best) best = s;
  }
  return best;
}

tw::engine::page::LayoutSettings Settings(int width) {
  tw::engine::page::LayoutSettings s;
  s.width = width;
  s.height = kScreenHeight;
  s.resource = [](const std::string&) -> const std::string* { return nullptr; };
  return s;
}

// One fresh layout of the page; returns its time, heap peak in peak.
double LayoutOnce(const tw::engine::Document& d, long long& peak) {
  tw::engine::page::PageLayout layout;
  const long long base = heap_count::g_inUse;
  heap_count::g_peak = base;
  const double s = Seconds([&] { layout.Update(d, Settings(kScreenWidth)); });
  peak = heap_count::g_peak - base;
  return s;
}

double BestLayout(const std::string& page, int runs, long long& peak) {
  auto doc = tw::engine::ParseHtml(page, "http://bench.example/");
  double best = 0;
  for (int i = 0; i < runs; ++i) {
    const double s = LayoutOnce(*doc, peak);
    if (i == 0 || s < best) best = s;
  }
  return best;
}

void BM_LayoutOneMegabytePage(benchmark::State& state) {
  const std::string& page = Page(1);
  const double gumbo = BestGumbo(page, 3);
  auto doc = tw::engine::ParseHtml(page, "http://bench.example/");
  double best = 0;
  long long peak = 0;
  for (auto _ : state) {
    const double s = LayoutOnce(*doc, peak);
    state.SetIterationTime(s);
    if (best == 0 || s < best) best = s;
  }
  state.counters["layout_ms"] = best * 1000;
  state.counters["gumbo_ms"] = gumbo * 1000;
  state.counters["ratio_to_gumbo"] = best / gumbo;  // target <= 15
  state.counters["peak_mb"] = static_cast<double>(peak) / kMb;
  state.counters["peak_mb_per_page_mb"] = static_cast<double>(peak) / kMb / (static_cast<double>(page.size()) / kMb);
}
BENCHMARK(BM_LayoutOneMegabytePage)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_LayoutAtANewWidth(benchmark::State& state) {
  const std::string& page = Page(1);
  const double gumbo = BestGumbo(page, 3);
  auto doc = tw::engine::ParseHtml(page, "http://bench.example/");
  tw::engine::page::PageLayout layout;
  layout.Update(*doc, Settings(kScreenWidth));
  double best = 0;
  int width = kScreenWidth;
  for (auto _ : state) {
    width = width == kScreenWidth ? 640 : kScreenWidth;
    const double s = Seconds([&] { layout.Update(*doc, Settings(width)); });
    state.SetIterationTime(s);
    if (best == 0 || s < best) best = s;
  }
  state.counters["relayout_ms"] = best * 1000;
  state.counters["gumbo_ms"] = gumbo * 1000;
  state.counters["ratio_to_gumbo"] = best / gumbo;  // target <= 3
}
BENCHMARK(BM_LayoutAtANewWidth)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(4);

void BM_LayoutTwoMegabytePage(benchmark::State& state) {
  long long peakOne = 0;
  const double one = BestLayout(Page(1), 2, peakOne);
  auto doc = tw::engine::ParseHtml(Page(2), "http://bench.example/");
  double best = 0;
  long long peak = 0;
  for (auto _ : state) {
    const double s = LayoutOnce(*doc, peak);
    state.SetIterationTime(s);
    if (best == 0 || s < best) best = s;
  }
  state.counters["layout_ms"] = best * 1000;
  state.counters["one_mb_ms"] = one * 1000;
  state.counters["ratio_to_one_mb"] = best / one;  // target <= 2.5
  state.counters["peak_mb"] = static_cast<double>(peak) / kMb;
}
BENCHMARK(BM_LayoutTwoMegabytePage)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

// The best time of drawing one screen of a laid-out page at scroll, and of
// a scroll step (the next screen 40 pixels further down).
struct PaintTimes {
  double screen = 0, step = 0;
};

PaintTimes BestPaint(const std::string& page, int runs) {
  auto doc = tw::engine::ParseHtml(page, "http://bench.example/");
  tw::engine::page::PageLayout layout;
  layout.Update(*doc, Settings(kScreenWidth));
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
  const RECT all{0, 0, kScreenWidth, kScreenHeight};
  // The middle of the page, or its top when it is shorter than two screens.
  const int at = std::max(0, std::min(layout.height() / 2, layout.height() - 2 * kScreenHeight));
  PaintTimes best;
  for (int i = 0; i < runs; ++i) {
    const double s = Seconds([&] { layout.DrawInto(pixels.data(), kScreenWidth, kScreenHeight, at, all); });
    const double t = Seconds([&] { layout.DrawInto(pixels.data(), kScreenWidth, kScreenHeight, at + 40, all); });
    if (i == 0 || s < best.screen) best.screen = s;
    if (i == 0 || t < best.step) best.step = t;
  }
  return best;
}

void BM_PaintOneScreenOfTheOneMegabytePage(benchmark::State& state) {
  const PaintTimes small = BestPaint(SmallPage(), 10);
  PaintTimes best;
  for (auto _ : state) {
    const PaintTimes t = BestPaint(Page(1), 3);
    state.SetIterationTime(t.screen);
    if (best.screen == 0 || t.screen < best.screen) best.screen = t.screen;
    if (best.step == 0 || t.step < best.step) best.step = t.step;
  }
  state.counters["screen_ms"] = best.screen * 1000;
  state.counters["small_screen_ms"] = small.screen * 1000;
  state.counters["screen_ratio"] = best.screen / small.screen;  // target <= 2
  state.counters["step_ms"] = best.step * 1000;
  state.counters["small_step_ms"] = small.step * 1000;
  state.counters["step_ratio"] = best.step / small.step;  // target <= 2
}
BENCHMARK(BM_PaintOneScreenOfTheOneMegabytePage)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

}  // namespace
