// Any bytes as "LastWnd.ini": the reader gives at most as many entries as its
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
  std::vector<CSessionPage> pages;
  ReadLastSessionTable(table, pages);
  if (static_cast<int>(pages.size()) > Keys(table, "LastWindow")) std::abort();
  CIniTable written;
  if (!WriteLastSessionTable(written, pages)) std::abort();
  std::vector<CSessionPage> back;
  ReadLastSessionTable(written, back);
  if (back.size() != pages.size()) std::abort();
  for (std::size_t i = 0; i < pages.size(); ++i)
    if (back[i].strURL != pages[i].strURL || back[i].nSecurity != pages[i].nSecurity ||
        back[i].nAutoRefresh != pages[i].nAutoRefresh)
      std::abort();
  // Whatever the word holds, unpacking it keeps to the nine values.
  for (const CSessionPage& page : pages) {
    const SecurityRecord record = UnpackSessionSecurity(page.nSecurity, page.nAutoRefresh);
    if (record.JavaScript > 1 || record.NavigationLock > 1) std::abort();
  }
  return 0;
}
