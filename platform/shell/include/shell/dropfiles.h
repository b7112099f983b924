#pragma once
// Files dropped on a window from the shell.
//
// A window takes drops when it has WS_EX_ACCEPTFILES (DragAcceptFiles, or
// CWnd::DragAcceptFiles). Files dropped on a window without it go to its
// nearest ancestor that has it; with none, nothing is dropped. The receiver
// gets WM_DROPFILES posted with wParam = a fresh HDROP that it owns: it reads
// the paths with DragQueryFileA and the point with DragQueryPoint, and frees
// the drop with DragFinish (after which the handle names nothing).
#include <wintypes.h>

DECLARE_HANDLE(HDROP);

// Sets or clears the window's WS_EX_ACCEPTFILES.
void DragAcceptFiles(HWND hwnd, BOOL accept);

// index 0xFFFFFFFF: the number of files. buffer NULL: the length of path
// index in characters, without the terminating NUL. Otherwise copies at most
// cch - 1 characters of the path into buffer, NUL-terminates it and returns
// the characters copied (cch 0 writes nothing). 0 for an index past the
// last file or a handle that names no drop.
UINT DragQueryFileA(HDROP drop, UINT index, LPSTR buffer, UINT cch);
inline UINT DragQueryFile(HDROP drop, UINT index, LPSTR buffer, UINT cch) {
  return DragQueryFileA(drop, index, buffer, cch);
}

// The point of the drop in the receiving window's client coordinates; TRUE
// when it lies in the client area, FALSE when it lies outside (or the handle
// names no drop; the point is then 0,0).
BOOL DragQueryPoint(HDROP drop, POINT* point);

// Frees the drop.
void DragFinish(HDROP drop);
