#pragma once
// wnd_reflect.cpp: the messages a control sends its parent about its own
// look, offered back to the control's object first.
#include <afxwin.h>

namespace tw::mfc {

// WM_DRAWITEM and WM_MEASUREITEM of a control (not of a menu) and every
// WM_CTLCOLOR... go to the control's permanent object's OnChildNotify; TRUE
// when it took the message (its answer in *pResult), and the parent's own
// map is then skipped.
bool reflect_to_control(CWnd* parent, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

}  // namespace tw::mfc
