/*
 * Keeps what the process reports about its system, and each thread's last error. The first call of
 * environment() fills one shared record from TWPLATFORM_ variables, with the system's own user and
 * host names as fallback. The version and name functions read that record at each call, so a
 * change made through the returned reference shows at once.
 */
#include "base/internal/environment.h"

#include <pwd.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tw::detail {
namespace {

Environment load() {
  Environment e;
  if (const char* v = std::getenv("TWPLATFORM_WINVER")) {
    // "major.minor[.build]"; a major of 4 with minor 10 or 90 is the 9x family.
    unsigned a = 0, b = 0, c = 0;
    int n = std::sscanf(v, "%u.%u.%u", &a, &b, &c);
    // With fewer than two numbers the text is ignored and the defaults stay. "5.1" gives build 0,
    // "4.10" the 9x platform and "4.0" NT. The service pack is cleared because the default one
    // belongs to the default version.
    if (n >= 2) {
      e.major = a;
      e.minor = b;
      e.build = n == 3 ? c : 0;
      e.platform = (a == 4 && b > 0) ? VER_PLATFORM_WIN32_WINDOWS : VER_PLATFORM_WIN32_NT;
      e.service_pack.clear();
    }
  }
  if (const char* v = std::getenv("TWPLATFORM_USER")) {
    e.user_name = v;
  } else if (passwd* pw = getpwuid(getuid())) {
    e.user_name = pw->pw_name;
  }
  if (const char* v = std::getenv("TWPLATFORM_COMPUTER")) {
    e.computer_name = v;
  } else {
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0) e.computer_name = host;
  }
  // Computer names are upper case, at most 15 characters, no domain part.
  if (auto dot = e.computer_name.find('.'); dot != std::string::npos) e.computer_name.resize(dot);
  // A host named "buildserver-number7.lan" loses its domain part, is cut to 15 characters and ends
  // as "BUILDSERVER-NUM".
  if (e.computer_name.size() > MAX_COMPUTERNAME_LENGTH) e.computer_name.resize(MAX_COMPUTERNAME_LENGTH);
  // toupper is undefined for negative values other than EOF, so a char above 127 must pass through
  // unsigned char.
  for (char& ch : e.computer_name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return e;
}

}  // namespace

Environment& environment() {
  static Environment e = load();
  return e;
}

}  // namespace tw::detail

namespace {
thread_local DWORD t_last_error = 0;
}

DWORD GetLastError() { return t_last_error; }
void SetLastError(DWORD err) { t_last_error = err; }

BOOL GetVersionExA(LPOSVERSIONINFOA info) {
  if (!info || info->dwOSVersionInfoSize < sizeof(OSVERSIONINFOA)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  const auto& e = tw::detail::environment();
  info->dwMajorVersion = e.major;
  info->dwMinorVersion = e.minor;
  info->dwBuildNumber = e.build;
  info->dwPlatformId = e.platform;
  std::memset(info->szCSDVersion, 0, sizeof info->szCSDVersion);
  // Copying at most 127 characters into the zeroed array keeps a NUL at its end.
  std::strncpy(info->szCSDVersion, e.service_pack.c_str(), sizeof info->szCSDVersion - 1);
  return TRUE;
}

DWORD GetVersion() {
  const auto& e = tw::detail::environment();
  // Major goes in the low byte, minor in the next, and the NT build from bit 16: 5.1.2600 gives
  // 0x0A280105. The 9x platform sets the top bit and leaves the build out, so 4.10 gives
  // 0x80000A04.
  DWORD v = (e.major & 0xFF) | ((e.minor & 0xFF) << 8);
  if (e.platform == VER_PLATFORM_WIN32_NT)
    v |= (e.build & 0x7FFF) << 16;
  else
    v |= 0x80000000u;
  return v;
}

static BOOL copy_name(const std::string& name, LPSTR buffer, LPDWORD size, bool count_nul) {
  if (!size) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // For "PC1" this is 4. A missing or short buffer gets 4 back in size from either caller; after
  // success GetUserNameA reports 4 and GetComputerNameA 3.
  DWORD needed = static_cast<DWORD>(name.size() + 1);
  if (!buffer || *size < needed) {
    *size = count_nul ? needed : needed;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(buffer, name.c_str(), needed);
  *size = count_nul ? needed : needed - 1;
  return TRUE;
}

BOOL GetUserNameA(LPSTR buffer, LPDWORD size) {
  return copy_name(tw::detail::environment().user_name, buffer, size, true);
}

BOOL GetComputerNameA(LPSTR buffer, LPDWORD size) {
  return copy_name(tw::detail::environment().computer_name, buffer, size, false);
}

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }
DWORD GetCurrentThreadId() { return static_cast<DWORD>(syscall(SYS_gettid)); }

namespace tw::detail {

std::string layer_data_folder() {
  std::string base;
  // An empty XDG_DATA_HOME or HOME counts as unset. The path is only put together here; no folder
  // is created.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) {
    base = x;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
      const passwd* pw = getpwuid(getuid());
      home = pw ? pw->pw_dir : "/tmp";
    }
    base = std::string(home) + "/.local/share";
  }
  return base + "/tarnwick-platform";
}

}  // namespace tw::detail
