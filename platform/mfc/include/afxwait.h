#pragma once
// CWaitCursor: the wait cursor for the object's lifetime. Objects nest: the
// cursor that was shown before the outermost one comes back when it ends.
// Restore shows the wait cursor again (after a dialog changed the cursor).
#include <wintypes.h>

class CWaitCursor {
 public:
  CWaitCursor();
  ~CWaitCursor();
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
  void Restore();
};
