#pragma once
// What the process reports of its system. Read from the layer's environment
// variables once, changeable by the test driver.
#include <string>

#include <winbase.h>

namespace tw::detail {

struct Environment {
  DWORD major = 5, minor = 1, build = 2600;
  DWORD platform = VER_PLATFORM_WIN32_NT;
  std::string service_pack = "Service Pack 2";
  std::string user_name;
  std::string computer_name;
  // The program file's Linux path as GetModuleFileName(NULL) reports it;
  // empty: the running executable.
  std::string program_file;
  // The physical memory GlobalMemoryStatus reports, in bytes; 0: the
  // machine's own.
  unsigned long long memory_total = 0, memory_available = 0;
};

Environment& environment();

// The layer's own folder in the user's data folder ($XDG_DATA_HOME, else
// ~/.local/share): "<data>/tarnwick-platform", where it keeps what lasts
// between runs (registry, keys, the Windows folder).
std::string layer_data_folder();

}  // namespace tw::detail
