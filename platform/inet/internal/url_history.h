#pragma once
// The URL history's store (see urlhist.h), for the areas that enter visits
// (the engine) and show them (the shell's history folder, through the
// source inet registers into the shell). URLs and titles are UTF-8; times
// are FILETIME values (100 ns since 1601, UTC) as one 64-bit number.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::inet {

struct HistoryEntry {
  std::string url;
  std::string title;
  std::uint64_t last_visited = 0;
  std::uint32_t visits = 0;
};

// Enters one visit of url at the layer's clock's time. An empty title keeps
// the stored one.
void history_add_visit(std::string_view url, std::string_view title);
// Enters one visit at the given time (the test driver's and benchmarks'
// way to fill several days at once).
void history_add_visit_at(std::string_view url, std::string_view title, std::uint64_t when);
bool history_delete(std::string_view url);
std::optional<HistoryEntry> history_find(std::string_view url);
// Every entry, newest visit first.
std::vector<HistoryEntry> history_entries();
void history_clear();

// The file the store lives in: "urlhistory" beside the registry's file, or
// empty (memory only).
std::string history_file();
// Forgets what was read: the next use reads the file again.
void reload_history();

// Whether a top-level visit of this address enters the history.
bool history_records(std::string_view url);

}  // namespace tw::inet
