// EUC-JP and Shift_JIS conversions over any bytes and buffer sizes. Every
// output is NUL-terminated within its buffer and valid in its encoding, so
// converting it there and back gives it again; a valid input survives the
// round trip.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/JapaneseText.h"

namespace {

const size_t kMaxInput = 16 * 1024;

bool ValidEuc(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]), c = static_cast<unsigned char>(i + 1 < s.size() ? s[i + 1] : 0);
    if (b < 0x80) i += 1;
    else if (b == 0x8E && c >= 0xA1 && c <= 0xDF) i += 2;
    else if (b >= 0xA1 && b <= 0xFE && c >= 0xA1 && c <= 0xFE) i += 2;
    else return false;
  }
  return true;
}

bool ValidSjis(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]), c = static_cast<unsigned char>(i + 1 < s.size() ? s[i + 1] : 0);
    if (b < 0x80 || (b >= 0xA1 && b <= 0xDF)) i += 1;
    else if (((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEF)) && c >= 0x40 && c <= 0xFC && c != 0x7F) i += 2;
    else return false;
  }
  return true;
}

std::string Run(int (*convert)(LPCSTR, LPSTR, int), const std::string& in, int size) {
  std::string buffer(static_cast<size_t>(size) + 1, '\x55');
  int n = convert(in.c_str(), buffer.data(), size);
  if (n < 0 || n > size - 1 || buffer[static_cast<size_t>(n)] != '\0' || buffer[static_cast<size_t>(size)] != '\x55')
    std::abort();
  if (std::strlen(buffer.c_str()) != static_cast<size_t>(n)) std::abort();
  return buffer.substr(0, static_cast<size_t>(n));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxInput || size < 1) return 0;
  int small = data[0] + 1;
  std::string in(reinterpret_cast<const char*>(data + 1), size - 1);
  in = in.substr(0, std::strlen(in.c_str()));
  const int big = static_cast<int>(in.size()) * 2 + 1;

  std::string sjis = Run(EucToSjis, in, big);
  std::string euc = Run(SjisToEuc, in, big);
  if (!ValidSjis(sjis) || !ValidEuc(euc)) std::abort();
  if (Run(EucToSjis, Run(SjisToEuc, sjis, big * 2), big) != sjis) std::abort();
  if (Run(SjisToEuc, Run(EucToSjis, euc, big), big * 2) != euc) std::abort();
  if (ValidEuc(in) && Run(SjisToEuc, sjis, big) != in) std::abort();
  if (ValidSjis(in) && Run(EucToSjis, euc, big) != in) std::abort();

  // A small buffer holds a start of the whole conversion.
  if (euc.rfind(Run(SjisToEuc, in, small), 0) != 0) std::abort();
  if (sjis.rfind(Run(EucToSjis, in, small), 0) != 0) std::abort();
  return 0;
}
