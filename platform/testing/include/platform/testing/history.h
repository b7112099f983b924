#pragma once
// Test driver of the URL history (urlhist.h): visits entered at a chosen
// time, and a fresh read of the store's file, as a later process makes it.
#include <cstdint>
#include <string>
#include <string_view>

namespace tw::testing {

// FILETIME of a UTC time (100 ns since 1601).
std::uint64_t FileTimeOfUnixMs(std::int64_t unix_ms);
void AddHistoryVisit(std::string_view url, std::string_view title, std::uint64_t filetime);
// The file the history is kept in now (empty: memory only).
std::string HistoryFile();
// Forgets what the store read, so the next use reads the file again.
void ReloadHistory();

}  // namespace tw::testing
