// The clipboard monitor's URL scan over any text: every URL it finds
// begins with "http://" or "ftp://", holds only the URL characters, and
// stands in the text in order (a "ttp://" one with its "h" put in front).
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "frame/MainFrameTimers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (text.find('\0') != std::string::npos) return 0;
  std::vector<CString> urls;
  FindClipboardURLs(text.c_str(), urls);
  std::size_t at = 0;
  for (const CString& url : urls) {
    std::string u = url.str();
    if (u.rfind("http://", 0) != 0 && u.rfind("ftp://", 0) != 0) std::abort();
    for (unsigned char c : u)
      if (!std::isalnum(c) && !std::strchr("~-_@()%#&/?:;+=!,.\\", c)) std::abort();
    std::size_t found = text.find(u, at);
    if (found == std::string::npos && u.rfind("http://", 0) == 0) found = text.find(u.substr(1), at);
    if (found == std::string::npos) std::abort();
    at = found + 1;
  }
  return 0;
}
