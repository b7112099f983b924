#pragma once
// What the window code tells control containment.
class CWnd;

namespace tw::mfc {

// The window of w is going (WM_NCDESTROY) or the object itself is: the
// controls it hosts are closed and released, and when w is a hosted
// control's window its site is destroyed. Does nothing for other windows.
void occ_release(CWnd* w);

}  // namespace tw::mfc
