#pragma once
// Windows paths at the boundary to Linux files.
#include <optional>
#include <string>
#include <string_view>

namespace tw::detail {

// The Linux path for a Windows path. The last component need not exist
// (creation); earlier ones are matched case-blind when the exact name is
// missing. nullopt for a path on another drive or a UNC path.
std::optional<std::string> to_linux_path(std::string_view win);
// "Z:" + the Linux path with backslashes.
std::string to_windows_path(std::string_view linux_path);
// Sets the Win32 last error from errno.
void set_error_from_errno(int err);
// Test driver: after this many more bytes every write fails with a full disk
// (-1: never).
void set_write_budget(long long bytes);
long long& write_budget();
// Test driver: while set, every flush to the disk fails as a failing device's
// does. Read on any thread.
void set_flush_failure(bool fail);
bool flush_fails();

}  // namespace tw::detail
