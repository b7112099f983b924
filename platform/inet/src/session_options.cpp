/*
 * Holds the process-wide user agent and proxy settings behind one mutex and serves them to
 * WinINet-style option calls, to the two urlmon entry points at the end, and to fetches. Setters
 * change the shared record under the lock, while readers take a copy and work on that without it.
 * A proxy access type of PRECONFIG is stored as it is and becomes a direct or named proxy only
 * when fetch_session_options reads the user's registry settings. proxy_for_scheme then picks the
 * server for one URL scheme out of that result.
 */
#include "inet/internal/session_options.h"

#include <cstring>
#include <mutex>

#include <urlmon_session.h>
#include <winbase.h>
#include <winerror.h>
#include <wininet.h>
#include <winreg.h>

#include "base/internal/fixme.h"

namespace tw::inet {
namespace {

std::mutex g_mutex;  // fetch threads read while the UI thread may set

// Call this only with g_mutex held, and don't call session_options() while holding it: that
// function takes the same non-recursive mutex.
SessionOptions& options() {
  static SessionOptions o{default_user_agent(), INTERNET_OPEN_TYPE_PRECONFIG, {}, {}};
  return o;
}

std::string from_buffer(const void* buffer, DWORD length) {
  const char* s = static_cast<const char*>(buffer);
  std::string text(s, length);
  if (auto nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
  return text;
}

// The length counts the NUL on failure but not on success: for "abc" a short buffer gets 4 back, a
// large enough one 3.
bool copy_out(const std::string& text, void* buffer, DWORD* length) {
  const DWORD need = static_cast<DWORD>(text.size() + 1);
  if (!buffer || *length < need) {
    *length = need;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return false;
  }
  std::memcpy(buffer, text.c_str(), need);
  *length = need - 1;
  return true;
}

}  // namespace

const char* default_user_agent() { return "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)"; }

SessionOptions session_options() {
  std::lock_guard lock(g_mutex);
  return options();
}

namespace {

constexpr char kInternetSettings[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";

// A string value of the key, whole whatever its length; "" when missing or
// of another type. A value stored without its NUL keeps every byte.
std::string registry_text(HKEY key, const char* name) {
  DWORD type = 0, size = 0;
  if (RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return {};
  if ((type != REG_SZ && type != REG_EXPAND_SZ) || size == 0) return {};
  std::string text(size, '\0');
  if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size) != ERROR_SUCCESS)
    return {};
  // The second query may have returned fewer bytes than the first announced, so the text is cut to
  // the size it reported.
  text.resize(size);
  if (auto nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
  return text;
}

// Gives 0 for a missing value and for one of another type, so a "1" stored as a string counts as
// off.
DWORD registry_number(HKEY key, const char* name) {
  DWORD type = 0, value = 0, size = sizeof value;
  if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS) return 0;
  return type == REG_DWORD && size == sizeof value ? value : 0;
}

}  // namespace

SessionOptions fetch_session_options() {
  SessionOptions o = session_options();
  // An access type set explicitly wins; the registry is consulted only for PRECONFIG, and afresh
  // on each call, so a change there needs no notification.
  if (o.proxy_access != INTERNET_OPEN_TYPE_PRECONFIG) return o;
  o.proxy_access = INTERNET_OPEN_TYPE_DIRECT;
  o.proxy.clear();
  o.proxy_bypass.clear();
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kInternetSettings, 0, KEY_READ, &key) != ERROR_SUCCESS) return o;
  if (registry_number(key, "ProxyEnable")) {
    o.proxy = registry_text(key, "ProxyServer");
    o.proxy_bypass = registry_text(key, "ProxyOverride");
    // ProxyEnable with an empty ProxyServer stays a direct connection.
    if (!o.proxy.empty()) o.proxy_access = INTERNET_OPEN_TYPE_PROXY;
  }
  RegCloseKey(key);
  return o;
}

void reset_session_options() {
  std::lock_guard lock(g_mutex);
  options() = SessionOptions{default_user_agent(), INTERNET_OPEN_TYPE_PRECONFIG, {}, {}};
}

bool is_session_option(DWORD option) {
  return option == INTERNET_OPTION_PROXY || option == INTERNET_OPTION_USER_AGENT ||
         option == INTERNET_OPTION_SETTINGS_CHANGED || option == INTERNET_OPTION_REFRESH;
}

