#include "favorites/SharedData.h"

BOOL IsMarkwrightRunning() {
  HANDLE hMutex = OpenMutexA(MUTEX_ALL_ACCESS, FALSE, MARKWRIGHT_MUTEX_NAME);
  if (!hMutex) return FALSE;
  CloseHandle(hMutex);
  return TRUE;
}

SharedData* CreateSharedData(HANDLE* phMapping) {
  *phMapping = nullptr;
  HANDLE hMapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(SharedData),
                                       TARNWICK_SHARED_DATA_NAME);
  if (!hMapping) return nullptr;
  // The size asked for, not "up to the end": a block of that name that is
  // smaller than the layout fails here instead of being written past.
  void* pView = MapViewOfFile(hMapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(SharedData));
  if (!pView) {
    CloseHandle(hMapping);
    return nullptr;
  }
  SharedData* pData = static_cast<SharedData*>(pView);
  pData->hwndMain = 0;
  *phMapping = hMapping;
  return pData;
}

void ReleaseSharedData(SharedData* pData, HANDLE hMapping) {
  if (pData) UnmapViewOfFile(pData);
  if (hMapping) CloseHandle(hMapping);
}

void SetSharedMainWindow(SharedData* pData, HWND hwndMain) {
  if (pData) pData->SetMainWindow(hwndMain);
}

BOOL BringMarkwrightToFront(const SharedData* pData) {
  if (!pData) return FALSE;
  HWND hwnd = pData->GetEditorWindow();
  if (!IsWindow(hwnd)) return FALSE;
  SetForegroundWindow(hwnd);
  return TRUE;
}

std::size_t CopyTextCut(char* pszDest, std::size_t size, LPCSTR pszSource) {
  std::size_t n = 0;
  if (pszSource) {
    // Walk whole characters from the start: only then is a byte known to be
    // a lead byte rather than the trail byte of the pair before it.
    while (pszSource[n]) {
      std::size_t len = 1;
      if (IsDBCSLeadByte(static_cast<BYTE>(pszSource[n])) && pszSource[n + 1]) len = 2;
      if (n + len > size - 1) break;
      n += len;
    }
    for (std::size_t i = 0; i < n; ++i) pszDest[i] = pszSource[i];
  }
  pszDest[n] = '\0';
  return n;
}

BOOL HandPageToMarkwright(SharedData* pData, int nIndex, LPCSTR pszTitle, LPCSTR pszURL) {
  if (!pData) return FALSE;
  HWND hwnd = pData->GetEditorWindow();
  if (!IsWindow(hwnd)) return FALSE;
  CopyTextCut(pData->szTitle, sizeof pData->szTitle, pszTitle);
  CopyTextCut(pData->szURL, sizeof pData->szURL, pszURL);
  SendMessageA(hwnd, WM_MARKWRIGHT_ADD_PAGE, static_cast<WPARAM>(nIndex), 0);
  return TRUE;
}
