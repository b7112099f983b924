/*
 * Turns status bars and progress bars into short comparable strings, using only messages to the
 * control. A status bar prints its panes between brackets, "[Ready:100|Ln 1:60]", or
 * "[=Ready:160]" in simple mode.
 */
#include "platform/testing/commctrl.h"

#include <cstdio>
#include <vector>

namespace tw::testing {
namespace {

// Marks come before the text: '@' for an icon, '!' for SBT_POPOUT, '-' for SBT_NOBORDERS. The
// width follows the colon.
std::string pane(HWND bar, int index, int width) {
  std::string s;
  if (SendMessageA(bar, SB_GETICON, index == SB_SIMPLEID ? static_cast<WPARAM>(-1) : index, 0)) s += '@';
  // The low word is the text length and the high word the drawing flags.
  const LRESULT info = SendMessageA(bar, SB_GETTEXTLENGTHA, index, 0);
  const WORD flags = HIWORD(info);
  if (flags & SBT_POPOUT) s += '!';
  if (flags & SBT_NOBORDERS) s += '-';
  // An owner-drawn pane has no text; SB_GETTEXTA returns the program's 32-bit value instead,
  // printed in hex.
  if (flags & SBT_OWNERDRAW) {
    char hex[32];
    std::snprintf(hex, sizeof hex, "#%llx", static_cast<unsigned long long>(SendMessageA(bar, SB_GETTEXTA, index, 0)));
    s += hex;
  } else {
    std::vector<char> text(LOWORD(info) + 1u, '\0');
    SendMessageA(bar, SB_GETTEXTA, index, reinterpret_cast<LPARAM>(text.data()));
    s += text.data();
  }
  return s + ":" + std::to_string(width);
}

}  // namespace

std::string StatusBarState(HWND bar) {
  RECT r{};
  if (SendMessageA(bar, SB_ISSIMPLE, 0, 0)) {
    SendMessageA(bar, SB_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
    return "[=" + pane(bar, SB_SIMPLEID, r.right - r.left) + "]";
  }
  const int count = static_cast<int>(SendMessageA(bar, SB_GETPARTS, 0, 0));
  std::string s = "[";
  for (int i = 0; i < count; ++i) {
    SendMessageA(bar, SB_GETRECT, i, reinterpret_cast<LPARAM>(&r));
    if (i) s += '|';
    s += pane(bar, i, r.right - r.left);
  }
  return s + "]";
}

std::string ProgressState(HWND bar) {
  PBRANGE range{};
  SendMessageA(bar, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
  // The step is read by setting it, as PBM_SETSTEP returns the old one; the next line puts that
  // back.
  const LRESULT step = SendMessageA(bar, PBM_SETSTEP, 0, 0);
  SendMessageA(bar, PBM_SETSTEP, static_cast<WPARAM>(step), 0);
  return std::to_string(SendMessageA(bar, PBM_GETPOS, 0, 0)) + " in " + std::to_string(range.iLow) + ".." +
         std::to_string(range.iHigh) + " step " + std::to_string(step);
}

}  // namespace tw::testing
