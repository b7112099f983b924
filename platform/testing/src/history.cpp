#include "platform/testing/history.h"

#include "inet/internal/url_history.h"

namespace tw::testing {

std::uint64_t FileTimeOfUnixMs(std::int64_t unix_ms) {
  return static_cast<std::uint64_t>(unix_ms * 10000 + 116444736000000000LL);
}

void AddHistoryVisit(std::string_view url, std::string_view title, std::uint64_t filetime) {
  tw::inet::history_add_visit_at(url, title, filetime);
}

void AddHistoryVisits(const std::vector<HistoryVisitAt>& visits) {
  std::vector<tw::inet::HistoryEntry> entries;
  entries.reserve(visits.size());
  for (const HistoryVisitAt& v : visits) entries.push_back({v.url, v.title, v.filetime, 0});
  tw::inet::history_add_visits_at(entries);
}

std::string HistoryFile() { return tw::inet::history_file(); }

void ReloadHistory() {
  tw::inet::reload_history();
}

std::string ReformatHistoryFile(std::string_view text) {
  auto entries = tw::inet::parse_history(text);
  return entries ? tw::inet::format_history(*entries) : std::string();
}

}  // namespace tw::testing
