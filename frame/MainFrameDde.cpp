// The DDE server of the main frame: the browser-control topics that other
// programs use to open pages, list and query the tabs, bring the window
// forward and end the program.
#include <cstring>

#include "browser/PageTitle.h"
#include "browser/QuillmarView.h"
#include "core/DdeItem.h"
#include "core/Messages.h"
#include "core/ScriptURL.h"
#include "frame/MainFrame.h"

// The service name, fixed when the service starts.
CString g_strDdeServiceName;

namespace {

// The frame whose service is running (one per process).
CMainFrame* s_pDdeFrame = nullptr;
DWORD s_dwDdeInstance = 0;

struct DdeTopic {
  LPCSTR lpszName;
  HDDEDATA (CMainFrame::*pHandler)(HSZ hszItem, LPCSTR lpszItem);
};

const DdeTopic kDdeTopics[] = {
    {"WWW_OpenURL", &CMainFrame::DdeOpenURL},
    {"WWW_ShowFile", &CMainFrame::DdeShowFile},
    {"WWW_ListWindows", &CMainFrame::DdeListWindows},
    {"WWW_Activate", &CMainFrame::DdeActivate},
    {"WWW_GetWindowInfo", &CMainFrame::DdeGetWindowInfo},
    {"WWW_Exit", &CMainFrame::DdeExit},
};

// The handle's text in a 256-byte buffer: longer texts are cut to 255.
void ReadDdeString(HSZ hsz, char (&buffer)[256]) {
  buffer[0] = '\0';
  if (hsz) DdeQueryString(s_dwDdeInstance, hsz, buffer, sizeof buffer, CP_WINANSI);
}

}  // namespace

void CMainFrame::StartDdeService() {
  m_dwDdeInstance = 0;
  if (DdeInitialize(&m_dwDdeInstance, &CMainFrame::DdeCallback, APPCLASS_STANDARD, 0) != DMLERR_NO_ERROR) {
    m_dwDdeInstance = 0;
    // "DDE Initialize failed", in Japanese (code page 932).
    MessageBox(_T("DDE Initialize \x82\xC9\x8E\xB8\x94\x73\x82\xB5\x82\xDC\x82\xB5\x82\xBD"), nullptr, MB_ICONERROR);
    return;
  }
  g_strDdeServiceName = GetDdeServiceName();
  s_pDdeFrame = this;
  s_dwDdeInstance = m_dwDdeInstance;
  m_hszDdeService = DdeCreateStringHandle(m_dwDdeInstance, g_strDdeServiceName, CP_WINANSI);
  DdeNameService(m_dwDdeInstance, m_hszDdeService, nullptr, DNS_REGISTER);
}

void CMainFrame::StopDdeService() {
  if (!m_dwDdeInstance) return;
  if (m_hszDdeService) {
    DdeNameService(m_dwDdeInstance, m_hszDdeService, nullptr, DNS_UNREGISTER);
    DdeFreeStringHandle(m_dwDdeInstance, m_hszDdeService);
    m_hszDdeService = nullptr;
  }
  DdeUninitialize(m_dwDdeInstance);
  m_dwDdeInstance = 0;
  if (s_pDdeFrame == this) {
    s_pDdeFrame = nullptr;
    s_dwDdeInstance = 0;
  }
}

HDDEDATA CALLBACK CMainFrame::DdeCallback(UINT uType, UINT, HCONV, HSZ hsz1, HSZ hsz2, HDDEDATA, ULONG_PTR,
                                          ULONG_PTR) {
  CMainFrame* pFrame = s_pDdeFrame;
  if (!pFrame) return nullptr;
  switch (uType) {
    case XTYP_CONNECT: {
      // The service and the topic as they are spelt, exactly.
      char szService[256], szTopic[256];
      ReadDdeString(hsz2, szService);
      if (std::strcmp(szService, g_strDdeServiceName) != 0) return nullptr;
      ReadDdeString(hsz1, szTopic);
      for (const DdeTopic& topic : kDdeTopics)
        if (std::strcmp(szTopic, topic.lpszName) == 0) return reinterpret_cast<HDDEDATA>(TRUE);
      return nullptr;
    }
    case XTYP_REQUEST: {
      char szTopic[256], szItem[256];
      ReadDdeString(hsz1, szTopic);
      ReadDdeString(hsz2, szItem);
      return pFrame->DdeRequest(szTopic, hsz2, szItem);
    }
    case XTYP_POKE: return reinterpret_cast<HDDEDATA>(DDE_FACK);
    default: return nullptr;
  }
}

HDDEDATA CMainFrame::DdeRequest(LPCSTR lpszTopic, HSZ hszItem, LPCSTR lpszItem) {
  // The item as the server reads it: at most 255 bytes.
  char szItem[256];
  std::strncpy(szItem, lpszItem ? lpszItem : "", sizeof szItem - 1);
  szItem[sizeof szItem - 1] = '\0';
  for (const DdeTopic& topic : kDdeTopics)
    if (std::strcmp(lpszTopic, topic.lpszName) == 0) return (this->*topic.pHandler)(hszItem, szItem);
  return nullptr;
}

