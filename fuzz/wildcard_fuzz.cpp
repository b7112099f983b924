// WildcardMatch over any pattern and text (the input split at its first NUL
// byte), checked against the plain recursive definition with a memo table.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/URLText.h"

namespace {

const size_t kMaxPattern = 256;
const size_t kMaxText = 1024;

char Fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// The definition: '*' matches here or one byte later, '?' one byte, any
// other byte itself with ASCII letters folded.
bool Reference(const std::string& p, const std::string& t) {
  std::vector<signed char> memo((p.size() + 1) * (t.size() + 1), -1);
  auto match = [&](auto&& self, size_t i, size_t j) -> bool {
    signed char& m = memo[i * (t.size() + 1) + j];
    if (m >= 0) return m;
    bool r;
    if (i == p.size()) r = j == t.size();
    else if (p[i] == '*') r = self(self, i + 1, j) || (j < t.size() && self(self, i, j + 1));
    else if (j == t.size()) r = false;
    else if (p[i] == '?' || Fold(p[i]) == Fold(t[j])) r = self(self, i + 1, j + 1);
    else r = false;
    m = r;
    return r;
  };
  return match(match, 0, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  size_t split = input.find('\0');
  if (split == std::string::npos) return 0;
  std::string pattern = input.substr(0, split);
  std::string text = input.substr(split + 1);
  text = text.substr(0, std::strlen(text.c_str()));
  if (pattern.size() > kMaxPattern || text.size() > kMaxText) return 0;
  if ((WildcardMatch(pattern.c_str(), text.c_str()) != FALSE) != Reference(pattern, text)) std::abort();
  return 0;
}
