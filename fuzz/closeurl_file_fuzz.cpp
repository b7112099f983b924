// Any bytes as "CloseURL.ini": the reader gives at most as many entries as its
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
  std::deque<CString> titles, urls;
  ReadClosedPagesTable(table, titles, urls);
  if (titles.size() != urls.size() || static_cast<int>(titles.size()) > Keys(table, "ClosedURL")) std::abort();
  CIniTable written;
  if (!WriteClosedPagesTable(written, titles, urls)) std::abort();
  std::deque<CString> titles2, urls2;
  ReadClosedPagesTable(written, titles2, urls2);
  if (titles2 != titles || urls2 != urls) std::abort();
  return 0;
}
