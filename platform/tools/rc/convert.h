#pragma once
// Text conversions of the compiler, through iconv.
#include <cstdint>
#include <optional>
#include <string>

namespace rc {

// nullopt when the input is not valid UTF-8.
std::optional<std::u16string> utf8_to_utf16(const std::string& utf8);

struct Encoded {
  bool ok = false;
  std::string bytes;  // ok: the text in the code page
  std::string bad;    // !ok: the first character that cannot be written (UTF-8), empty for invalid UTF-8
  std::uint32_t bad_code = 0;
};
Encoded utf8_to_code_page(const std::string& utf8, std::uint16_t code_page);

}  // namespace rc
