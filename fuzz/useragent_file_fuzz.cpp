// "UsrAgent.ini" as whatever bytes arrive: every entry is non-empty, holds
// no line feed and no more than one piece of a line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "options/UserAgentFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CStringArray entries;
  ParseUserAgentLines(reinterpret_cast<const char*>(data), size, entries);
  for (int i = 0; i < entries.GetSize(); ++i) {
    const CString& entry = entries[i];
    if (entry.IsEmpty() || entry.GetLength() > 4095 || entry.Find('\n') >= 0) std::abort();
  }
  return 0;
}
