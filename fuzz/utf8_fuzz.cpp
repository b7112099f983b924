// Utf8ToAnsi and AnsiToUtf8 over any bytes, code page and buffer size. The
// output stays within its buffer, NUL-terminated, cut at a whole character;
// an ANSI text made by Utf8ToAnsi goes to UTF-8 and back unchanged.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/JapaneseText.h"
#include "platform/testing/base.h"

namespace {

const size_t kMaxInput = 16 * 1024;

std::string Run(int (*convert)(LPCSTR, LPSTR, int), const std::string& in, int size) {
  std::string buffer(static_cast<size_t>(size) + 1, '\x55');
  int n = convert(in.c_str(), buffer.data(), size);
  if (n < 0 || n > size - 1 || buffer[static_cast<size_t>(n)] != '\0' || buffer[static_cast<size_t>(size)] != '\x55')
    std::abort();
  return buffer.substr(0, static_cast<size_t>(n));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxInput || size < 2) return 0;
  tw::testing::ScopedCodePage page(data[0] & 1 ? 932 : 1252);
  int small = data[1] + 1;
  std::string in(reinterpret_cast<const char*>(data + 2), size - 2);
  in = in.substr(0, std::strlen(in.c_str()));
  const int big = static_cast<int>(in.size()) * 3 + 4;

  std::string ansi = Run(Utf8ToAnsi, in, big);
  std::string utf8 = Run(AnsiToUtf8, ansi, big * 2);
  if (Run(Utf8ToAnsi, utf8, big) != ansi) std::abort();
  // A small buffer holds a start of the whole conversion.
  if (ansi.rfind(Run(Utf8ToAnsi, in, small), 0) != 0) std::abort();
  std::string cut = Run(AnsiToUtf8, ansi, small);
  if (utf8.rfind(cut, 0) != 0) std::abort();
  if (!cut.empty() && cut.size() < utf8.size() && (static_cast<unsigned char>(utf8[cut.size()]) & 0xC0) == 0x80)
    std::abort();
  return 0;
}
