// CWaitCursor: a count of the thread's wait cursors and the cursor to give
// back when the last one ends.
#include <afxwait.h>

#include <gdi/icon.h>
#include <user/cursor.h>

namespace {

struct WaitState {
  int count = 0;
  HCURSOR before = nullptr;
};

WaitState& state() {
  thread_local WaitState s;
  return s;
}

}  // namespace

CWaitCursor::CWaitCursor() {
  WaitState& s = state();
  HCURSOR previous = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  if (s.count++ == 0) s.before = previous;
}

CWaitCursor::~CWaitCursor() {
  WaitState& s = state();
  if (s.count > 0 && --s.count == 0) SetCursor(s.before);
}

void CWaitCursor::Restore() { SetCursor(LoadCursorA(nullptr, IDC_WAIT)); }
