// Find and highlight over a 5 MB page in two documents (the page and its
// frame), each beside its floor measured in the same run: one plain
// substring search over the page's text. Finding a word first met near the
// end should take at most 10 floors; highlighting a word of 2,000
// occurrences, and removing it again, at most 100 floors each. Peak heap is
// reported beside the page's size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <engine/dom.h>
#include <engine/parse.h>
#include <mshtml.h>

#include "browser/PageHighlight.h"
#include "heap_count.h"

namespace {

constexpr std::size_t kHalf = 5u << 19;  // 2.5 MB per document
constexpr int kMarkers = 1000;           // per document

// Paragraphs of words; every so often one holds "marker"; with bNeedle the
// last paragraph but one holds "needle".
std::string MakePage(bool bNeedle) {
  static const char* const kWords[] = {"lorem", "ipsum", "dolor", "sit", "amet", "consectetur", "adipiscing", "elit"};
  std::string body;
  std::string paragraph;
  for (int i = 0; paragraph.size() < 200; ++i) paragraph += std::string(kWords[i % 8]) + " ";
  const std::size_t nParagraphs = kHalf / (paragraph.size() + 8);
  const std::size_t nEvery = nParagraphs / kMarkers;
  for (std::size_t i = 0; i < nParagraphs; ++i) {
    body += "<p>" + paragraph;
    if (i % nEvery == 0 && i / nEvery < kMarkers) body += "marker ";
    if (bNeedle && i + 2 == nParagraphs) body += "needle ";
    body += "</p>";
  }
  return "<html><body>" + body + "</body></html>";
}

struct Page {
  std::vector<std::unique_ptr<tw::engine::Document>> documents;
  std::vector<IHTMLDocument2*> objects;
  std::string text;  // the documents' texts, one after the other
  Page(const std::string& top, const std::string& frame) {
    for (const std::string* bytes : {&top, &frame}) {
      tw::engine::PageSource source;
      source.url = "http://bench.test/";
      source.bytes = *bytes;
      source.contentType = "text/html; charset=utf-8";
      documents.push_back(tw::engine::ParseDocument(source));
      text += documents.back()->body()->innerText();
      IDispatch* disp = tw::engine::com::DocumentObject(documents.back().get());
      IHTMLDocument2* document = nullptr;
      disp->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&document));
      disp->Release();
      objects.push_back(document);
    }
  }
  ~Page() {
    for (IHTMLDocument2* document : objects) document->Release();
  }
};

const std::string& TopPage() {
  static const std::string page = MakePage(false);
  return page;
}
const std::string& FramePage() {
  static const std::string page = MakePage(true);
  return page;
}

// The floor: one plain substring search over the page's text.
void BM_PlainSearchFloor(benchmark::State& state) {
  Page page(TopPage(), FramePage());
  for (auto _ : state) benchmark::DoNotOptimize(page.text.find("needle"));
  state.counters["page_bytes"] = static_cast<double>(TopPage().size() + FramePage().size());
}
BENCHMARK(BM_PlainSearchFloor)->Unit(benchmark::kMillisecond);

// What the find step does: a text range over each body, findText.
void BM_FindNearTheEnd(benchmark::State& state) {
  Page page(TopPage(), FramePage());
  BSTR needle = CString("needle").AllocSysString();
  for (auto _ : state) {
    bool found = false;
    for (IHTMLDocument2* document : page.objects) {
      IHTMLElement* body = nullptr;
      document->get_body(&body);
      IHTMLBodyElement* bodyElement = nullptr;
      body->QueryInterface(IID_IHTMLBodyElement, reinterpret_cast<void**>(&bodyElement));
      IHTMLTxtRange* range = nullptr;
      bodyElement->createTextRange(&range);
      VARIANT_BOOL hit = VARIANT_FALSE;
      range->findText(needle, 0, 0, &hit);
      range->Release();
      bodyElement->Release();
      body->Release();
      if (hit) {
        found = true;
        break;
      }
    }
    if (!found) state.SkipWithError("needle not found");
  }
  SysFreeString(needle);
}
BENCHMARK(BM_FindNearTheEnd)->Unit(benchmark::kMillisecond);

void BM_HighlightAndRemove2000(benchmark::State& state) {
  CStringArray words, styles;
  words.Add("marker");
  styles.Add("background-color:yellow");
  double highlight_ms = 0, remove_ms = 0;
  long long peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto page = std::make_unique<Page>(TopPage(), FramePage());
    heap_count::ResetPeak();
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    for (IHTMLDocument2* document : page->objects) HighlightDocument(document, words, styles, "Tarnwick_Search", 0);
    const auto t1 = std::chrono::steady_clock::now();
    for (IHTMLDocument2* document : page->objects) RemoveHighlightDocument(document, "Tarnwick_Search");
    const auto t2 = std::chrono::steady_clock::now();
    highlight_ms += std::chrono::duration<double, std::milli>(t1 - t0).count();
    remove_ms += std::chrono::duration<double, std::milli>(t2 - t1).count();
    state.PauseTiming();
    peak = std::max(peak, heap_count::g_peak);
    page.reset();
    state.ResumeTiming();
  }
  state.counters["highlight_ms"] = highlight_ms / static_cast<double>(state.iterations());
  state.counters["remove_ms"] = remove_ms / static_cast<double>(state.iterations());
  state.counters["peak_heap_bytes"] = static_cast<double>(peak);
}
BENCHMARK(BM_HighlightAndRemove2000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
