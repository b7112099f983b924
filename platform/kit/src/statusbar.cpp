// CBCGStatusBar: panes, their layout from the right, images, progress and
// the idle update.
#include <bcgstatusbar.h>

#include <algorithm>

#include "gdi/internal/image_sources.h"
#include "kit/internal/describe_bars.h"
#include "gdi/internal/objects.h"

// Keeps a row of panes in m_panes and draws each as text with an icon or as a progress bar.
// Changes to a pane's style, width or icon go through RecalcLayout, which turns the stored sizes
// into rectangles; HitTest, GetItemRect and DoPaint then read those rectangles. SetIndicators must
// come first, since the pane setters do nothing for an index without a pane. In idle time
// OnUpdateCmdUI wraps each pane that has an ID in a CPaneCmdUI, whose callbacks write back through
// the bar's own setters.
IMPLEMENT_DYNAMIC(CBCGStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CBCGStatusBar, CControlBar)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_WM_SIZE()
  ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

// PaneExtent adds this twice to the width and DoPaint insets the contents by it, so layout and
// painting have to share the value.
constexpr int kMargin = 2;  // inside a pane, each side

int text_width(const CString& text) {
  if (text.IsEmpty()) return 0;
  // A memory DC is enough for measuring and needs no window, so panes can be set up before the bar
  // is created.
  HDC dc = CreateCompatibleDC(nullptr);
  SIZE size{0, 0};
  GetTextExtentPoint32A(dc, text, text.GetLength(), &size);
  DeleteDC(dc);
  return size.cx;
}

// Sets a pane's text and enabled state during the idle update.
class CPaneCmdUI : public CCmdUI {
 public:
  CPaneCmdUI(CBCGStatusBar* bar, int index) : m_bar(bar), m_index(index) {}
  void Enable(BOOL bOn) override {
    // The base Enable is not called, so the flag is set here; it tells DoUpdate that a handler has
    // decided the state.
    m_bEnableChanged = TRUE;
    UINT style = m_bar->GetPaneStyle(m_index) & ~static_cast<UINT>(SBPS_DISABLED);
    m_bar->SetPaneStyle(m_index, bOn ? style : style | SBPS_DISABLED);
  }
  void SetCheck(int nCheck) override {
    // A checked pane is shown as popped out. The other style bits are read back and kept, since
    // SetPaneStyle replaces the whole style.
    UINT style = m_bar->GetPaneStyle(m_index) & ~static_cast<UINT>(SBPS_POPOUT);
    m_bar->SetPaneStyle(m_index, nCheck ? style | SBPS_POPOUT : style);
  }
  void SetText(LPCTSTR lpszText) override { m_bar->SetPaneText(m_index, lpszText); }

 private:
  CBCGStatusBar* m_bar;
  int m_index;
};

}  // namespace

CBCGStatusBar::CBCGStatusBar() = default;
CBCGStatusBar::~CBCGStatusBar() = default;

BOOL CBCGStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  SetBarStyle(dwStyle & CBRS_ALL);
  // Two pixels are reserved above the panes; RecalcLayout gets them back through CalcInsideRect.
  SetBorders(0, 2, 0, 0);
  tw::kit::register_bar_describers();
  return CWnd::Create(nullptr, nullptr, BarWindowStyle(dwStyle), CRect(0, 0, 0, 0), pParentWnd, nID);
}

BOOL CBCGStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
  if (nIDCount < 0) return FALSE;
  m_panes.assign(static_cast<std::size_t>(nIDCount), Pane{});
  for (int i = 0; i < nIDCount; ++i) {
    Pane& p = m_panes[static_cast<std::size_t>(i)];
    p.nID = lpIDArray ? lpIDArray[i] : 0;
    if (p.nID) {
      char text[256] = "";
      LoadStringA(nullptr, p.nID, text, sizeof text);
      p.strText = text;
      if (!p.strText.IsEmpty()) p.shown.push_back(p.strText);
      p.cxText = text_width(p.strText);
    }
  }
  if (!m_panes.empty()) m_panes.front().nStyle = SBPS_NOBORDERS | SBPS_STRETCH;
  RecalcLayout();
  return TRUE;
}

