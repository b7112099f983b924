// ExtractURLFromText over any text: the result is empty or an accepted
// scheme followed by accepted characters only, at most 4095 of them.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/URLText.h"

namespace {

const size_t kMaxInput = 16 * 1024;

bool Accepted(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         (c && std::strchr("~-_@()%#&/?:;+=!,.\\", c));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxInput) return 0;
  std::string text(reinterpret_cast<const char*>(data), size);
  CString url = ExtractURLFromText(text.c_str());
  if (url.IsEmpty()) return 0;
  if (url.GetLength() > 4095) std::abort();
  if (url.Find("http://") != 0 && url.Find("ftp://") != 0) std::abort();
  for (int i = 0; i < url.GetLength(); ++i)
    if (!Accepted(url[i])) std::abort();
  return 0;
}
