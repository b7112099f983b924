// Any bytes as "History.ini": the reader gives at most as many entries as its
// section holds keys, and what it read writes out and reads back the same.
#include <cstdint>
#include <cstdlib>

#include "frame/SessionFiles.h"

namespace {

const size_t kMaxInput = 64 * 1024;

int Keys(const CIniTable& table, const char* section) {
  for (int i = 1; i < table.GetSectionCount(); ++i)
    if (lstrcmpi(table.GetSectionName(i), section) == 0) return table.GetKeyCount(i);
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxInput) size = kMaxInput;
  CIniTable table;
  if (!table.Load(data, size)) std::abort();
  std::deque<CString> search, urls;
  ReadHistoryTable(table, search, urls);
  const int nKeys = Keys(table, "History");
  if (static_cast<int>(search.size()) > nKeys || static_cast<int>(urls.size()) > nKeys) std::abort();
  CIniTable written;
  if (!WriteHistoryTable(written, search, urls)) std::abort();
  std::deque<CString> search2, urls2;
  ReadHistoryTable(written, search2, urls2);
  if (search2 != search || urls2 != urls) std::abort();
  return 0;
}
