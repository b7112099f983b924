// Search words highlighted in a page generated from the input, then removed:
// the page's text comes back unchanged and no span of the highlight stays.
// The page is made of a few letters, blanks, entities and nested inline and
// block elements, so the words meet each other, element edges and nested
// spans in every way.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <engine/dom.h>
#include <engine/parse.h>
#include <mshtml.h>

#include "browser/PageHighlight.h"

namespace {

const char* const kWords[] = {"a", "b", "ab", "aa", "ab b", "a b", "b a", "ba ab", "AB"};
const char* const kPieces[] = {"a",     "b",     " ",      "ab",    "<b>",  "</b>",  "<i>",    "</i>",
                               "<span>", "</span>", "<p>",  "</p>",  "<div>", "</div>", "&amp;", "<br>",
                               "<span id='Tarnwick_Search'>", "\xc3\xa4", "<em id='Tarnwick_Search'>", "</em>",
                               "<table><tr><td>", "</td></tr></table>", "&nbsp;", "a\r\nb"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string words_text = kWords[data[0] % (sizeof(kWords) / sizeof(kWords[0]))];
  std::string page = "<html><body>";
  for (std::size_t i = 1; i < size; ++i) page += kPieces[data[i] % (sizeof(kPieces) / sizeof(kPieces[0]))];
  page += "</body></html>";
  tw::engine::PageSource source;
  source.url = "http://fuzz.example/";
  source.bytes = page;
  source.contentType = "text/html; charset=utf-8";
  auto doc = tw::engine::ParseDocument(source);
  if (!doc->body()) return 0;
  const std::string before = doc->body()->innerText();
  IDispatch* disp = tw::engine::com::DocumentObject(doc.get());
  IHTMLDocument2* document = nullptr;
  disp->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&document));
  disp->Release();
  if (!document) return 0;
  CStringArray words, styles;
  SplitSearchWords(words_text.c_str(), words);
  styles.Add("color:red");
  styles.Add("color:blue");
  HighlightDocument(document, words, styles, "Tarnwick_Search", 0);
  RemoveHighlightDocument(document, "Tarnwick_Search");
  document->Release();
  const std::string after = doc->body()->innerText();
  if (after != before) {
    std::fprintf(stderr, "page %s\nwords %s\ntext before [%s]\ntext after  [%s]\n", page.c_str(), words_text.c_str(),
                 before.c_str(), after.c_str());
    std::abort();
  }
  for (tw::engine::Element* e : doc->all())
    if (e->is("SPAN") && e->id() == "Tarnwick_Search") std::abort();
  return 0;
}
