#include "core/HandOver.h"

#include <cstring>

#include "core/Messages.h"

namespace {

const char kActivateMarker[] = "%activate";

// The hand-over's sends, each bounded by the per-send timeout and by what is
// left of the whole hand-over. The first one that fails ends the hand-over.
class CHandOverSender {
 public:
  CHandOverSender(HWND hwnd, const HandOverLimits& limits, DWORD dwStart)
      : m_hwnd(hwnd), m_limits(limits), m_dwStart(dwStart) {}

  // FALSE when the send failed, timed out or no time is left.
  BOOL Send(UINT msg, WPARAM wParam, LPARAM lParam, DWORD_PTR* pResult = nullptr) {
    DWORD dwElapsed = GetTickCount() - m_dwStart;
    if (dwElapsed >= m_limits.dwTotal) return FALSE;
    UINT uTimeout = m_limits.uSendTimeout;
    if (m_limits.dwTotal - dwElapsed < uTimeout) uTimeout = m_limits.dwTotal - dwElapsed;
    DWORD_PTR result = 0;
    // SMTO_BLOCK: this process has nothing to serve meanwhile;
    // SMTO_ABORTIFHUNG: an instance that stopped pumping fails at once.
    if (!SendMessageTimeoutA(m_hwnd, msg, wParam, lParam, SMTO_ABORTIFHUNG | SMTO_BLOCK, uTimeout, &result))
      return FALSE;
    if (pResult) *pResult = result;
    return TRUE;
  }

  BOOL SendString(LPCSTR psz) {
    COPYDATASTRUCT cds;
    cds.dwData = 0;
    cds.cbData = static_cast<DWORD>(std::strlen(psz) + 1);
    cds.lpData = const_cast<char*>(psz);
    return Send(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
  }

 private:
  HWND m_hwnd;
  const HandOverLimits& m_limits;
  DWORD m_dwStart;
};

// The first instance may have made its mutex but not yet its window: look
// again after each pause until the wait is over.
HWND WaitForRunningInstanceWindow(const HandOverLimits& limits, DWORD dwStart) {
  for (;;) {
    if (HWND hwnd = FindRunningInstanceWindow()) return hwnd;
    DWORD dwElapsed = GetTickCount() - dwStart;
    if (dwElapsed >= limits.dwWindowWait || dwElapsed >= limits.dwTotal) return nullptr;
    Sleep(limits.dwPoll ? limits.dwPoll : 1);
    if (limits.pfnAfterPause) limits.pfnAfterPause(limits.pContext);
  }
}

}  // namespace

BOOL IsUserSwitch(LPCSTR pszArg) {
  if (!pszArg) return FALSE;
  return std::strcmp(pszArg, "/u") == 0 || std::strncmp(pszArg, "/u:", 3) == 0;
}

HWND FindRunningInstanceWindow() {
  for (HWND hwnd = GetWindow(GetDesktopWindow(), GW_CHILD); hwnd; hwnd = GetWindow(hwnd, GW_HWNDNEXT))
    if (GetPropA(hwnd, TARNWICK_WINDOW_PROPERTY)) return hwnd;
  return nullptr;
}

BOOL HandOverToRunningInstance(int argc, char** argv, HANDLE* phMutex) {
  return HandOverToRunningInstance(argc, argv, phMutex, HandOverLimits());
}

BOOL HandOverToRunningInstance(int argc, char** argv, HANDLE* phMutex, const HandOverLimits& limits) {
  *phMutex = nullptr;
  int nURLs = 0;
  for (int i = 1; i < argc; ++i)
    if (argv[i] && !IsUserSwitch(argv[i])) ++nURLs;

  HANDLE hMutex = CreateMutexA(nullptr, FALSE, TARNWICK_MUTEX_NAME);
  if (GetLastError() != ERROR_ALREADY_EXISTS) {
    *phMutex = hMutex;
    return TRUE;
  }
  CloseHandle(hMutex);

  const DWORD dwStart = GetTickCount();
  HWND hwnd = WaitForRunningInstanceWindow(limits, dwStart);
  if (!hwnd) return FALSE;

  CHandOverSender sender(hwnd, limits, dwStart);
  DWORD_PTR activate = 0;
  if (!sender.Send(WM_QUERY_ACTIVATE_INSTANCE, 0, 0, &activate)) return FALSE;
  if (activate) {
    if (IsIconic(hwnd)) ShowWindow(hwnd, SW_RESTORE);
    SetForegroundWindow(hwnd);
  }
  if (!sender.SendString(kActivateMarker)) return FALSE;
  if (nURLs == 0) {
    sender.Send(WM_RESTORE_FROM_TRAY, 0, 0);
    return FALSE;
  }
  for (int i = 1; i < argc; ++i) {
    if (!argv[i] || IsUserSwitch(argv[i])) continue;
    if (!sender.SendString(argv[i])) break;
  }
  return FALSE;
}
