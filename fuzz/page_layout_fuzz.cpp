// Pages as the page window shows them: whatever bytes arrive are parsed,
// laid out at a width and text size taken from the input, and drawn at a
// few scroll positions; every element's box and the element under a few
// points are asked for. CTest gives each input about a second.
#include <cstddef>
#include <cstdint>
#include <string>

#include <vector>

#include <engine/dom.h>
#include <engine/parse.h>

#include "engine/src/page_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  tw::engine::PageSource source;
  source.url = "http://fuzz.example/dir/page.html";
  source.bytes = std::string_view(reinterpret_cast<const char*>(data) + 2, size - 2);
  source.defaultCharset = "utf-8";
  auto doc = tw::engine::ParseDocument(source);
  tw::engine::page::PageLayout layout;
  tw::engine::page::LayoutSettings settings;
  settings.width = data[0] * 8;
  settings.height = 300;
  settings.textSize = data[1] % 5;
  settings.pictures = true;
  settings.resource = [](const std::string&) -> const std::string* { return nullptr; };
  std::vector<std::uint32_t> pixels(400 * 300);
  long total = 0;
  for (int pass = 0; pass < 2; ++pass) {
    layout.Update(*doc, settings);
    for (int scroll : {0, layout.height() / 2, layout.height() - 300}) {
      layout.DrawInto(pixels.data(), 400, 300, scroll < 0 ? 0 : scroll, RECT{0, 0, 400, 300});
    }
    for (tw::engine::Element* e : doc->all())
      if (auto box = layout.BoxOf(*e)) total += box->right - box->left;
    for (int y = 0; y < layout.height() && y < 2000; y += 97)
      if (layout.ElementAt(20, y)) ++total;
    settings.width = settings.width / 2 + 1;  // a new width: render again
  }
  return total == -1 ? 1 : 0;
}
