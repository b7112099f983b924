// Floating control bars: the window of its own a bar floats in, and the
// frame's FloatControlBar (afxbar.h).
#include <afxwin.h>
#include <afxpriv.h>

namespace {

constexpr char kMiniFrameClass[] = "AfxMiniFrame";

// The floating window: a captioned popup owned by the frame whose client
// area the bar fills. It closes by hiding (the bar stays floating); it goes
// when the bar docks again or the frame goes.
class CMiniFrame : public CWnd {
 public:
  CControlBar* m_pBar = nullptr;

 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    if (m_pBar && m_pBar->m_hWnd) m_pBar->MoveWindow(0, 0, cx, cy);
  }
  afx_msg void OnClose() { ShowWindow(SW_HIDE); }
  void PostNcDestroy() override {
    if (m_pBar && m_pBar->m_pMiniFrame == this) m_pBar->m_pMiniFrame = nullptr;
    delete this;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMiniFrame, CWnd)
  ON_WM_SIZE()
  ON_WM_CLOSE()
END_MESSAGE_MAP()

LPCTSTR MiniFrameClass() {
  WNDCLASSEXA wc{};
  if (!GetClassInfoExA(AfxGetInstanceHandle(), kMiniFrameClass, &wc)) {
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    wc.lpszClassName = kMiniFrameClass;
    RegisterClassExA(&wc);
  }
  return kMiniFrameClass;
}

}  // namespace

void CFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle) {
  if (!pBar || !pBar->m_hWnd) return;
  const DWORD align = (dwStyle & CBRS_ALIGN_ANY) ? (dwStyle & CBRS_ALIGN_ANY) : CBRS_ALIGN_TOP;
  if (pBar->m_pDockBar) pBar->m_pDockBar->RemoveControlBar(pBar);
  pBar->m_dwStyle = (pBar->m_dwStyle & ~static_cast<DWORD>(CBRS_ALIGN_ANY)) | align;
  pBar->m_pDockSite = this;
  const BOOL bHorz = (align & CBRS_ORIENT_HORZ) != 0;
  CSize size = (pBar->m_dwStyle & CBRS_SIZE_DYNAMIC)
                   ? pBar->CalcDynamicLayout(-1, bHorz ? LM_HORZ : 0)
                   : pBar->CalcFixedLayout(FALSE, bHorz);
  auto* frame = static_cast<CMiniFrame*>(pBar->m_pMiniFrame);
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN;
  CRect rect(point, size);
  ::AdjustWindowRectEx(&rect, style, FALSE, WS_EX_TOOLWINDOW);
  rect.OffsetRect(point.x - rect.left, point.y - rect.top);
  if (!frame) {
    frame = new CMiniFrame;
    CString caption;
    pBar->GetWindowText(caption);
    if (!frame->CreateEx(WS_EX_TOOLWINDOW, MiniFrameClass(), caption, style, rect.left, rect.top, rect.Width(),
                         rect.Height(), m_hWnd, nullptr)) {
      delete frame;
      return;
    }
    frame->m_pBar = pBar;
    pBar->m_pMiniFrame = frame;
    ::SetParent(pBar->m_hWnd, frame->m_hWnd);
  } else {
    frame->MoveWindow(&rect);
  }
  CRect client;
  frame->GetClientRect(&client);
  pBar->MoveWindow(&client);
  const BOOL bShown = pBar->IsVisible();
  frame->ShowWindow(bShown ? SW_SHOWNA : SW_HIDE);
  RecalcLayout();
}
