// CDockBar and the frame's docking: one strip per side, each docked bar a
// row (top, bottom) or a column (left, right) of its own.
#include <afxwin.h>
#include <afxpriv.h>

#include <algorithm>

// Keeps control bars in strips along the frame's edges, each strip being a child window of the
// frame. EnableDocking makes the strips, CFrameWnd::DockControlBar picks one the bar permits and
// hands the bar over, and OnSizeParent cuts the strip's share from the layout rectangle and places
// the bars in it. A strip's m_arrBars and each bar's m_pDockBar record the same link from both
// ends, so they must change together.
IMPLEMENT_DYNAMIC(CDockBar, CControlBar)

BEGIN_MESSAGE_MAP(CDockBar, CControlBar)
  ON_MESSAGE(WM_SIZEPARENT, &CDockBar::OnSizeParent)
END_MESSAGE_MAP()

namespace {

struct DockSide {
  UINT id;
  DWORD align;
};
// The order the strips are made in: top and bottom first, so that they
// run the whole width of the frame.
constexpr DockSide kDockSides[] = {
    {AFX_IDW_DOCKBAR_TOP, CBRS_ALIGN_TOP},
    {AFX_IDW_DOCKBAR_BOTTOM, CBRS_ALIGN_BOTTOM},
    {AFX_IDW_DOCKBAR_LEFT, CBRS_ALIGN_LEFT},
    {AFX_IDW_DOCKBAR_RIGHT, CBRS_ALIGN_RIGHT},
};

}  // namespace

// A bar object can outlive its strip; without this its m_pDockBar would dangle.
CDockBar::~CDockBar() {
  for (CControlBar* bar : m_arrBars) bar->m_pDockBar = nullptr;
}

BOOL CDockBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  m_dwStyle = dwStyle & static_cast<DWORD>(CBRS_ALIGN_ANY);
  m_cxLeftBorder = m_cxRightBorder = m_cyTopBorder = m_cyBottomBorder = 0;
  m_bAutoDelete = TRUE;
  return CWnd::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                      CRect(0, 0, 0, 0), pParentWnd, nID);
}

// Leaving the old strip first keeps a bar in one list at most. A bar already listed here keeps its
// place; to move it to the end, call RemoveControlBar first, as LoadBarState does.
void CDockBar::DockControlBar(CControlBar* pBar) {
  if (pBar->m_pDockBar && pBar->m_pDockBar != this) pBar->m_pDockBar->RemoveControlBar(pBar);
  if (std::find(m_arrBars.begin(), m_arrBars.end(), pBar) == m_arrBars.end()) m_arrBars.push_back(pBar);
  pBar->m_pDockBar = this;
  // The bar now lies along this side.
  pBar->m_dwStyle = (pBar->m_dwStyle & ~static_cast<DWORD>(CBRS_ALIGN_ANY)) | (m_dwStyle & CBRS_ALIGN_ANY);
  if (::GetParent(pBar->m_hWnd) != m_hWnd) ::SetParent(pBar->m_hWnd, m_hWnd);
}

// Changes only the bookkeeping: the bar's window keeps its parent.
void CDockBar::RemoveControlBar(CControlBar* pBar) {
  auto it = std::find(m_arrBars.begin(), m_arrBars.end(), pBar);
  if (it != m_arrBars.end()) m_arrBars.erase(it);
  if (pBar->m_pDockBar == this) pBar->m_pDockBar = nullptr;
}

std::vector<std::pair<CControlBar*, CSize>> CDockBar::MeasureBars(CSize room) const {
  const BOOL horz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
  std::vector<std::pair<CControlBar*, CSize>> out;
  for (CControlBar* bar : m_arrBars) {
    if (!bar->IsVisible()) continue;
    CSize size = (bar->m_dwStyle & CBRS_SIZE_DYNAMIC)
                     ? bar->CalcDynamicLayout(-1, LM_STRETCH | (horz ? (LM_HORZ | LM_HORZDOCK) : LM_VERTDOCK))
                     : bar->CalcFixedLayout(TRUE, horz);
    // Along the strip a bar takes the whole length; across, what it asks.
    if (horz)
      size.cx = room.cx;
    else
      size.cy = room.cy;
    // The inner max keeps the upper bound from falling below 0, for which std::clamp is undefined.
    size.cx = std::clamp<LONG>(size.cx, 0, std::max<LONG>(room.cx, 0));
    size.cy = std::clamp<LONG>(size.cy, 0, std::max<LONG>(room.cy, 0));
    out.emplace_back(bar, size);
  }
  return out;
}

// Only the direction across the strip is summed; the other stays 0. bHorz has to agree with the
// strip's own alignment, by which MeasureBars stretches the bars.
CSize CDockBar::CalcFixedLayout(BOOL, BOOL bHorz) {
  CSize total(0, 0);
  for (const auto& [bar, size] : MeasureBars(CSize(AFX_BAR_STRETCH, AFX_BAR_STRETCH))) {
    if (bHorz)
      total.cy += size.cy;
    else
      total.cx += size.cx;
  }
  return total;
}