// An option that is not one of the other three is read as INTERNET_PROXY_INFO, so callers filter
// with is_session_option or pass a fixed option.
bool set_session_option(DWORD option, const void* buffer, DWORD length) {
  if (option == INTERNET_OPTION_SETTINGS_CHANGED || option == INTERNET_OPTION_REFRESH) return true;
  if (!buffer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  std::lock_guard lock(g_mutex);
  if (option == INTERNET_OPTION_USER_AGENT) {
    std::string agent = from_buffer(buffer, length);
    // An empty agent brings the default back; URLMON_OPTION_USERAGENT_REFRESH relies on this.
    options().user_agent = agent.empty() ? default_user_agent() : agent;
    return true;
  }
  if (length < sizeof(INTERNET_PROXY_INFO)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  const auto* info = static_cast<const INTERNET_PROXY_INFO*>(buffer);
  options().proxy_access = info->dwAccessType;
  // The strings are copied, so the caller may free its own after the call; a null one is stored as
  // empty.
  options().proxy = info->lpszProxy ? info->lpszProxy : "";
  options().proxy_bypass = info->lpszProxyBypass ? info->lpszProxyBypass : "";
  return true;
}

bool query_session_option(DWORD option, void* buffer, DWORD* length) {
  if (!length) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  const SessionOptions o = session_options();
  // The proxy answer below is the stored setting too: PRECONFIG is reported as such, without the
  // registry's values.
  if (option == INTERNET_OPTION_USER_AGENT) return copy_out(o.user_agent, buffer, length);
  if (option != INTERNET_OPTION_PROXY) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  // The structure, then its two strings in the same buffer.
  const DWORD need = static_cast<DWORD>(sizeof(INTERNET_PROXY_INFO) + o.proxy.size() + o.proxy_bypass.size() + 2);
  if (!buffer || *length < need) {
    *length = need;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return false;
  }
  auto* info = static_cast<INTERNET_PROXY_INFO*>(buffer);
  // Both pointers in the structure lead into the caller's buffer and last only as long as it does.
  // With proxy "a:80" and no bypass, the strings take 4 + 0 + 2 bytes and the bypass starts at
  // offset 5.
  char* strings = reinterpret_cast<char*>(info + 1);
  std::memcpy(strings, o.proxy.c_str(), o.proxy.size() + 1);
  std::memcpy(strings + o.proxy.size() + 1, o.proxy_bypass.c_str(), o.proxy_bypass.size() + 1);
  info->dwAccessType = o.proxy_access;
  info->lpszProxy = strings;
  info->lpszProxyBypass = strings + o.proxy.size() + 1;
  *length = need;
  return true;
}

// An entry naming the scheme wins over a plain one wherever it stands. From "c:82;http=a:80",
// "http" gets "a:80" and "ftp" gets "c:82". An empty result means no proxy. The scheme is compared
// case-sensitively, and the bypass list is not looked at here.
std::string proxy_for_scheme(const SessionOptions& o, const std::string& scheme) {
  if (o.proxy_access != INTERNET_OPEN_TYPE_PROXY) return {};
  std::string plain;
  std::size_t i = 0;
  while (i < o.proxy.size()) {
    const std::size_t end = o.proxy.find_first_of("; ", i);
    const std::string entry = o.proxy.substr(i, end == std::string::npos ? std::string::npos : end - i);
    i = end == std::string::npos ? o.proxy.size() : end + 1;
    // Neighbouring separators, as in "a; b", leave an empty piece between them.
    if (entry.empty()) continue;
    const auto eq = entry.find('=');
    if (eq == std::string::npos) {
      if (plain.empty()) plain = entry;
    } else if (entry.compare(0, eq, scheme) == 0) {
      return entry.substr(eq + 1);
    }
  }
  return plain;
}

}  // namespace tw::inet

HRESULT UrlMkSetSessionOption(DWORD dwOption, LPVOID pBuffer, DWORD dwBufferLength, DWORD) {
  switch (dwOption) {
    case URLMON_OPTION_USERAGENT:
      if (!pBuffer) return E_INVALIDARG;
      return tw::inet::set_session_option(INTERNET_OPTION_USER_AGENT, pBuffer, dwBufferLength) ? S_OK : E_INVALIDARG;
    case URLMON_OPTION_USERAGENT_REFRESH: {
      // A null buffer would be refused, so the reset passes a real pointer with length 0.
      char none = 0;
      tw::inet::set_session_option(INTERNET_OPTION_USER_AGENT, &none, 0);
      return S_OK;
    }
    case INTERNET_OPTION_PROXY:
      return tw::inet::set_session_option(dwOption, pBuffer, dwBufferLength) ? S_OK : E_INVALIDARG;
    default:
      tw::detail::fixme("UrlMkSetSessionOption " + std::to_string(dwOption));
      return E_INVALIDARG;
  }
}

HRESULT UrlMkGetSessionOption(DWORD dwOption, LPVOID pBuffer, DWORD dwBufferLength, DWORD* pdwBufferLengthOut,
                              DWORD) {
  if (dwOption != URLMON_OPTION_USERAGENT) {
    tw::detail::fixme("UrlMkGetSessionOption " + std::to_string(dwOption));
    return E_INVALIDARG;
  }
  DWORD length = dwBufferLength;
  const bool ok = tw::inet::query_session_option(INTERNET_OPTION_USER_AGENT, pBuffer, &length);
  // Adding 1 on success makes the reported length include the NUL in both outcomes, so a call with
  // a null buffer tells the size to allocate.
  if (pdwBufferLengthOut) *pdwBufferLengthOut = ok ? length + 1 : length;
  return ok ? S_OK : E_OUTOFMEMORY;
}
