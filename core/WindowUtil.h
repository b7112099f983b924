#pragma once
// Small window queries used across the program. None of them shows
// anything; each answers FALSE or an empty string when a window is missing.
#include <afx.h>

// TRUE when a menu is open anywhere on the desktop: some visible top-level
// window has the class name "#32768".
BOOL IsPopupMenuVisible();
// The window's text; empty when fewer characters could be read than the
// window reported (the text changed or the window went meanwhile).
CString GetWindowTextString(HWND hWnd);
// TRUE when the window belongs to this process.
BOOL IsOwnProcessWindow(HWND hWnd);
// TRUE when both windows are given and are the same or share their
// top-level parent.
BOOL IsSameTopLevelWindow(HWND hWnd1, HWND hWnd2);
// TRUE when the window's class name begins with lpszClass: the name is read
// into a buffer just long enough for lpszClass, so "Edit" also matches
// "EditEx".
BOOL IsWindowClass(HWND hWnd, LPCTSTR lpszClass);
// TRUE when the window's top-level parent is not minimised and is the
// top-level parent of the foreground window.
BOOL IsForegroundTopLevel(HWND hWnd);
