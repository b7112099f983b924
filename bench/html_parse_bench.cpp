// Parsing a large generated page: time per parse and the peak memory the
// parse needs (reported as a counter, from the process's high-water mark).
#include <benchmark/benchmark.h>

#include <engine/dom.h>
#include <engine/parse.h>

#include <string>

#include <unistd.h>

#include "process_memory.h"

namespace {

// About 5 MB of an ordinary page: paragraphs, links, tables, images.
std::string GeneratedPage() {
  std::string html = "<!DOCTYPE html><html><head><title>Large page</title></head><body>";
  for (int i = 0; html.size() < 5u * 1024 * 1024; ++i) {
    std::string n = std::to_string(i);
    html += "<div class='item' id='i" + n + "'><h2>Section " + n + "</h2><p>Some <b>bold</b> and <i>italic</i> text " +
            "with a <a href='page" + n + ".html'>link " + n + "</a> &amp; an image <img src='img" + n +
            ".png' alt=x>.</p><table><tr><td>" + n + "</td><td>cell</td></tr></table><ul><li>one<li>two</ul></div>\n";
  }
  return html + "</body></html>";
}

void BM_ParseFiveMegabytePage(benchmark::State& state) {
  const std::string page = GeneratedPage();
  long before = PeakKilobytes(getpid());
  for (auto _ : state) {
    auto doc = tw::engine::ParseHtml(page, "http://bench.example/");
    benchmark::DoNotOptimize(doc->body());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
  state.counters["peak_mb_added"] = static_cast<double>(PeakKilobytes(getpid()) - before) / 1024.0;
  state.counters["page_mb"] = static_cast<double>(page.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ParseFiveMegabytePage)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
