#pragma once
// The test driver's desktop folder (shlobj.h's SHGetSpecialFolderPathA).
#include <optional>
#include <string>

namespace tw::detail {

// While set, the Linux folder CSIDL_DESKTOP names instead of the user's.
std::optional<std::string>& desktop_folder_override();

}  // namespace tw::detail
