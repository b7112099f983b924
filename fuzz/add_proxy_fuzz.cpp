// Any bytes as the text of Add to Proxy List: one entry per non-empty line,
// each titled with its whole line, the host the text before the last ":"
// and the port never a value outside the int range.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/ProxyList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 1024 * 1024) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const CProxyList list = ParseProxyLines(CString(text.data(), static_cast<int>(text.size())));
  std::size_t lines = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t end = text.find_first_of("\r\n", i);
    if (end == std::string::npos) end = text.size();
    if (end > i) {
      if (lines >= list.size()) std::abort();
      const CProxyEntry& entry = list[lines];
      const std::string_view line(text.data() + i, end - i);
      if (std::string_view(entry.Title, static_cast<std::size_t>(entry.Title.GetLength())) != line) std::abort();
      const std::size_t colon = line.rfind(':');
      const std::string_view host = colon == std::string_view::npos ? line : line.substr(0, colon);
      if (std::string_view(entry.HTTP, static_cast<std::size_t>(entry.HTTP.GetLength())) != host) std::abort();
      if (colon == std::string_view::npos && entry.HTTPPort != 80) std::abort();
      if (!entry.SameSettings) std::abort();
      ++lines;
    }
    i = end + 1;
  }
  if (lines != list.size()) std::abort();
  return 0;
}