// Returns null for an index out of range, which the accessors below turn into a neutral result or
// no action.
CBCGStatusBar::Pane* CBCGStatusBar::PaneAt(int nIndex) {
  return nIndex >= 0 && nIndex < GetCount() ? &m_panes[static_cast<std::size_t>(nIndex)] : nullptr;
}
const CBCGStatusBar::Pane* CBCGStatusBar::PaneAt(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? &m_panes[static_cast<std::size_t>(nIndex)] : nullptr;
}

int CBCGStatusBar::CommandToIndex(UINT nIDFind) const {
  for (int i = 0; i < GetCount(); ++i)
    if (m_panes[static_cast<std::size_t>(i)].nID == nIDFind) return i;
  // Callers get the first match, so panes that share an ID can be told apart by index only.
  return -1;
}

UINT CBCGStatusBar::GetItemID(int nIndex) const {
  const Pane* p = PaneAt(nIndex);
  return p ? p->nID : 0;
}

void CBCGStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const {
  const Pane* p = PaneAt(nIndex);
  *lpRect = p ? static_cast<RECT>(p->rect) : RECT{0, 0, 0, 0};
}

int CBCGStatusBar::HitTest(CPoint pt) const {
  for (int i = 0; i < GetCount(); ++i)
    if (m_panes[static_cast<std::size_t>(i)].rect.PtInRect(pt)) return i;
  // Points in the gaps between panes or in the bar's borders belong to no pane.
  return -1;
}

void CBCGStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const {
  const Pane* p = PaneAt(nIndex);
  nID = p ? p->nID : 0;
  nStyle = p ? p->nStyle : 0;
  cxWidth = p ? p->cxText : 0;
}

void CBCGStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth) {
  Pane* p = PaneAt(nIndex);
  if (!p) return;
  p->nID = nID;
  p->nStyle = nStyle;
  // The width covers the text alone; margins and icon are added by PaneExtent. A negative width
  // counts as 0.
  p->cxText = std::max(cxWidth, 0);
  RecalcLayout();
}

UINT CBCGStatusBar::GetPaneStyle(int nIndex) const {
  const Pane* p = PaneAt(nIndex);
  return p ? p->nStyle : 0;
}

void CBCGStatusBar::SetPaneStyle(int nIndex, UINT nStyle) {
  if (Pane* p = PaneAt(nIndex)) {
    p->nStyle = nStyle;
    RecalcLayout();
  }
}

void CBCGStatusBar::SetPaneWidth(int nIndex, int cx) {
  if (Pane* p = PaneAt(nIndex)) {
    p->cxText = std::max(cx, 0);
    RecalcLayout();
  }
}

int CBCGStatusBar::GetPaneWidth(int nIndex) const {
  const Pane* p = PaneAt(nIndex);
  return p ? p->cxText : 0;
}

BOOL CBCGStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate) {
  Pane* p = PaneAt(nIndex);
  if (!p) return FALSE;
  CString text = lpszNewText ? lpszNewText : "";
  if (p->strText == text) return TRUE;
  p->strText = text;
  p->shown.push_back(text);
  if (p->shown.size() > kTextsKept) p->shown.pop_front();
  if (bUpdate && m_hWnd) InvalidateRect(p->rect);
  return TRUE;
}

CString CBCGStatusBar::GetPaneText(int nIndex) const {
  const Pane* p = PaneAt(nIndex);
  return p ? p->strText : CString();
}

std::vector<CString> CBCGStatusBar::GetPaneTextsShown(int nIndex) const {
  const Pane* p = PaneAt(nIndex);
  return p ? std::vector<CString>(p->shown.begin(), p->shown.end()) : std::vector<CString>();
}

void CBCGStatusBar::SetTipText(int nIndex, LPCTSTR pszTipText) {
  if (Pane* p = PaneAt(nIndex)) p->strTip = pszTipText ? pszTipText : "";
}

CString CBCGStatusBar::GetTipText(int nIndex) const {
  const Pane* p = PaneAt(nIndex);
  return p ? p->strTip : CString();
}

