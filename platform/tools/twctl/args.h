#pragma once
// Reading the command line's numbers and window handles, for every command.
#include <cstdlib>
#include <optional>
#include <string>

#include <windows.h>

namespace twctl {

// A number in C notation (decimal, 0x hex, 0 octal); nullopt for anything else.
inline std::optional<unsigned long long> number(const std::string& s) {
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  unsigned long long v = std::strtoull(s.c_str(), &end, 0);
  if (*end) return std::nullopt;
  return v;
}

// A window handle: a non-zero 32-bit value.
inline std::optional<HWND> window(const std::string& s) {
  auto v = number(s);
  if (!v || *v == 0 || *v > 0xFFFFFFFFull) return std::nullopt;
  return ValueToHandle<HWND>(static_cast<DWORD>(*v));
}

}  // namespace twctl
