#include "frame/TrayIconRecord.h"

#include <cstring>

#include <afxwin.h>

#include "res/resource.h"

CTrayIconRecord::CTrayIconRecord(HWND hWnd, UINT nIconResource) : m_hWnd(hWnd), m_nIconResource(nIconResource) {
  std::memset(&m_nid, 0, sizeof m_nid);
  // The notification area's size; the record owns the icon. NULL when the
  // resource is missing: the shell then shows the icon without an image.
  m_hIcon = static_cast<HICON>(
      LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(nIconResource), IMAGE_ICON, kIconSize, kIconSize, 0));
}

CTrayIconRecord::~CTrayIconRecord() {
  Remove();
  if (m_hIcon) DestroyIcon(m_hIcon);
  m_hIcon = nullptr;
}

BOOL CTrayIconRecord::Add() {
  if (m_bShown) return TRUE;
  std::memset(&m_nid, 0, sizeof m_nid);
  m_nid.cbSize = sizeof m_nid;
  m_nid.hWnd = m_hWnd;
  m_nid.uID = m_uID;
  m_nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  m_nid.uCallbackMessage = m_uCallbackMessage;
  m_nid.hIcon = m_hIcon;
  // Copies at most one character less than the field holds; the zeroed record supplies the
  // terminator.
  std::strncpy(m_nid.szTip, "Tarnwick", sizeof m_nid.szTip - 1);
  if (!Shell_NotifyIconA(NIM_ADD, &m_nid)) return FALSE;
  m_bShown = TRUE;
  return TRUE;
}

void CTrayIconRecord::Remove() {
  if (!m_bShown) return;
  Shell_NotifyIconA(NIM_DELETE, &m_nid);
  m_bShown = FALSE;
}

UINT TrayIconResource(int nTrayIcon, BOOL bWindowsXP) {
  static const UINT kIcons[] = {IDI_TRAY_ICON0, IDI_TRAY_ICON1, IDI_TRAY_ICON2, IDI_TRAY_ICON3, IDI_TRAY_ICON4};
  // Out-of-range numbers go to the nearest end, so -2 gives 0 and 9 gives 4, the table's last
  // index.
  if (nTrayIcon < 0) nTrayIcon = 0;
  if (nTrayIcon > 4) nTrayIcon = 4;
  if (nTrayIcon == 0 && !bWindowsXP) return IDI_TRAY_ICON0_CLASSIC;
  return kIcons[nTrayIcon];
}
