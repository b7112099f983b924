// The main frame's proxy list and connection mode: reading and writing
// "Proxy.ini", handing the mode to the URL library, the Proxy menu's
// commands and the title's proxy name.
#include <urlmon.h>
#include <urlmon_session.h>
#include <wininet.h>

#include "core/Paths.h"
#include "core/StringResource.h"
#include "frame/MainFrame.h"
#include "options/ProxyDialogs.h"
#include "res/resource.h"

namespace {

enum : int { kProxyDirect = 0, kProxyInternetOptions = 1, kProxyListEntry = 2 };

}  // namespace

CString CMainFrame::GetProxyPath() { return GetUserPath() + "Proxy.ini"; }

void CMainFrame::LoadProxies() { m_bProxiesUnread = !m_proxies.Load(GetProxyPath()); }

BOOL CMainFrame::SaveProxies() {
  // A file there but unreadable at start is left as it was.
  if (m_bProxiesUnread) return FALSE;
  return m_proxies.Save(GetProxyPath());
}

CString CMainFrame::GetActiveProxyTitle() const {
  const int nIndex = m_settings.ProxyIndex;
  if (m_settings.ProxyType != kProxyListEntry || nIndex < 0 || nIndex >= static_cast<int>(m_proxies.size())) return "";
  return m_proxies[nIndex].Title;
}

void CMainFrame::ApplyProxy() {
  if (m_settings.ProxyType == kProxyInternetOptions) {
    // Nothing is handed over: the system's settings apply.
    OnUpdateFrameTitle(FALSE);
    return;
  }
  // Any mode but the two others, or an entry that is not in the list, is a
  // direct connection, and is kept as one.
  const int nIndex = m_settings.ProxyIndex;
  if (m_settings.ProxyType != kProxyListEntry ||
      nIndex < 0 || nIndex >= static_cast<int>(m_proxies.size())) {
    if (m_settings.ProxyType != kProxyDirect) m_settings.ProxyIndex = 0;
    m_settings.ProxyType = kProxyDirect;
  }
  CString strProxy, strBypass;
  INTERNET_PROXY_INFO info{};
  if (m_settings.ProxyType == kProxyListEntry) {
    const CProxyEntry entry = m_proxies[m_settings.ProxyIndex];
    strProxy = entry.GetProxyText();
    strBypass = entry.GetBypassText();
    info.dwAccessType = INTERNET_OPEN_TYPE_PROXY;
  } else {
    info.dwAccessType = INTERNET_OPEN_TYPE_DIRECT;
  }
  info.lpszProxy = strProxy;
  info.lpszProxyBypass = strBypass;
  UrlMkSetSessionOption(INTERNET_OPTION_PROXY, &info, sizeof info, 0);
  OnUpdateFrameTitle(TRUE);
}

void CMainFrame::OnProxyConnectDirectly() {
  m_settings.ProxyType = kProxyDirect;
  ApplyProxy();
}

void CMainFrame::OnUpdateProxyConnectDirectly(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(m_settings.ProxyType == kProxyDirect);
}

void CMainFrame::OnProxyConnectInternetOptions() {
  m_settings.ProxyType = kProxyInternetOptions;
  ApplyProxy();
  // A proxy set earlier in this run stays with the URL library.
  AfxMessageBox(LoadStringResource(IDS_PROXY_RESTART), MB_ICONWARNING);
}

void CMainFrame::OnUpdateProxyConnectInternetOptions(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(m_settings.ProxyType == kProxyInternetOptions);
}

void CMainFrame::OnProxyEntry(UINT nID) {
  m_settings.ProxyType = kProxyListEntry;
  m_settings.ProxyIndex = static_cast<int>(nID - PROXY_FIRST_ID);
  ApplyProxy();
}

void CMainFrame::OnUpdateProxyEntry(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(m_settings.ProxyType == kProxyListEntry &&
                   pCmdUI->m_nID == PROXY_FIRST_ID + static_cast<UINT>(m_settings.ProxyIndex));
}

void CMainFrame::OnProxyEditProxyList() {
  CEditProxyListDlg dlg(this);
  dlg.m_proxies = m_proxies;
  const CString strActive = GetActiveProxyTitle();
  const BOOL bActive = m_settings.ProxyType == kProxyListEntry && m_settings.ProxyIndex >= 0 &&
                       m_settings.ProxyIndex < static_cast<int>(m_proxies.size());
  if (dlg.DoModal() != IDOK) return;
  m_proxies = dlg.m_proxies;
  // The entry in force is found again by its title.
  const int nIndex = m_settings.ProxyIndex;
  if (bActive && (nIndex >= static_cast<int>(m_proxies.size()) || m_proxies[nIndex].Title != strActive)) {
    int nFound = -1;
    for (std::size_t i = 0; i < m_proxies.size() && nFound < 0; ++i)
      if (m_proxies[i].Title == strActive) nFound = static_cast<int>(i);
    if (nFound >= 0) {
      m_settings.ProxyIndex = nFound;
    } else {
      m_settings.ProxyIndex = 0;
      m_settings.ProxyType = kProxyDirect;
      AfxMessageBox(LoadStringResource(IDS_PROXY_ACTIVE_EDITED), MB_ICONWARNING);
    }
  }
  ApplyProxy();
  SaveProxies();
}

void CMainFrame::OnProxyAddToProxyList() {
  CAddProxyDlg dlg(this);
  dlg.m_strText = m_strAddProxyText;
  dlg.m_nInitialize = m_nAddProxyInitialize;
  if (dlg.DoModal() != IDOK) return;
  m_strAddProxyText = dlg.m_strText;
  m_nAddProxyInitialize = dlg.m_nInitialize;
  const CProxyList added = ParseProxyLines(dlg.m_strText);
  const BOOL bEmptied = !added.empty() && dlg.m_nInitialize;
  // The entry in force goes with the list; the other two modes stay.
  const BOOL bResetEntry = bEmptied && m_settings.ProxyType == kProxyListEntry;
  if (bEmptied) m_proxies.clear();
  m_proxies.insert(m_proxies.end(), added.begin(), added.end());
  if (!added.empty()) {
    CString strText;
    strText.Format(LoadStringResource(IDS_PROXY_ADDED), static_cast<int>(added.size()));
    AfxMessageBox(strText, MB_ICONINFORMATION);
  }
  if (bResetEntry) {
    m_settings.ProxyIndex = 0;
    m_settings.ProxyType = kProxyDirect;
    AfxMessageBox(LoadStringResource(IDS_PROXY_LIST_RESET), MB_ICONWARNING);
    ApplyProxy();
  }
}