LRESULT CDockBar::OnSizeParent(WPARAM, LPARAM lParam) {
  auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
  const DWORD align = m_dwStyle & CBRS_ALIGN_ANY;
  const CRect room(layout->rect);
  const auto bars = MeasureBars(CSize(std::max<LONG>(room.Width(), 0), std::max<LONG>(room.Height(), 0)));
  LONG across = 0;
  for (const auto& [bar, size] : bars) across += (align & CBRS_ORIENT_HORZ) ? size.cy : size.cx;
  const LONG limit = (align & CBRS_ORIENT_HORZ) ? room.Height() : room.Width();
  // Bars are clamped one by one, so their sum can still exceed the room: two bars of 28 in a
  // height of 40 make 56, cut to 40 here.
  across = std::clamp<LONG>(across, 0, std::max<LONG>(limit, 0));

  CRect mine(room);
  switch (align) {
    case CBRS_ALIGN_TOP:
      mine.bottom = mine.top + across;
      layout->rect.top += across;
      break;
    case CBRS_ALIGN_BOTTOM:
      mine.top = mine.bottom - across;
      layout->rect.bottom -= across;
      break;
    case CBRS_ALIGN_LEFT:
      mine.right = mine.left + across;
      layout->rect.left += across;
      break;
    default:
      mine.left = mine.right - across;
      layout->rect.right -= across;
      break;
  }
  if (align & CBRS_ORIENT_HORZ)
    layout->sizeTotal.cy += across;
  else
    layout->sizeTotal.cx += across;
  AfxRepositionWindow(layout, m_hWnd, &mine);

  // The bars, from the frame's edge inwards, in the strip's coordinates.
  AFX_SIZEPARENTPARAMS inner{};
  // offset grows from the frame's edge, so bottom and right strips count back from their far side.
  // With bars 28 and 24 high, across is 52: a top strip puts them at 0-28 and 28-52, a bottom
  // strip at 24-52 and 0-24.
  LONG offset = 0;
  for (const auto& [bar, size] : bars) {
    CRect r;
    switch (align) {
      case CBRS_ALIGN_TOP: r.SetRect(0, offset, size.cx, offset + size.cy); offset += size.cy; break;
      case CBRS_ALIGN_BOTTOM: r.SetRect(0, across - offset - size.cy, size.cx, across - offset); offset += size.cy; break;
      case CBRS_ALIGN_LEFT: r.SetRect(offset, 0, offset + size.cx, size.cy); offset += size.cx; break;
      default: r.SetRect(across - offset - size.cx, 0, across - offset, size.cy); offset += size.cx; break;
    }
    AfxRepositionWindow(&inner, bar->m_hWnd, &r);
  }
  return 0;
}

// --- the frame's side ------------------------------------------------------------------

void CFrameWnd::EnableDocking(DWORD dwDockStyle) {
  for (const DockSide& side : kDockSides) {
    // Skipping sides that already have a strip lets a later call add only the missing ones.
    if (!(dwDockStyle & side.align) || GetControlBar(side.id)) continue;
    auto* dock = new CDockBar;
    if (!dock->Create(this, side.align, side.id)) delete dock;
  }
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT) {
  if (!pBar || !pBar->m_hWnd) return;
  // Yields null when the bar does not permit the side or the frame has no strip there.
  auto strip_at = [this, pBar](const DockSide& side) -> CDockBar* {
    if (!(pBar->m_dwDockStyle & side.align)) return nullptr;
    CControlBar* bar = GetControlBar(side.id);
    return bar && bar->IsDockBar() ? static_cast<CDockBar*>(bar) : nullptr;
  };
  CDockBar* target = nullptr;
  if (nDockBarID) {
    for (const DockSide& side : kDockSides)
      if (side.id == nDockBarID) target = strip_at(side);
  } else {
    // The bar's present side wins, then the first permitted one in table order. A bar aligned left
    // that permits top and left goes left, or to the top if there is no left strip.
    for (const DockSide& side : kDockSides)
      if (!target && (pBar->m_dwStyle & side.align)) target = strip_at(side);
    for (const DockSide& side : kDockSides)
      if (!target) target = strip_at(side);
  }
  if (!target) return;
  CWnd* floating = pBar->m_pMiniFrame;
  // Both are checked because closing the floating window hides that window, not the bar.
  const BOOL bShown = floating && (floating->GetStyle() & WS_VISIBLE) && pBar->IsVisible();
  target->DockControlBar(pBar);
  pBar->m_pDockSite = this;
  if (floating) {
    // The floating window goes; the bar keeps the visibility it had there.
    pBar->m_pMiniFrame = nullptr;
    if (!bShown) pBar->ShowWindow(SW_HIDE);
    // Destroying a window destroys its children, so this has to follow the move of the bar into
    // the strip.
    floating->DestroyWindow();
  }
  RecalcLayout();
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay) {
  if (!pBar || !pBar->m_hWnd) return;
  if (bDelay) {
    pBar->DelayShow(bShow);
    DelayRecalcLayout();
  } else {
    pBar->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
    RecalcLayout();
  }
  // The floating window may have been hidden by its close button; showing the bar alone would
  // leave it unseen.
  if (CWnd* floating = pBar->m_pMiniFrame) floating->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
}

CControlBar* CFrameWnd::GetControlBar(UINT nID) {
  // TRUE limits the search to permanent objects, and the class check guards the cast against
  // another window with the same ID.
  CWnd* wnd = GetDescendantWindow(static_cast<int>(nID), TRUE);
  return wnd && wnd->IsKindOf(RUNTIME_CLASS(CControlBar)) ? static_cast<CControlBar*>(wnd) : nullptr;
}
