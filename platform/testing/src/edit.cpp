/*
 * Renders an edit control as one string, with the caret or selection marked inside its text and a
 * trailing star when the modified flag is set.
 */
#include "platform/testing/edit.h"

#include <algorithm>
#include <vector>

namespace tw::testing {

std::string EditState(HWND edit) {
  int length = static_cast<int>(SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0));
  std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
  SendMessageA(edit, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
  std::string text(buffer.data());
  DWORD start = 0, end = 0;
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  // substr throws when it starts past the end, so both offsets are held to the text that was read.
  // For "hello", a caret at 2 gives he|llo and a selection from 1 to 3 gives h[el]lo.
  start = std::min<DWORD>(start, static_cast<DWORD>(text.size()));
  end = std::min<DWORD>(end, static_cast<DWORD>(text.size()));
  std::string out;
  if (start == end) {
    out = text.substr(0, start) + "|" + text.substr(start);
  } else {
    out = text.substr(0, start) + "[" + text.substr(start, end - start) + "]" + text.substr(end);
  }
  if (SendMessageA(edit, EM_GETMODIFY, 0, 0)) out += " *";
  return out;
}

}  // namespace tw::testing
