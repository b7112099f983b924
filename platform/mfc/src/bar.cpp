// CControlBar: bar style, borders, its share of the frame, idle update, and
// the commands it passes on to its owner.
#include <afxwin.h>
#include <afxpriv.h>

#include <algorithm>

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_SIZEPARENT, &CControlBar::OnSizeParent)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, &CControlBar::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

namespace {

// Width of the gripper drawn at the bar's leading edge.
constexpr int kGripperExtent = 6;

}  // namespace

CControlBar::~CControlBar() {
  // The dock bar holds a pointer to this bar, so it has to let go before the object disappears.
  if (m_pDockBar) m_pDockBar->RemoveControlBar(this);
  if (m_hWnd) DestroyWindow();
}

void CControlBar::SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle & static_cast<DWORD>(CBRS_ALL); }

void CControlBar::SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom) {
  m_cxLeftBorder = cxLeft;
  m_cyTopBorder = cyTop;
  m_cxRightBorder = cxRight;
  m_cyBottomBorder = cyBottom;
}

void CControlBar::SetBorders(LPCRECT lpBorders) {
  SetBorders(lpBorders->left, lpBorders->top, lpBorders->right, lpBorders->bottom);
}

CRect CControlBar::GetBorders() const { return CRect(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder); }

void CControlBar::EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle & static_cast<DWORD>(CBRS_ALIGN_ANY); }

BOOL CControlBar::IsVisible() const { return m_hWnd && (GetStyle() & WS_VISIBLE) != 0; }

// Shrinks the rectangle in place by border lines, border widths and gripper. The gripper takes
// width from a horizontal bar and height from a vertical one. The result may be inverted, which
// CalcFixedLayout relies on.
void CControlBar::CalcInsideRect(CRect& rect, BOOL bHorz) const {
  // One pixel per border line the style asks for.
  if (m_dwStyle & CBRS_BORDER_LEFT) ++rect.left;
  if (m_dwStyle & CBRS_BORDER_TOP) ++rect.top;
  if (m_dwStyle & CBRS_BORDER_RIGHT) --rect.right;
  if (m_dwStyle & CBRS_BORDER_BOTTOM) --rect.bottom;
  rect.left += m_cxLeftBorder;
  rect.top += m_cyTopBorder;
  rect.right -= m_cxRightBorder;
  rect.bottom -= m_cyBottomBorder;
  if (m_dwStyle & CBRS_GRIPPER) {
    if (bHorz)
      rect.left += kGripperExtent;
    else
      rect.top += kGripperExtent;
  }
}

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  CRect inside(0, 0, 0, 0);
  CalcInsideRect(inside, bHorz);
  // Shrinking an empty rectangle leaves negative extents whose negation is the space the
  // decoration needs. Side borders of 4, top and bottom of 2 and one top line give (4, 3, -4, -2),
  // so the size is 8 by 5.
  CSize size(-inside.Width(), -inside.Height());
  if (bStretch) {
    if (bHorz)
      size.cx = AFX_BAR_STRETCH;
    else
      size.cy = AFX_BAR_STRETCH;
  }
  return size;
}

// The length is ignored, and only the stretch and orientation flags carry over to the fixed
// layout.
CSize CControlBar::CalcDynamicLayout(int, DWORD nMode) {
  return CalcFixedLayout((nMode & LM_STRETCH) != 0, (nMode & LM_HORZ) != 0);
}

void CControlBar::DelayShow(BOOL bShow) {
  // SW_SHOWNA shows the bar without taking the activation from the current window.
  ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
  if (m_pDockSite && m_pDockSite->m_hWnd) m_pDockSite->DelayRecalcLayout();
}

int CControlBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  m_pDockSite = GetParentFrame();
  return 0;
}

void CControlBar::OnDestroy() {
  if (m_pDockBar) m_pDockBar->RemoveControlBar(this);
  CWnd::OnDestroy();
}

void CControlBar::PostNcDestroy() {
  // With m_bAutoDelete set, the bar must have been allocated with new, and nothing may touch it
  // after its window is gone.
  if (m_bAutoDelete) delete this;
}

