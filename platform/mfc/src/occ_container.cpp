// Control containment: the manager, the container of a hosting window, and
// the CWnd members that create and find hosted controls.
#include <afxocc.h>

#include <algorithm>

#include "mfc/src/occ_hooks.h"

namespace {

// Stays null until AfxEnableControlContainer runs, and control creation fails as long as it is.
COccManager* g_manager = nullptr;

COccManager& default_manager() {
  static COccManager manager;
  return manager;
}

}  // namespace

COleControlContainer* COccManager::CreateContainer(CWnd* pWnd) { return new COleControlContainer(pWnd); }

COleControlSite* COccManager::CreateSite(COleControlContainer* pCtrlCont) { return new COleControlSite(pCtrlCont); }

void AfxEnableControlContainer(COccManager* pOccManager) {
  g_manager = pOccManager ? pOccManager : &default_manager();
}

COccManager* AfxGetOccManager() { return g_manager; }

// --- the container -------------------------------------------------------------------------

COleControlContainer::COleControlContainer(CWnd* pWnd) : m_pWnd(pWnd) {}

COleControlContainer::~COleControlContainer() {
  while (!m_sites.empty()) {
    COleControlSite* site = m_sites.back();
    // Taken off the list before the call, so the loop shrinks even if DestroyControl returns
    // early; its RemoveSite then finds nothing to erase.
    m_sites.pop_back();
    site->DestroyControl();
  }
}

BOOL COleControlContainer::CreateControl(CWnd* pWndCtrl, REFCLSID clsid, LPCTSTR lpszWindowName, DWORD dwStyle,
                                         const RECT& rect, UINT nID) {
  COccManager* manager = AfxGetOccManager();
  COleControlSite* site = manager ? manager->CreateSite(this) : nullptr;
  if (!site) return FALSE;
  // Listed before creation, because on failure DestroyControl takes the site off the list again
  // and drops the container's reference. The site may be gone after that.
  m_sites.push_back(site);
  if (FAILED(site->CreateControl(pWndCtrl, clsid, lpszWindowName, dwStyle, rect, nID))) {
    site->DestroyControl();
    return FALSE;
  }
  return TRUE;
}

// With duplicate ids the site created first wins.
COleControlSite* COleControlContainer::FindItem(UINT nID) const {
  for (COleControlSite* site : m_sites)
    if (site->m_nID == nID) return site;
  return nullptr;
}

int COleControlContainer::GetSiteCount() const { return static_cast<int>(m_sites.size()); }

// Erases the pointer without releasing it; DestroyControl drops the container's reference itself.
void COleControlContainer::RemoveSite(COleControlSite* pSite) { std::erase(m_sites, pSite); }

// --- CWnd ----------------------------------------------------------------------------------

BOOL CWnd::CreateControl(const GUID& clsid, LPCTSTR pszWindowName, DWORD dwStyle, const RECT& rect,
                         CWnd* pParentWnd, UINT nID) {
  // This object must not have a window yet, and the parent must have one.
  if (m_hWnd || !pParentWnd || !pParentWnd->m_hWnd) return FALSE;
  COccManager* manager = AfxGetOccManager();
  if (!manager) return FALSE;  // AfxEnableControlContainer was not called
  // Made with the parent's first control and kept for later ones until occ_release deletes it.
  if (!pParentWnd->m_pCtrlCont) pParentWnd->m_pCtrlCont = manager->CreateContainer(pParentWnd);
  if (!pParentWnd->m_pCtrlCont) return FALSE;
  return pParentWnd->m_pCtrlCont->CreateControl(this, clsid, pszWindowName, dwStyle, rect, nID);
}

IUnknown* CWnd::GetControlUnknown() { return m_pCtrlSite ? m_pCtrlSite->GetControlUnknown() : nullptr; }

// FALSE leaves the answer to the site's GetAmbientProperty.
BOOL CWnd::OnAmbientProperty(COleControlSite*, LONG, tagVARIANT*) { return FALSE; }

// Without a map, FireEvent has nothing to walk and the event is dropped.
const AFX_EVENTSINKMAP* CWnd::GetEventSinkMap() const { return nullptr; }

void tw::mfc::occ_release(CWnd* w) {
  if (COleControlSite* site = w->m_pCtrlSite) {
    // The control's window is going: the site must not destroy it again.
    w->m_pCtrlSite = nullptr;
    if (site->m_pWndCtrl == w) {
      site->m_pWndCtrl = nullptr;
      site->m_hWnd = nullptr;
    }
    site->DestroyControl();
  }
  if (COleControlContainer* cont = w->m_pCtrlCont) {
    // Cleared before the deletion, which destroys hosted controls and their windows, so a nested
    // call for this window finds no container.
    w->m_pCtrlCont = nullptr;
    delete cont;
  }
}
