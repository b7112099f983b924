// CBCGMDIChildWnd: the kit's MDI child over the framework's.
#include <bcgcb.h>

IMPLEMENT_DYNCREATE(CBCGMDIChildWnd, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CBCGMDIChildWnd, CMDIChildWnd)
  ON_WM_CREATE()
  ON_WM_MDIACTIVATE()
END_MESSAGE_MAP()

CBCGMDIChildWnd::~CBCGMDIChildWnd() = default;

int CBCGMDIChildWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) { return CMDIChildWnd::OnCreate(lpCreateStruct); }

void CBCGMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) {
  CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
}

CString CBCGMDIChildWnd::GetFrameText() const {
  CString text;
  GetWindowText(text);
  return text;
}

HICON CBCGMDIChildWnd::GetFrameIcon() const {
  if (!m_hWnd) return nullptr;
  auto icon = reinterpret_cast<HICON>(::SendMessageA(m_hWnd, WM_GETICON, ICON_SMALL, 0));
  if (!icon) icon = reinterpret_cast<HICON>(::GetClassLongPtrA(m_hWnd, GCLP_HICONSM));
  return icon;
}
