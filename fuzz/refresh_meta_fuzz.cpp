// The engine's reading of a refresh META's content on any input: it must
// neither crash nor leak; a read wait is never negative nor beyond the
// longest the engine keeps, and the address is part of the content.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/internal/nav_page.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  long seconds = -1;
  std::string url;
  if (tw::engine::parse_refresh(text, seconds, url)) {
    if (seconds < 0 || seconds > 0x7FFFFFFF / 1000) std::abort();
    if (url.size() > text.size() || (!url.empty() && text.find(url) == std::string::npos)) std::abort();
  }
  return 0;
}
