#pragma once
// Operations the parts of the window manager call on each other.
#include <user/window.h>

#include "user/internal/wnd.h"

namespace tw::user {

// pos.cpp: SetWindowPos without the checks of the public call (a window
// being destroyed may still be hidden).
// old_client: the client rectangle before a change of show state that the
// caller already made to the style.
BOOL set_window_pos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags,
                    const RECT* old_client = nullptr);

// focus.cpp
HWND set_active(HWND hwnd, bool click);
// Activates another window than `leaving` when `leaving` is active: its owner,
// else the first visible, enabled, unminimized top-level window of the
// thread; else none.
void activate_other(HWND leaving);
// The focus and the capture leave the subtree of hwnd: the focus goes to its
// parent when hwnd is a child, else nowhere.
void leave_subtree(HWND hwnd);
bool in_subtree(HWND root, HWND hwnd);

// create.cpp: WM_PARENTNOTIFY(event) up the chain of parents.
void notify_parents(HWND hwnd, UINT event);

// input.cpp: hwnd loses the capture (WM_CAPTURECHANGED) when it holds it.
void release_capture_of(HWND hwnd);
// input.cpp: a box, dialog or menu opens: the capture's holder gets
// WM_CANCELMODE and loses the capture (WM_CAPTURECHANGED) whatever it did
// with it.
void cancel_capture_mode();
UINT double_click_ms();

// route.cpp: the window under a screen point, sending WM_NCHITTEST (hit:
// its answer); nullptr when none.
HWND hit_test(POINT screen, int* hit);

}  // namespace tw::user
