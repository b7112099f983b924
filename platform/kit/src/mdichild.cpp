// CBCGMDIChildWnd: the kit's MDI child over the framework's.
#include <bcgcb.h>

IMPLEMENT_DYNCREATE(CBCGMDIChildWnd, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CBCGMDIChildWnd, CMDIChildWnd)
  ON_WM_CREATE()
  ON_WM_MDIACTIVATE()
  ON_MESSAGE(WM_SETTEXT, &CBCGMDIChildWnd::OnUpdateTabLabel)
  ON_MESSAGE(WM_SETICON, &CBCGMDIChildWnd::OnUpdateTabLabel)
END_MESSAGE_MAP()

namespace {

// The kit frame this child belongs to; NULL for a plain MDI frame.
CBCGMDIFrameWnd* kit_frame(const CMDIChildWnd* child) {
  CMDIFrameWnd* frame = child->GetMDIFrame();
  if (!frame || !frame->IsKindOf(RUNTIME_CLASS(CBCGMDIFrameWnd))) return nullptr;
  return static_cast<CBCGMDIFrameWnd*>(frame);
}

}  // namespace

CBCGMDIChildWnd::~CBCGMDIChildWnd() = default;

int CBCGMDIChildWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) { return CMDIChildWnd::OnCreate(lpCreateStruct); }

void CBCGMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) {
  CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
  if (!bActivate) return;
  if (CBCGMDIFrameWnd* frame = kit_frame(this)) frame->GetMainClientArea().OnChildActivated(pActivateWnd);
}

// The label or the icon of the tab follows the window's.
LRESULT CBCGMDIChildWnd::OnUpdateTabLabel(WPARAM, LPARAM) {
  LRESULT result = Default();
  if (CBCGMDIFrameWnd* frame = kit_frame(this)) frame->GetMainClientArea().UpdateTabs(TRUE);
  return result;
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