// Takes this bar's strip from the rectangle in the shared layout record and leaves the rest for
// the windows asked later, so the asking order decides who lies outermost.
LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam) {
  auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
  const DWORD align = m_dwStyle & CBRS_ALIGN_ANY;
  if (!align || !IsVisible()) return 0;
  const CRect room(layout->rect);
  const BOOL horz = (align & CBRS_ORIENT_HORZ) != 0;
  CSize size;
  if (m_dwStyle & CBRS_SIZE_DYNAMIC) {
    DWORD mode = (layout->bStretch ? LM_STRETCH : 0) | (horz ? (LM_HORZ | LM_HORZDOCK) : LM_VERTDOCK);
    size = CalcDynamicLayout(-1, mode);
  } else {
    size = CalcFixedLayout(layout->bStretch, horz);
  }
  // Cuts an oversized stretch length down to the room left. The inner max keeps the upper limit
  // from going negative, which clamp does not allow. In a 640 by 480 room, a stretched top bar 28
  // high becomes 640 by 28, and the remaining top moves to 28.
  size.cx = std::clamp<LONG>(size.cx, 0, std::max<LONG>(room.Width(), 0));
  size.cy = std::clamp<LONG>(size.cy, 0, std::max<LONG>(room.Height(), 0));
  CRect mine(room);
  if (align & CBRS_ALIGN_TOP) {
    mine.bottom = mine.top + size.cy;
    layout->rect.top += size.cy;
  } else if (align & CBRS_ALIGN_BOTTOM) {
    mine.top = mine.bottom - size.cy;
    layout->rect.bottom -= size.cy;
  } else if (align & CBRS_ALIGN_LEFT) {
    mine.right = mine.left + size.cx;
    layout->rect.left += size.cx;
  } else {
    mine.left = mine.right - size.cx;
    layout->rect.right -= size.cx;
  }
  // Thickness adds up over the bars while length keeps the largest. Without stretching, the bar
  // keeps its own length instead of filling the side.
  if (horz) {
    layout->sizeTotal.cy += size.cy;
    layout->sizeTotal.cx = std::max(layout->sizeTotal.cx, size.cx);
    if (!layout->bStretch) mine.right = mine.left + size.cx;
  } else {
    layout->sizeTotal.cx += size.cx;
    layout->sizeTotal.cy = std::max(layout->sizeTotal.cy, size.cy);
    if (!layout->bStretch) mine.bottom = mine.top + size.cy;
  }
  AfxRepositionWindow(layout, m_hWnd, &mine);
  return 0;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
  if (!IsVisible()) return 0;
  CWnd* owner = GetOwner();
  // An owner that is a frame gets the update; otherwise the enclosing frame does. wParam is passed
  // on as the flag for disabling commands without a handler.
  CFrameWnd* target = owner && owner->IsFrameWnd() ? static_cast<CFrameWnd*>(owner) : GetParentFrame();
  if (target) OnUpdateCmdUI(target, static_cast<BOOL>(wParam));
  return 0;
}

BOOL CControlBar::PreTranslateMessage(MSG* pMsg) {
  // The owner and the frames above it see the message first, so their accelerators win over the
  // bar's own keyboard handling. Meeting the bar itself ends the walk, as calling it again would
  // recurse.
  for (CWnd* pOwner = GetOwner(); pOwner; pOwner = pOwner->GetParentFrame()) {
    if (pOwner == this) break;
    if (pOwner->PreTranslateMessage(pMsg)) return TRUE;
  }
  return PreTranslateInput(pMsg);
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND || message == WM_NOTIFY) {
    // The bar's own map (and reflection to the control) first; the rest is
    // the owner's business.
    LRESULT result = 0;
    if (OnWndMsg(message, wParam, lParam, &result)) return result;
    CWnd* owner = GetOwner();
    // The test against `this` prevents endless recursion, since sending to itself would come
    // straight back here. The owner's result is returned so that notification replies reach the
    // control.
    if (owner && owner->m_hWnd && owner != this) return owner->SendMessage(message, wParam, lParam);
    return DefWindowProc(message, wParam, lParam);
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
