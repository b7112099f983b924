#pragma once
// The cross-process entry points only the test driver calls
// (platform/testing/xproc.h).
#include <cstdint>
#include <string>
#include <string_view>

#include <wintypes.h>

#include "user/internal/xproc_key.h"

namespace tw::user::xproc {

// Process-wide; a forked child inherits them. 0 keeps a bound as it is.
void set_bounds(std::uint32_t send_ms, std::uint32_t hung_ms, XprocKey);
// Manual clock: how long a loop with nothing to do waits real time for
// other processes before it stalls (0: it stalls at once).
void set_serve_patience(std::uint32_t ms, XprocKey);
std::uint32_t serve_patience(XprocKey);

// WM_COPYDATA to a window of another process whose block says it holds
// declared bytes while bytes go. As SendMessageTimeoutA.
LRESULT send_damaged(HWND hwnd, DWORD declared, std::string_view bytes, UINT timeout_ms, DWORD_PTR* result,
                     XprocKey);

// The table as stored, one line per window (see DescribeWindowTable).
std::string describe_table(XprocKey);

}  // namespace tw::user::xproc
