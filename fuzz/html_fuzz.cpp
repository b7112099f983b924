// Pages from the network: decode, parse, walk, edit, serialise and use a
// text range over whatever bytes arrive; a node taken out of the page is
// used after the page is gone.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <engine/dom.h>
#include <engine/parse.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tw::engine::PageSource source;
  source.url = "http://fuzz.example/dir/page.html";
  source.bytes = std::string_view(reinterpret_cast<const char*>(data), size);
  auto doc = tw::engine::ParseDocument(source);
  std::size_t total = 0;
  for (tw::engine::Element* e : doc->all()) {
    total += e->tagName().size() + e->styleDeclarations().size();
    if (e->is("A") || e->is("IMG") || e->is("IFRAME") || e->is("FRAME")) total += doc->elementUrl(*e).size();
    if (!e->attributes().empty()) e->setAttribute(e->attributes().back().name, e->localName());
  }
  total += doc->title().size() + doc->baseUrl().size();
  if (tw::engine::Element* body = doc->body()) {
    std::string html = body->innerHTML();
    total += html.size() + body->innerText().size();
    tw::engine::TextRange r = doc->createTextRange();
    if (r.findText("a")) {
      total += r.htmlText().size();
      r.pasteHTML("<span id='x'>" + r.htmlText() + "</span>");
      if (auto* span = doc->getElementById("x")) span->setOuterHTML(span->innerHTML());
    }
    body->setInnerHTML(html);
  }
  std::unique_ptr<tw::engine::Node> taken;
  if (tw::engine::Element* html = doc->documentElement()) taken = html->removeChild(html->children().size() - 1);
  doc.reset();
  if (taken && taken->isElement()) total += taken->asElement()->outerHTML().size() + taken->innerText().size();
  return total == 0xFFFFFFFF ? 1 : 0;
}
