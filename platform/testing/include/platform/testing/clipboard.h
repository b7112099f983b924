#pragma once
// Test driver of the clipboard: what another program puts there or holds,
// failures of reading it, and what is on it now. Allocation and lock
// failures come from the base driver (FailNextAllocations, FailNextLocks).
#include <optional>
#include <string>

#include <wintypes.h>

#include "platform/testing/test_mode.h"

namespace tw::testing {

// An empty, closed clipboard for its lifetime (registered format names
// stay, as on the platform).
class ScopedClipboard {
 public:
  ScopedClipboard();
  ~ScopedClipboard();
  ScopedClipboard(const ScopedClipboard&) = delete;
  ScopedClipboard& operator=(const ScopedClipboard&) = delete;

  // Another window holds the clipboard open: OpenClipboard fails, and so do
  // OleGetClipboard and reading through its data object.
  void HoldByOtherOwner(bool held = true);
  // The next n GetClipboardData calls (and OLE GetData calls) fail.
  void FailNextGetData(int n = 1);
  // Another program copies text: CF_TEXT (with its NUL), owner "other".
  void PutText(const std::string& text);
  // CF_TEXT as it is now, up to its NUL or the block's end, without opening
  // the clipboard; nullopt when there is none.
  std::optional<std::string> Text() const;
  // The formats in enumeration order, by name: "CF_TEXT CF_UNICODETEXT ...";
  // registered formats by their names.
  std::string Formats() const;
  bool IsOpen() const;
  // The window the clipboard names as owner after its last EmptyClipboard.
  HWND Owner() const;
  // A window handle that stands for another program.
  static HWND OtherWindow();
};

}  // namespace tw::testing
