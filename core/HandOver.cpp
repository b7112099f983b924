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

// What the wait for a starting instance came to.
enum WaitOutcome {
  WAIT_FOUND_WINDOW,  // the running instance's window is there
  WAIT_TOOK_MUTEX,    // its owner let the mutex go (ended or died): ours now
  WAIT_GAVE_UP,       // still no window when the wait was over
};

// The mutex's owner is the instance: while it holds the mutex it is alive.
// Look for its window; between two looks wait on the mutex itself, so that
// an owner that ends or dies ends the wait at once.
WaitOutcome WaitForRunningInstance(HANDLE hMutex, const HandOverLimits& limits, HWND* phwnd) {
  const DWORD dwStart = GetTickCount();
  for (;;) {
    if ((*phwnd = FindRunningInstanceWindow()) != nullptr) return WAIT_FOUND_WINDOW;
    const DWORD dwElapsed = GetTickCount() - dwStart;
    if (dwElapsed >= limits.dwWindowWait) return WAIT_GAVE_UP;
    DWORD dwPause = limits.dwPoll ? limits.dwPoll : 1;
    if (limits.dwWindowWait - dwElapsed < dwPause) dwPause = limits.dwWindowWait - dwElapsed;
    switch (WaitForSingleObject(hMutex, dwPause)) {
      case WAIT_OBJECT_0:
      case WAIT_ABANDONED: return WAIT_TOOK_MUTEX;
      case WAIT_TIMEOUT: break;
      default: return WAIT_GAVE_UP;
    }
    if (limits.pfnAfterPause) limits.pfnAfterPause(limits.pContext);
  }
}

}  // namespace

BOOL IsUserSwitch(LPCSTR pszArg) {
  if (!pszArg) return FALSE;
  return std::strcmp(pszArg, "/u") == 0 || std::strncmp(pszArg, "/u:", 3) == 0;
}

BOOL IsEmbeddingSwitch(LPCSTR pszArg) {
  if (!pszArg || (pszArg[0] != '/' && pszArg[0] != '-')) return FALSE;
  return lstrcmpiA(pszArg + 1, "Embedding") == 0 || lstrcmpiA(pszArg + 1, "Automation") == 0;
}

HWND FindRunningInstanceWindow() {
  for (HWND hwnd = GetWindow(GetDesktopWindow(), GW_CHILD); hwnd; hwnd = GetWindow(hwnd, GW_HWNDNEXT))
    if (GetPropA(hwnd, TARNWICK_WINDOW_PROPERTY)) return hwnd;
  return nullptr;
}

HandOverResult HandOverToRunningInstance(int argc, char** argv, HANDLE* phMutex) {
  return HandOverToRunningInstance(argc, argv, phMutex, HandOverLimits());
}

HandOverResult HandOverToRunningInstance(int argc, char** argv, HANDLE* phMutex, const HandOverLimits& limits) {
  *phMutex = nullptr;
  int nURLs = 0;
  BOOL bEmbedding = FALSE;
  for (int i = 1; i < argc; ++i) {
    if (!argv[i]) continue;
    if (IsEmbeddingSwitch(argv[i])) bEmbedding = TRUE;
    if (!IsUserSwitch(argv[i])) ++nURLs;
  }

  // Owned from its creation: a later start sees the instance alive through
  // it, and gets it when this process ends or dies.
  HANDLE hMutex = CreateMutexA(nullptr, TRUE, TARNWICK_MUTEX_NAME);
  if (GetLastError() != ERROR_ALREADY_EXISTS) {
    *phMutex = hMutex;
    return HANDOVER_FIRST_INSTANCE;
  }
  if (bEmbedding) {
    CloseHandle(hMutex);
    return HANDOVER_DONE;
  }

  HWND hwnd = nullptr;
  switch (WaitForRunningInstance(hMutex, limits, &hwnd)) {
    case WAIT_TOOK_MUTEX: *phMutex = hMutex; return HANDOVER_FIRST_INSTANCE;
    case WAIT_GAVE_UP: CloseHandle(hMutex); return HANDOVER_NOT_ANSWERED;
    case WAIT_FOUND_WINDOW: CloseHandle(hMutex); break;
  }

  CHandOverSender sender(hwnd, limits, GetTickCount());
  DWORD_PTR activate = 0;
  if (!sender.Send(WM_QUERY_ACTIVATE_INSTANCE, 0, 0, &activate)) return HANDOVER_NOT_ANSWERED;
  if (activate) {
    if (IsIconic(hwnd)) ShowWindow(hwnd, SW_RESTORE);
    SetForegroundWindow(hwnd);
  }
  if (!sender.SendString(kActivateMarker)) return HANDOVER_NOT_ANSWERED;
  if (nURLs == 0) {
    if (!sender.Send(WM_RESTORE_FROM_TRAY, 0, 0)) return HANDOVER_NOT_ANSWERED;
    return HANDOVER_DONE;
  }
  for (int i = 1; i < argc; ++i) {
    if (!argv[i] || IsUserSwitch(argv[i])) continue;
    if (!sender.SendString(argv[i])) return HANDOVER_NOT_ANSWERED;
  }
  return HANDOVER_DONE;
}