void CBCGStatusBar::SetPaneIcon(int nIndex, HBITMAP hBmp, COLORREF clrTransparent, BOOL bUpdate) {
  Pane* p = PaneAt(nIndex);
  if (!p) return;
  // The old icon goes first, so a null or unknown handle leaves the pane without one.
  p->icon.clear();
  p->sizeIcon = CSize(0, 0);
  if (auto bm = hBmp ? tw::gdi::find_as<tw::gdi::Bitmap>(hBmp, OBJ_BITMAP) : nullptr) {
    // A strip shows its first square image.
    p->sizeIcon = CSize(std::min(bm->width, bm->height), bm->height);
    // Pixels are stored row by row, the order that GetPaneIconPixel and DoPaint index by. A strip
    // of 96 by 16 gives a 16 by 16 icon of 256 entries.
    for (int y = 0; y < p->sizeIcon.cy; ++y)
      for (int x = 0; x < p->sizeIcon.cx; ++x) {
        const COLORREF c = tw::gdi::to_colorref(bm->at(x, y));
        // CLR_INVALID marks a transparent pixel, which DoPaint leaves undrawn.
        p->icon.push_back(c == clrTransparent ? CLR_INVALID : c);
      }
  }
  // The icon's width is part of PaneExtent, so this pane and those after it may move.
  RecalcLayout();
  if (bUpdate && m_hWnd) Invalidate();
}

void CBCGStatusBar::SetPaneIcon(int nIndex, HICON hIcon, BOOL bUpdate) {
  Pane* p = PaneAt(nIndex);
  if (!p) return;
  p->icon.clear();
  p->sizeIcon = CSize(0, 0);
  if (const tw::gdi::IconImage* img = hIcon ? tw::gdi::find_icon(hIcon) : nullptr) {
    p->sizeIcon = CSize(img->width, img->height);
    // Here the icon's own mask decides which pixels are transparent, so no key colour is needed.
    for (std::size_t i = 0; i < img->px.size(); ++i)
      p->icon.push_back(img->opaque[i] ? tw::gdi::to_colorref(img->px[i]) : CLR_INVALID);
  }
  RecalcLayout();
  if (bUpdate && m_hWnd) Invalidate();
}

CSize CBCGStatusBar::GetPaneIconSize(int nIndex) const {
  const Pane* p = PaneAt(nIndex);
  return p ? p->sizeIcon : CSize(0, 0);
}

COLORREF CBCGStatusBar::GetPaneIconPixel(int nIndex, int x, int y) const {
  const Pane* p = PaneAt(nIndex);
  // CLR_INVALID stands both for a position outside the icon and for a transparent pixel. In an
  // icon 16 wide, x 3 and y 2 read entry 2 * 16 + 3 = 35.
  if (!p || x < 0 || y < 0 || x >= p->sizeIcon.cx || y >= p->sizeIcon.cy) return CLR_INVALID;
  return p->icon[static_cast<std::size_t>(y) * p->sizeIcon.cx + x];
}

void CBCGStatusBar::EnablePaneProgressBar(int nIndex, long nTotal, BOOL, COLORREF, COLORREF, COLORREF) {
  Pane* p = PaneAt(nIndex);
  if (!p) return;
  // A total of 0 or less turns progress off and is stored as -1, which the other progress methods
  // test for. DoPaint then shows text and icon again.
  p->nProgressTotal = nTotal > 0 ? nTotal : -1;
  p->nProgressCurr = 0;
  if (m_hWnd) InvalidateRect(p->rect);
}

void CBCGStatusBar::SetPaneProgress(int nIndex, long nCurr, BOOL bUpdate) {
  Pane* p = PaneAt(nIndex);
  // This check also protects the clamp, whose upper bound must not be below 0.
  if (!p || p->nProgressTotal < 0) return;
  p->nProgressCurr = std::clamp(nCurr, 0L, p->nProgressTotal);
  if (bUpdate && m_hWnd) InvalidateRect(p->rect);
}

long CBCGStatusBar::GetPaneProgress(int nIndex) const {
  const Pane* p = PaneAt(nIndex);
  return p && p->nProgressTotal >= 0 ? p->nProgressCurr : -1;
}

long CBCGStatusBar::GetPaneProgressTotal(int nIndex) const {
  const Pane* p = PaneAt(nIndex);
  return p ? p->nProgressTotal : -1;
}

// --- Layout ---------------------------------------------------------------------

int CBCGStatusBar::PaneExtent(const Pane& pane) const {
  // A text width of 60 with a 16 pixel icon gives 60 + 16 + 4 = 80.
  return pane.cxText + pane.sizeIcon.cx + 2 * kMargin;
}

CSize CBCGStatusBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  int width = 0;
  for (const Pane& p : m_panes) width += PaneExtent(p) + kPaneGap;
  // AFX_BAR_STRETCH asks the frame for its full width; otherwise the bar is as wide as its panes.
  CSize size(bStretch && bHorz ? AFX_BAR_STRETCH : width, kHeight);
  return size;
}