HDDEDATA CMainFrame::DdeMakeData(HSZ hszItem, const void* pBytes, DWORD cbBytes) {
  if (!m_dwDdeInstance) return nullptr;
  return DdeCreateDataHandle(m_dwDdeInstance, static_cast<LPBYTE>(const_cast<void*>(pBytes)), cbBytes, 0, hszItem,
                             CF_TEXT, 0);
}

int CMainFrame::GetTabIndex(CQuillmarView* pView) const {
  const int nCount = GetTabCount();
  for (int i = 0; i < nCount; ++i)
    if (GetTabView(i) == pView) return i;
  return -1;
}

CQuillmarView* CMainFrame::DdeFindTab(LPCSTR lpszWindowID) {
  const int nIndex = DdeWindowIDToIndex(lpszWindowID, GetTabCount());
  return nIndex >= 0 ? GetTabView(nIndex) : GetActiveTabView();
}

HDDEDATA CMainFrame::DdeOpenURL(HSZ hszItem, LPCSTR lpszItem) {
  const DdeItemFields fields = ParseDdeItem(lpszItem);
  // Another program must not run script in the user's pages.
  if (IsScriptURL(static_cast<LPCSTR>(fields.strURL))) return nullptr;
  if (m_settings.ActiveTaskTray && m_pTrayIcon && m_pTrayIcon->IsShown()) SendMessage(WM_RESTORE_FROM_TRAY);
  if (m_settings.ActiveTarnwick) {
    if (IsIconic()) ShowWindow(SW_RESTORE);
    SetForegroundWindow();
  }
  CQuillmarView* pView = DdeFindTab(fields.strWindowID);
  if (pView) {
    // A locked tab, or one whose window is gone, navigates nowhere.
    if (pView->IsNavigationLocked() || !::IsWindow(pView->GetSafeHwnd())) return nullptr;
    pView->NavigateURL(fields.strURL);
  } else {
    pView = OpenNewWindow(fields.strURL, m_settings.ResolveActivation(m_settings.ActiveDDE));
    if (!pView) return nullptr;
  }
  // The client learns which window took the page.
  const int nIndex = GetTabIndex(pView);
  if (nIndex < 0) return nullptr;
  const std::vector<BYTE> reply = MakeDdeWindowID(nIndex);
  return DdeMakeData(hszItem, reply.data(), static_cast<DWORD>(reply.size()));
}

HDDEDATA CMainFrame::DdeShowFile(HSZ hszItem, LPCSTR lpszItem) {
  const DdeItemFields fields = ParseDdeItem(lpszItem);
  if (IsScriptURL(static_cast<LPCSTR>(fields.strURL))) return nullptr;
  CQuillmarView* pView = OpenNewWindow(fields.strURL, m_settings.ResolveActivation(m_settings.ActiveDDE));
  const int nIndex = pView ? GetTabIndex(pView) : -1;
  if (nIndex < 0) return nullptr;
  const std::vector<BYTE> reply = MakeDdeWindowID(nIndex);
  return DdeMakeData(hszItem, reply.data(), static_cast<DWORD>(reply.size()));
}

HDDEDATA CMainFrame::DdeListWindows(HSZ hszItem, LPCSTR) {
  const std::vector<BYTE> reply = MakeDdeWindowList(GetTabCount());
  return DdeMakeData(hszItem, reply.data(), static_cast<DWORD>(reply.size()));
}

HDDEDATA CMainFrame::DdeActivate(HSZ, LPCSTR) {
  if (IsIconic()) ShowWindow(SW_RESTORE);
  SetForegroundWindow();
  return reinterpret_cast<HDDEDATA>(static_cast<ULONG_PTR>(-1));
}

HDDEDATA CMainFrame::DdeGetWindowInfo(HSZ hszItem, LPCSTR lpszItem) {
  const DdeItemFields fields = ParseDdeItem(lpszItem);
  CQuillmarView* pView = DdeFindTab(fields.strURL);
  if (!pView || !::IsWindow(pView->GetSafeHwnd())) return nullptr;
  const CString strInfo = MakeDdeWindowInfo(pView->GetLocationURL(), GetPageTitle(pView));
  return DdeMakeData(hszItem, static_cast<LPCSTR>(strInfo), static_cast<DWORD>(strInfo.GetLength() + 1));
}

HDDEDATA CMainFrame::DdeExit(HSZ, LPCSTR) {
  // The normal exit with its questions; inside a modal loop it waits for
  // the loop's end (OnClose).
  PostMessage(WM_CLOSE);
  return reinterpret_cast<HDDEDATA>(1);
}
