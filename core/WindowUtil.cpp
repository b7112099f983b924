/*
 * Answers short questions about windows straight from Win32, on handles that may belong to other
 * processes and can go stale. Nothing is kept between calls. IsPopupMenuVisible works through
 * FindVisibleMenu, which EnumWindows calls for one top-level window after another until it stops
 * the search.
 */
#include "core/WindowUtil.h"

#include <cstring>
#include <vector>

namespace {

BOOL CALLBACK FindVisibleMenu(HWND hWnd, LPARAM lParam) {
  TCHAR szClass[16] = {0};
  // The buffer holds 15 characters and a terminator; a longer class name is cut and cannot equal
  // the six characters of "#32768".
  if (IsWindowVisible(hWnd) && GetClassNameA(hWnd, szClass, sizeof szClass) > 0 &&
      lstrcmp(szClass, _T("#32768")) == 0) {
    *reinterpret_cast<BOOL*>(lParam) = TRUE;
    return FALSE;  // the first hit is enough
  }
  return TRUE;
}

}  // namespace

BOOL IsPopupMenuVisible() {
  BOOL bFound = FALSE;
  // EnumWindows also returns FALSE when the callback stops it, so the answer is taken from bFound.
  EnumWindows(FindVisibleMenu, reinterpret_cast<LPARAM>(&bFound));
  return bFound;
}

CString GetWindowTextString(HWND hWnd) {
  if (!IsWindow(hWnd)) return CString();
  int nLength = GetWindowTextLengthA(hWnd);
  if (nLength <= 0) return CString();
  CString strText;
  // GetBuffer leaves room for the terminator beyond nLength, hence nLength + 1.
  int nRead = GetWindowTextA(hWnd, strText.GetBuffer(nLength), nLength + 1);
  strText.ReleaseBuffer(nRead > 0 ? nRead : 0);
  if (nRead < nLength) return CString();
  return strText;
}

BOOL IsOwnProcessWindow(HWND hWnd) {
  if (!hWnd) return FALSE;
  DWORD dwProcess = 0;
  if (!GetWindowThreadProcessId(hWnd, &dwProcess)) return FALSE;
  return dwProcess == GetCurrentProcessId();
}

BOOL IsSameTopLevelWindow(HWND hWnd1, HWND hWnd2) {
  if (!hWnd1 || !hWnd2) return FALSE;
  if (hWnd1 == hWnd2) return TRUE;
  // GA_ROOT climbs parents, not owners: a dialog and the window that owns it count as different.
  HWND hTop1 = GetAncestor(hWnd1, GA_ROOT);
  return hTop1 && hTop1 == GetAncestor(hWnd2, GA_ROOT);
}

BOOL IsWindowClass(HWND hWnd, LPCTSTR lpszClass) {
  if (!hWnd || !lpszClass) return FALSE;
  int nLength = lstrlen(lpszClass);
  std::vector<TCHAR> buffer(static_cast<size_t>(nLength) + 1, 0);
  if (GetClassNameA(hWnd, buffer.data(), nLength + 1) <= 0) return FALSE;
  return lstrcmp(buffer.data(), lpszClass) == 0;
}

BOOL IsForegroundTopLevel(HWND hWnd) {
  HWND hForeground = GetForegroundWindow();
  if (!hWnd || !hForeground) return FALSE;
  HWND hTop = GetAncestor(hWnd, GA_ROOT);
  if (!hTop || IsIconic(hTop)) return FALSE;
  return hTop == GetAncestor(hForeground, GA_ROOT);
}
