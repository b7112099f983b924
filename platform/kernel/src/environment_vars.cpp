// The environment variables (contract in processenv.h).
#include <processenv.h>
#include <winbase.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <strings.h>

#include "file/internal/paths.h"

extern char** environ;

namespace {

// An exact match wins, so "Path" and "PATH" can both exist and each spelling finds its own value.
// Only then does the scan ignore case. Its length test keeps "PATH" from matching "PATHEXT=...".
std::optional<std::string> variable(const std::string& name) {
  if (name.empty()) return std::nullopt;
  if (const char* v = std::getenv(name.c_str())) return std::string(v);
  for (char** e = environ; e && *e; ++e) {
    const char* eq = std::strchr(*e, '=');
    if (eq && static_cast<std::size_t>(eq - *e) == name.size() && strncasecmp(*e, name.c_str(), name.size()) == 0)
      return std::string(eq + 1);
  }
  // Reached only when the environment has no USERPROFILE of its own.
  if (strcasecmp(name.c_str(), "USERPROFILE") == 0)
    if (const char* home = std::getenv("HOME")) return tw::detail::to_windows_path(home);
  return std::nullopt;
}

}  // namespace

DWORD ExpandEnvironmentStringsA(LPCSTR src, LPSTR dst, DWORD size) {
  if (!src) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string out;
  // With A unknown and B set to "x", "%A%B%" becomes "%Ax": the "%" after A is read again as the
  // opening of B.
  for (const char* p = src; *p;) {
    const char* close = *p == '%' ? std::strchr(p + 1, '%') : nullptr;
    if (!close) {
      out += *p++;
      continue;
    }
    const std::string name(p + 1, close);
    if (const auto value = variable(name)) {
      out += *value;
      p = close + 1;
    } else {
      // Unknown: the text stays, and its closing "%" may open the next name.
      out.append(p, close);
      p = close;
    }
  }
  const DWORD need = static_cast<DWORD>(out.size() + 1);
  // A buffer that is too small stays untouched; the caller sees that from a result above size.
  if (dst && size >= need) std::memcpy(dst, out.c_str(), need);
  return need;
}

DWORD GetEnvironmentVariableA(LPCSTR name, LPSTR buffer, DWORD size) {
  const auto value = name ? variable(name) : std::nullopt;
  if (!value) {
    SetLastError(ERROR_ENVVAR_NOT_FOUND);
    return 0;
  }
  // The two results count differently: for "abc" a size of 3 returns 4 (with the terminator), a
  // size of 4 returns 3 (without it).
  if (!buffer || size < value->size() + 1) return static_cast<DWORD>(value->size() + 1);
  std::memcpy(buffer, value->c_str(), value->size() + 1);
  return static_cast<DWORD>(value->size());
}
