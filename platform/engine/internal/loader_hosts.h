#pragma once
// The fetch's side of the test host table (inet/internal/host_table.h):
// the names curl connects to are taken from the table, never from the
// system's resolver.
#include <curl/curl.h>

#include <string>

namespace tw::engine {

// The proxy for the URL: "" when the bypass list holds "<local>" and the
// URL's host is a plain name without a dot (an intranet name), else the
// proxy given.
std::string proxy_unless_local(const std::string& url, const std::string& proxy, const std::string& bypass);

// With a table in force: the host curl will connect to (the proxy's, else
// the URL's) must be one the table resolves, and curl is given the
// addresses of that host and of every name of the table (ports 80, 443 and
// the one connected to) in *resolve, which the caller frees after the
// transfer. False, with the reason, when the table does not know the host;
// true without a change when no table is in force.
bool route_by_host_table(CURL* curl, const std::string& url, const std::string& proxy, curl_slist** resolve,
                         std::string& reason);

}  // namespace tw::engine
