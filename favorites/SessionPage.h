#pragma once
// CSessionPage: one remembered page of the last session or of a window
// snapshot, with the tab's switches packed into one word as the tab view's
// GetSecurityFlags gives them (bit 0 JavaScript, 1 Java, 2 RunActiveX,
// 3 DownloadActiveX, 4 Sound, 5 Picture, 6 Video, 7 navigation lock, 8 an
// auto-refresh period is present).
#include <windows.h>

#include "favorites/SecurityRecord.h"

struct CSessionPage {
  CString strURL;
  int nSecurity = 0;
  int nAutoRefresh = 0;  // seconds
};

// The record a reopened page gets: the period counts only while bit 8 says
// one is present.
inline SecurityRecord UnpackSessionSecurity(int nSecurity, int nAutoRefresh) {
  SecurityRecord record;
  record.JavaScript = (nSecurity & 0x001) ? 1 : 0;
  record.Java = (nSecurity & 0x002) ? 1 : 0;
  record.RunActiveX = (nSecurity & 0x004) ? 1 : 0;
  record.DownloadActiveX = (nSecurity & 0x008) ? 1 : 0;
  record.Sound = (nSecurity & 0x010) ? 1 : 0;
  record.Picture = (nSecurity & 0x020) ? 1 : 0;
  record.Video = (nSecurity & 0x040) ? 1 : 0;
  record.NavigationLock = (nSecurity & 0x080) ? 1 : 0;
  record.AutoRefresh = (nSecurity & 0x100) ? nAutoRefresh : 0;
  return record;
}
