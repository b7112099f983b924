#pragma once
// Where the shell's history folder reads the user's URL history. The
// Internet services keep the history and register the source at start; a
// process without one shows an empty folder.
#include <cstdint>
#include <string>
#include <vector>

namespace tw::shell {

struct HistoryVisit {
  std::string url;    // UTF-8
  std::string title;  // UTF-8, may be empty
  std::uint64_t last_visited = 0;  // FILETIME, UTC
};

// Every visit, newest first.
using HistorySource = std::vector<HistoryVisit> (*)();
void set_history_source(HistorySource source);
std::vector<HistoryVisit> history_visits();

}  // namespace tw::shell