void CBCGStatusBar::RecalcLayout() {
  // Without a window the width is 0, so a stretching pane gets just its own extent until OnSize
  // runs this again.
  CRect client(0, 0, 0, kHeight);
  if (m_hWnd) GetClientRect(&client);
  CRect inside(client);
  CalcInsideRect(inside, TRUE);
  int fixed = 0;
  for (const Pane& p : m_panes)
    if (!(p.nStyle & SBPS_STRETCH)) fixed += PaneExtent(p);
  const int gaps = m_panes.empty() ? 0 : (static_cast<int>(m_panes.size()) - 1) * kPaneGap;
  // With 400 pixels inside, two fixed panes of 64 and one stretching pane, room is 400 - 128 less
  // two gaps. It stops at 0 when the bar is too narrow.
  const int room = std::max(0, inside.Width() - fixed - gaps);
  // The first stretching pane takes what is left; any later one keeps its
  // own size.
  int x = inside.left;
  bool stretched = false;
  for (Pane& p : m_panes) {
    int w = PaneExtent(p);
    if ((p.nStyle & SBPS_STRETCH) && !stretched) {
      // The pane does not shrink below its own extent; in a narrow bar the panes after it run past
      // the right edge instead.
      w = std::max(w, room);
      stretched = true;
    }
    p.rect = CRect(x, inside.top, x + w, inside.bottom);
    x += w + kPaneGap;
  }
}

void CBCGStatusBar::OnSize(UINT, int, int) { RecalcLayout(); }

// Panes are never disabled for want of a handler: most show state that
// nobody updates.
void CBCGStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL) {
  for (int i = 0; i < GetCount(); ++i) {
    const UINT id = m_panes[static_cast<std::size_t>(i)].nID;
    if (!id) continue;
    CPaneCmdUI ui(this, i);
    ui.m_nID = id;
    ui.m_nIndex = static_cast<UINT>(i);
    ui.m_nIndexMax = static_cast<UINT>(GetCount());
    ui.DoUpdate(pTarget, FALSE);
  }
}

void CBCGStatusBar::OnPaint() {
  CPaintDC dc(this);
  DoPaint(&dc);
}

void CBCGStatusBar::DoPaint(CDC* pDC) {
  CRect client(0, 0, 0, kHeight);
  if (m_hWnd) GetClientRect(&client);
  pDC->FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
  // Only the panes the paint reaches are drawn (a pane's text changes
  // often).
  CRect clip;
  const BOOL bClipped = pDC->GetClipBox(&clip) != ERROR;
  for (const Pane& p : m_panes) {
    CRect r = p.rect;
    CRect reached;
    if (bClipped && !reached.IntersectRect(&r, &clip)) continue;
    if (!(p.nStyle & SBPS_NOBORDERS)) pDC->DrawEdge(&r, BDR_SUNKENOUTER, BF_RECT);
    CRect inner(r.left + kMargin, r.top + 1, r.right - kMargin, r.bottom - 1);
    if (p.nProgressTotal > 0) {
      const int filled = static_cast<int>(static_cast<long long>(inner.Width()) * p.nProgressCurr / p.nProgressTotal);
      pDC->FillSolidRect(inner.left, inner.top, filled, inner.Height(), GetSysColor(COLOR_HIGHLIGHT));
      continue;
    }
    const int top = r.top + (r.Height() - p.sizeIcon.cy) / 2;
    for (int y = 0; y < p.sizeIcon.cy; ++y)
      for (int x = 0; x < p.sizeIcon.cx; ++x) {
        const COLORREF c = p.icon[static_cast<std::size_t>(y) * p.sizeIcon.cx + x];
        if (c != CLR_INVALID) pDC->SetPixel(inner.left + x, top + y, c);
      }
    if ((p.nStyle & SBPS_DISABLED) || p.strText.IsEmpty()) continue;
    CRect text = inner;
    text.left += p.sizeIcon.cx;
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(GetSysColor(COLOR_BTNTEXT));
    pDC->DrawText(p.strText, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
}

// The three mouse handlers are empty and do not call the base class, so clicks on the bar end here
// unless a derived class handles them.
void CBCGStatusBar::OnLButtonDown(UINT, CPoint) {}
void CBCGStatusBar::OnLButtonDblClk(UINT, CPoint) {}
void CBCGStatusBar::OnRButtonDown(UINT, CPoint) {}
