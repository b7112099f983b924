// Reads any bytes as "Programs.ini": no field may hold a line break, and no
// command line may be longer than a line of the list.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "frame/ProgramList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 256 * 1024) return 0;
  for (const CProgramEntry& e : ParseProgramList(std::string_view(reinterpret_cast<const char*>(data), size))) {
    if (e.strCommandLine.GetLength() > PROGRAMS_MAX_LINE || e.strCommandLine.Find('\n') >= 0 ||
        e.strWindowClass.Find('\t') >= 0 || e.strWindowTitle.Find('\t') >= 0)
      std::abort();
  }
  return 0;
}
