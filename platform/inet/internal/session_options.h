#pragma once
// The process's Internet session options as one value, for the fetchers.
#include <string>

#include <wintypes.h>

namespace tw::inet {

struct SessionOptions {
  std::string user_agent;
  DWORD proxy_access = 0;  // INTERNET_OPEN_TYPE_
  std::string proxy;       // as given
  std::string proxy_bypass;
};

// A copy taken under the options' lock: safe from any thread.
SessionOptions session_options();
// The options a fetch goes by, taken on the UI thread as it starts: with
// INTERNET_OPEN_TYPE_PRECONFIG the system's Internet Options (the user's
// ProxyEnable, ProxyServer and ProxyOverride under "Software\Microsoft\
// Windows\CurrentVersion\Internet Settings" of the layer's registry) as a
// proxy (INTERNET_OPEN_TYPE_PROXY) or a direct connection.
SessionOptions fetch_session_options();
// The user agent the session starts with.
const char* default_user_agent();

// The WinINet options of the session; false (last error set) for a bad
// buffer. Called by InternetSetOptionA / InternetQueryOptionA.
bool set_session_option(DWORD option, const void* buffer, DWORD length);
bool query_session_option(DWORD option, void* buffer, DWORD* length);
bool is_session_option(DWORD option);

// The proxy for a URL's scheme ("http", "https"): "host:port", or "" to go
// direct. Reads "scheme=host:port" lists and a plain "host:port".
std::string proxy_for_scheme(const SessionOptions& options, const std::string& scheme);

// Back to the defaults (tests).
void reset_session_options();

}  // namespace tw::inet
