// "URLFiltr.ini" as whatever bytes arrive: the reader takes what it can,
// never more patterns than the section has keys (or the list floor).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/IniTable.h"
#include "options/URLFilterFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CIniTable table;
  if (!table.Load(data, size)) return 0;
  CURLFilters filters;
  ReadURLFilters(table, filters);
  int keys = 0;
  for (int i = 0; i < table.GetSectionCount(); ++i) keys += table.GetKeyCount(i);
  if (filters.userPatterns.GetSize() > (keys > INI_LIST_SLACK ? keys : INI_LIST_SLACK)) std::abort();
  return 0;
}
