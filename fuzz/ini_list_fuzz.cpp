// Writes any list (items split at NUL bytes) into a table, saves, loads the
// image and reads the list back: every item returns as set, with CR and LF
// as blanks and cut to the longest text a get returns.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/IniTable.h"

namespace {
const size_t kMaxInput = 64 * 1024;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxInput) size = kMaxInput;
  const char* p = reinterpret_cast<const char*>(data);
  CStringArray list;
  size_t start = 0;
  for (size_t i = 0; i <= size; ++i) {
    if (i == size || p[i] == 0) {
      list.Add(CString(p + start, static_cast<int>(i - start)));
      start = i + 1;
    }
  }

  CIniTable table;
  if (!table.SetList("List", list)) std::abort();
  CIniBytes image;
  if (!table.SaveImage(image)) std::abort();
  CIniTable loaded;
  if (!loaded.Load(image.data(), image.size())) std::abort();
  CStringArray back;
  if (!loaded.GetList("LIST", back)) std::abort();

  if (back.GetSize() != list.GetSize()) std::abort();
  for (INT_PTR i = 0; i < list.GetSize(); ++i) {
    std::string expected = list[i].str().substr(0, INI_MAX_CSTRING);
    for (char& c : expected)
      if (c == '\r' || c == '\n') c = ' ';
    if (back[i].str() != expected) std::abort();
  }
  return 0;
}
