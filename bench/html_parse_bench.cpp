// Parsing a large generated page into the engine's document and freeing it,
// beside gumbo's own parse (gumbo_parse) and free (gumbo_destroy_output) of
// the same bytes in the same run: the floor the document's parse is built
// on. Time per parse or per free is the benchmark's time.
//
// Counters: "peak_mb" is the most heap in use during a parse above what was
// in use before it, counted by wrapping malloc ("gumbo_peak_mb" beside it for
// gumbo's own parse, "peak_ratio" the quotient); "kept_mb" what the document
// holds once parsed. The free benchmark reports "gumbo_free_ms" and
// "free_ratio" beside its own time. Sanitizer builds, whose allocator owns
// malloc, count no heap: the memory counters read 0 there.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <engine/dom.h>
#include <engine/parse.h>

#include <gumbo.h>

#include <chrono>
#include <memory>
#include <string>

#include "heap_count.h"

namespace {

// About 5 MB of an ordinary page: paragraphs, links, tables, images.
const std::string& GeneratedPage() {
  static const std::string page = [] {
    std::string html = "<!DOCTYPE html><html><head><title>Large page</title></head><body>";
    for (int i = 0; html.size() < 5u * 1024 * 1024; ++i) {
      std::string n = std::to_string(i);
      html += "<div class='item' id='i" + n + "'><h2>Section " + n + "</h2><p>Some <b>bold</b> and <i>italic</i> text " +
              "with a <a href='page" + n + ".html'>link " + n + "</a> &amp; an image <img src='img" + n +
              ".png' alt=x>.</p><table><tr><td>" + n + "</td><td>cell</td></tr></table><ul><li>one<li>two</ul></div>\n";
    }
    return html + "</body></html>";
  }();
  return page;
}

constexpr double kMb = 1024.0 * 1024.0;

GumboOutput* GumboParse(const std::string& page) {
  return gumbo_parse_with_options(&kGumboDefaultOptions, page.data(), page.size());
}

// Heap used at the peak of f() above what was in use before it.
template <class F>
long long PeakAdded(F&& f) {
  long long base = heap_count::g_inUse;
  heap_count::g_peak = base;
  f();
  return heap_count::g_peak - base;
}

template <class F>
double Seconds(F&& f) {
  auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Gumbo's own parse and free of the page, once each: the floor.
struct GumboFloor {
  long long peak = 0;
  double freeSeconds = 0;
};

GumboFloor MeasureGumbo(int runs) {
  const std::string& page = GeneratedPage();
  GumboFloor floor;
  for (int i = 0; i < runs; ++i) {
    GumboOutput* out = nullptr;
    floor.peak = PeakAdded([&] { out = GumboParse(page); });
    double s = Seconds([&] { gumbo_destroy_output(&kGumboDefaultOptions, out); });
    if (i == 0 || s < floor.freeSeconds) floor.freeSeconds = s;
  }
  return floor;
}

void BM_GumboParseFiveMegabytePage(benchmark::State& state) {
  const std::string& page = GeneratedPage();
  long long peak = 0;
  for (auto _ : state) {
    GumboOutput* out = nullptr;
    peak = PeakAdded([&] { out = GumboParse(page); });
    benchmark::DoNotOptimize(out->root);
    state.PauseTiming();
    gumbo_destroy_output(&kGumboDefaultOptions, out);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
  state.counters["peak_mb"] = static_cast<double>(peak) / kMb;
  state.counters["page_mb"] = static_cast<double>(page.size()) / kMb;
}
BENCHMARK(BM_GumboParseFiveMegabytePage)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ParseFiveMegabytePage(benchmark::State& state) {
  const std::string& page = GeneratedPage();
  GumboFloor floor = MeasureGumbo(1);
  long long peak = 0;
  long long kept = 0;
  for (auto _ : state) {
    std::unique_ptr<tw::engine::Document> doc;
    long long base = heap_count::g_inUse;
    peak = PeakAdded([&] { doc = tw::engine::ParseHtml(page, "http://bench.example/"); });
    kept = heap_count::g_inUse - base;
    benchmark::DoNotOptimize(doc->body());
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
  state.counters["peak_mb"] = static_cast<double>(peak) / kMb;
  state.counters["kept_mb"] = static_cast<double>(kept) / kMb;
  state.counters["gumbo_peak_mb"] = static_cast<double>(floor.peak) / kMb;
  state.counters["peak_ratio"] = floor.peak ? static_cast<double>(peak) / static_cast<double>(floor.peak) : 0;
}
BENCHMARK(BM_ParseFiveMegabytePage)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GumboFreeFiveMegabytePage(benchmark::State& state) {
  const std::string& page = GeneratedPage();
  for (auto _ : state) {
    GumboOutput* out = GumboParse(page);
    state.SetIterationTime(Seconds([&] { gumbo_destroy_output(&kGumboDefaultOptions, out); }));
  }
}
BENCHMARK(BM_GumboFreeFiveMegabytePage)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_FreeFiveMegabytePage(benchmark::State& state) {
  const std::string& page = GeneratedPage();
  GumboFloor floor = MeasureGumbo(5);
  double best = 0;
  for (auto _ : state) {
    auto doc = tw::engine::ParseHtml(page, "http://bench.example/");
    double s = Seconds([&] { doc.reset(); });
    if (best == 0 || s < best) best = s;
    state.SetIterationTime(s);
  }
  // Fastest against fastest, so that one slow run on a busy machine does
  // not decide the quotient.
  state.counters["free_ms_best"] = best * 1000.0;
  state.counters["gumbo_free_ms"] = floor.freeSeconds * 1000.0;
  state.counters["free_ratio"] = floor.freeSeconds > 0 ? best / floor.freeSeconds : 0;
}
BENCHMARK(BM_FreeFiveMegabytePage)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
