#pragma once
// Test driver of the URL history (urlhist.h): visits entered at a chosen
// time, and a fresh read of the store's file, as a later process makes it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tw::testing {

// FILETIME of a UTC time (100 ns since 1601).
std::uint64_t FileTimeOfUnixMs(std::int64_t unix_ms);
void AddHistoryVisit(std::string_view url, std::string_view title, std::uint64_t filetime);
struct HistoryVisitAt {
  std::string url, title;
  std::uint64_t filetime = 0;
};
// Many visits at once (the file is written once).
void AddHistoryVisits(const std::vector<HistoryVisitAt>& visits);
// The file the history is kept in now (empty: memory only).
std::string HistoryFile();
// Forgets what the store read, so the next use reads the file again.
void ReloadHistory();
// Reads text as the history's file and writes what it read back in the
// store's own form; "" for text the store would begin afresh over. For
// fuzzing and format tests.
std::string ReformatHistoryFile(std::string_view text);

}  // namespace tw::testing
