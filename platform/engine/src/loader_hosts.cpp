// Fetches under the test host table (contract in loader_hosts.h).
#include "engine/internal/loader_hosts.h"

#include <set>

#include "inet/internal/host_table.h"

namespace tw::engine {
namespace {

struct HostPort {
  std::string host;
  int port = 0;
};

// "scheme://user@host:port/..." or "host:port": the host (IPv6 in brackets
// as given) and the port (the scheme's default when none).
HostPort split_authority(const std::string& text, int default_port) {
  std::string rest = text;
  if (auto scheme = rest.find("://"); scheme != std::string::npos) {
    const std::string name = rest.substr(0, scheme);
    if (name == "https" || name == "HTTPS") default_port = 443;
    rest = rest.substr(scheme + 3);
  }
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (auto at = rest.rfind('@'); at != std::string::npos) rest = rest.substr(at + 1);
  HostPort out{rest, default_port};
  const std::size_t close = rest.rfind(']');
  const std::size_t colon = rest.rfind(':');
  // A colon inside the brackets belongs to the IPv6 address: "[::1]" keeps the default port, while
  // "[::1]:81" has its last colon after the "]" and gives 81.
  if (colon != std::string::npos && (close == std::string::npos || colon > close)) {
    out.host = rest.substr(0, colon);
    const std::string digits = rest.substr(colon + 1);
    int port = 0;
    for (char c : digits) {
      // Testing the range before each step keeps port from overflowing, however many digits
      // follow. Reading stops at the first other character, so "80x" gives 80; an empty, zero or
      // too large port leaves the default.
      if (c < '0' || c > '9' || port > 65535) break;
      port = port * 10 + (c - '0');
    }
    if (!digits.empty() && port > 0 && port <= 65535) out.port = port;
  }
  return out;
}

bool has_local_entry(const std::string& bypass) {
  std::string entry;
  for (std::size_t i = 0; i <= bypass.size(); ++i) {
    // One step past the end acts as a separator, so the last entry is checked as well.
    const char c = i < bypass.size() ? bypass[i] : ';';
    if (c == ';' || c == ' ' || c == ',') {
      if (entry == "<local>") return true;
      entry.clear();
    } else {
      entry += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
  }
  return false;
}

}  // namespace

// Handles the "<local>" entry, which curl's own bypass list cannot express. With it, a host
// without a dot or colon, such as "intranet", gets an empty proxy and is reached directly;
// "a.test" and IPv6 addresses keep the proxy.
std::string proxy_unless_local(const std::string& url, const std::string& proxy, const std::string& bypass) {
  if (proxy.empty() || !has_local_entry(bypass)) return proxy;
  const std::string host = split_authority(url, 80).host;
  return host.empty() || host.find('.') != std::string::npos || host.find(':') != std::string::npos ? proxy : "";
}

bool route_by_host_table(CURL* curl, const std::string& url, const std::string& proxy, curl_slist** resolve,
                         std::string& reason) {
  *resolve = nullptr;
  if (!inet::host_table_active()) return true;
  const bool https = url.size() >= 6 && (url.compare(0, 6, "https:") == 0 || url.compare(0, 6, "HTTPS:") == 0);
  // The name to look up is that of the machine curl connects to, which is the proxy when there is
  // one.
  const HostPort target = proxy.empty() ? split_authority(url, https ? 443 : 80) : split_authority(proxy, 1080);
  const std::optional<std::string> address = inet::resolve_host(target.host);
  if (!address) {
    reason = "The server name could not be resolved: " + target.host + ".";
    return false;
  }
  std::set<std::string> entries;
  auto add = [&](const std::string& host, int port, const std::string& to) {
    // A bracketed IPv6 address needs no lookup, and its colons would not fit the
    // "host:port:address" form.
    if (host.empty() || host.front() == '[') return;
    entries.insert(host + ":" + std::to_string(port) + ":" + to);
  };
  add(target.host, target.port, *address);
  for (const auto& [name, to] : inet::host_table_entries()) {
    const std::optional<std::string> resolved = inet::resolve_host(name);
    if (!resolved) continue;
    // Table names other than the target are added too, so a redirect to one of them on these ports
    // also follows the table. The set drops repeats, as when target.port is 80.
    for (int port : {80, 443, target.port}) add(name, port, *resolved);
  }
  for (const std::string& entry : entries) *resolve = curl_slist_append(*resolve, entry.c_str());
  // curl keeps the pointer without copying the list, so the caller frees it only after the handle
  // is cleaned up.
  if (*resolve) curl_easy_setopt(curl, CURLOPT_RESOLVE, *resolve);
  return true;
}

}  // namespace tw::engine
