// The tabs' way to their host.
#include "browser/TabHost.h"

CTabHost* GetTabHost() { return dynamic_cast<CTabHost*>(AfxGetMainWnd()); }

CQuillmarView* GetActiveBrowserView() {
  CTabHost* pHost = GetTabHost();
  return pHost ? pHost->GetActiveTabView() : nullptr;
}
