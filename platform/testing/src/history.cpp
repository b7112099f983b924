/*
 * Lets tests add history visits at chosen times, find the history file and reload it.
 */
#include "platform/testing/history.h"

#include "inet/internal/url_history.h"

namespace tw::testing {

std::uint64_t FileTimeOfUnixMs(std::int64_t unix_ms) {
  // FILETIME counts 100 ns steps from 1601: 10000 to the millisecond, plus the distance to 1970.
  return static_cast<std::uint64_t>(unix_ms * 10000 + 116444736000000000LL);
}

void AddHistoryVisit(std::string_view url, std::string_view title, std::uint64_t filetime) {
  tw::inet::history_add_visit_at(url, title, filetime);
}

std::string HistoryFile() { return tw::inet::history_file(); }

void ReloadHistory() {
  tw::inet::reload_history();
}

}  // namespace tw::testing
