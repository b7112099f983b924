#pragma once
// SecurityRecord: the nine per-page values a favorite, a folder, a session
// page or a snapshot page may carry, applied to the tab that opens it. The
// order is the stored one (nine 32-bit integers, int here): Picture comes before
// Sound here, while a tab view keeps Sound before Picture; whoever copies
// between the two swaps them.
#include <windows.h>

struct SecurityRecord {
  int JavaScript = 0;
  int Java = 0;
  int RunActiveX = 0;
  int DownloadActiveX = 0;
  int Picture = 0;
  int Sound = 0;
  int Video = 0;
  int NavigationLock = 0;
  int AutoRefresh = 0;  // seconds, 0 = none
};
