// CReBar: the rebar control as a control bar of the frame.
#include <afxwin.h>
#include <afxpriv.h>
#include <afxrebar.h>

#include <algorithm>

IMPLEMENT_DYNAMIC(CReBar, CControlBar)

BEGIN_MESSAGE_MAP(CReBar, CControlBar)
  ON_MESSAGE(WM_SIZEPARENT, &CReBar::OnSizeParent)
  ON_NOTIFY_REFLECT(RBN_HEIGHTCHANGE, &CReBar::OnHeightChange)
END_MESSAGE_MAP()

namespace {

// The rebar follows the frame's layout rather than its parent's client
// area, and its rows may differ in height.
constexpr DWORD kFrameManagedStyles = CCS_NODIVIDER | CCS_NOPARENTALIGN | CCS_NORESIZE | RBS_VARHEIGHT;

}  // namespace

CReBar::CReBar() {
  // The band borders are the rebar's own.
  SetBorders(0, 0, 0, 0);
}

CReBar::~CReBar() {
  // The control object only borrows the handle.
  m_wndCtrl.m_hWnd = nullptr;
}

BOOL CReBar::Create(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID) {
  m_dwStyle = dwStyle & static_cast<DWORD>(CBRS_ALL);
  // The CBRS_ bits share their values with control styles: they stay out of
  // the window style, which takes the rebar's own styles instead.
  const DWORD window_style = BarWindowStyle(dwStyle) | dwCtrlStyle | kFrameManagedStyles;
  return CWnd::Create(REBARCLASSNAME, nullptr, window_style, CRect(0, 0, 0, 0), pParentWnd, nID);
}

CReBarCtrl& CReBar::GetReBarCtrl() const {
  // The bar and the control are one window: the control object speaks to
  // it without owning it (it is not in the handle map).
  m_wndCtrl.m_hWnd = m_hWnd;
  return m_wndCtrl;
}

BOOL CReBar::InsertBar(CWnd* pBar, REBARBANDINFO& info) {
  if (!m_hWnd || !pBar || !pBar->m_hWnd) return FALSE;
  info.cbSize = sizeof info;
  info.fMask |= RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE;
  info.hwndChild = pBar->m_hWnd;
  CSize size;
  if (pBar->IsKindOf(RUNTIME_CLASS(CControlBar))) {
    auto* bar = static_cast<CControlBar*>(pBar);
    // Inside a band the bar draws no border lines of its own.
    bar->SetBarStyle(bar->GetBarStyle() & ~static_cast<DWORD>(CBRS_BORDER_ANY | CBRS_BORDER_3D));
    size = bar->CalcFixedLayout(FALSE, (m_dwStyle & CBRS_ORIENT_HORZ) != 0);
  } else {
    CRect rect;
    pBar->GetWindowRect(&rect);
    size = rect.Size();
  }
  info.cxMinChild = static_cast<UINT>(std::max<LONG>(size.cx, 0));
  info.cyMinChild = static_cast<UINT>(std::max<LONG>(size.cy, 0));
  return GetReBarCtrl().InsertBand(static_cast<UINT>(-1), &info);
}

BOOL CReBar::AddBar(CWnd* pBar, LPCTSTR pszText, CBitmap* pbmp, DWORD dwStyle) {
  REBARBANDINFO info{};
  info.fStyle = dwStyle;
  CString text(pszText ? pszText : "");
  if (pszText) {
    info.fMask |= RBBIM_TEXT;
    info.lpText = text.GetBuffer(0);
  }
  if (pbmp && pbmp->GetSafeHandle()) {
    info.fMask |= RBBIM_BACKGROUND;
    info.hbmBack = static_cast<HBITMAP>(pbmp->GetSafeHandle());
  }
  const BOOL ok = InsertBar(pBar, info);
  if (pszText) text.ReleaseBuffer();
  return ok;
}

BOOL CReBar::AddBar(CWnd* pBar, COLORREF clrFore, COLORREF clrBack, LPCTSTR pszText, DWORD dwStyle) {
  REBARBANDINFO info{};
  info.fStyle = dwStyle;
  info.fMask = RBBIM_COLORS;
  info.clrFore = clrFore;
  info.clrBack = clrBack;
  CString text(pszText ? pszText : "");
  if (pszText) {
    info.fMask |= RBBIM_TEXT;
    info.lpText = text.GetBuffer(0);
  }
  const BOOL ok = InsertBar(pBar, info);
  if (pszText) text.ReleaseBuffer();
  return ok;
}

CSize CReBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  const LONG height = m_hWnd ? static_cast<LONG>(GetReBarCtrl().GetBarHeight()) : 0;
  CRect rect;
  if (m_hWnd) GetWindowRect(&rect);
  if (bHorz) return CSize(bStretch ? AFX_BAR_STRETCH : rect.Width(), height);
  return CSize(height, bStretch ? AFX_BAR_STRETCH : rect.Height());
}

LRESULT CReBar::OnSizeParent(WPARAM wParam, LPARAM lParam) {
  auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
  m_bInLayout = TRUE;
  // The rows depend on the width: the rebar takes the width of the side
  // first, so that the height it reports is the height at that width.
  if (IsVisible() && (m_dwStyle & CBRS_ORIENT_HORZ) && layout->bStretch) {
    CRect now;
    GetWindowRect(&now);
    const LONG width = std::max<LONG>(layout->rect.right - layout->rect.left, 0);
    if (now.Width() != width)
      SetWindowPos(nullptr, 0, 0, width, std::max<LONG>(now.Height(), 0),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  const LRESULT result = CControlBar::OnSizeParent(wParam, lParam);
  m_bInLayout = FALSE;
  return result;
}

void CReBar::OnHeightChange(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  // Inside the frame's layout the new height is read at once; elsewhere the
  // frame lays out again for it.
  if (m_bInLayout) return;
  CFrameWnd* frame = m_pDockSite ? m_pDockSite : GetParentFrame();
  if (frame && frame->m_hWnd) frame->RecalcLayout();
}
