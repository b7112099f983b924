// The test host table (contract in host_table.h).
#include "inet/internal/host_table.h"

#include <arpa/inet.h>

#include <cstdlib>
#include <mutex>

#include <winbase.h>

namespace tw::inet {
namespace {

std::mutex g_mutex;  // fetch threads read while a test may set

// An absent table means names pass through unchanged; an empty map is a table in force that knows
// no names.
struct State {
  bool from_test = false;
  std::optional<std::map<std::string, std::string>> table;
};

// Folds ASCII letters only, whatever the locale.
std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::map<std::string, std::string> parse(const std::string& text) {
  std::map<std::string, std::string> table;
  std::size_t i = 0;
  while (i <= text.size()) {
    std::size_t end = text.find_first_of(";,", i);
    if (end == std::string::npos) end = text.size();
    const std::string entry = text.substr(i, end - i);
    i = end + 1;
    const std::size_t eq = entry.find('=');
    if (eq != std::string::npos && eq > 0) table[lower(entry.substr(0, eq))] = entry.substr(eq + 1);
  }
  return table;
}

// The environment is read once, at the first use. Callers hold g_mutex for as long as they use the
// reference.
State& state() {
  static State s = [] {
    State fresh;
    if (const char* v = std::getenv("TWPLATFORM_HOSTS")) fresh.table = parse(v);
    return fresh;
  }();
  return s;
}

bool is_loopback(const std::string& address) {
  in_addr v4{};
  if (inet_pton(AF_INET, address.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  if (inet_pton(AF_INET6, address.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
  return false;
}

bool is_literal(const std::string& address) {
  in_addr v4{};
  in6_addr v6{};
  return inet_pton(AF_INET, address.c_str(), &v4) == 1 || inet_pton(AF_INET6, address.c_str(), &v6) == 1;
}

}  // namespace

bool host_table_active() {
  std::lock_guard lock(g_mutex);
  return state().table.has_value();
}

std::optional<std::string> resolve_host(const std::string& name) {
  std::lock_guard lock(g_mutex);
  const State& s = state();
  if (!s.table) return name;
  std::string host = name;
  // An IPv6 literal in URL form, "[::1]", is looked at and returned as "::1".
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  if (is_literal(host)) return is_loopback(host) ? std::optional<std::string>(host) : std::nullopt;
  const std::string key = lower(host);
  if (key == "localhost") return std::string("127.0.0.1");
  auto it = s.table->find(key);
  // Addresses are checked here and not when the table is set, so host_table_entries can list one
  // that never resolves.
  if (it == s.table->end() || !is_loopback(it->second)) return std::nullopt;
  return it->second;
}

std::map<std::string, std::string> host_table_entries() {
  std::lock_guard lock(g_mutex);
  const State& s = state();
  return s.table ? *s.table : std::map<std::string, std::string>();
}

void set_host_table(std::optional<std::map<std::string, std::string>> table) {
  std::lock_guard lock(g_mutex);
  State& s = state();
  if (table) {
    std::map<std::string, std::string> lowered;
    // resolve_host looks up lower-case keys, so names from a test are folded too.
    for (auto& [name, address] : *table) lowered[lower(name)] = address;
    s.table = std::move(lowered);
    s.from_test = true;
    return;
  }
  s.from_test = false;
  s.table.reset();
  // Parsed afresh, so a change to the variable since the first use takes effect.
  if (const char* v = std::getenv("TWPLATFORM_HOSTS")) s.table = parse(v);
}

}  // namespace tw::inet
