// CBCGSizingControlBar: the frame of a docked side bar (caption, gripper,
// sizing edge), its size per orientation and the resizing drag.
#include <bcgcb.h>

#include <algorithm>
#include <vector>

#include "kit/internal/describe_bars.h"

// Gives a docked bar a caption and a draggable edge outside its client area and keeps one size for
// each orientation. The dock side in m_dwStyle decides through GetEdgeSide which edge can be
// dragged, and sizing, hit testing and painting all derive their rectangles from that. A drag
// begins in OnNcLButtonDownMsg, goes through TrackTo on each mouse move and changes the size of
// the current orientation. The frame's RecalcLayout then brings the new size into effect through
// the layout methods.
IMPLEMENT_DYNAMIC(CBCGSizingControlBar, CControlBar)

BEGIN_MESSAGE_MAP(CBCGSizingControlBar, CControlBar)
  ON_MESSAGE(WM_NCCALCSIZE, &CBCGSizingControlBar::OnNcCalcSizeMsg)
  ON_MESSAGE(WM_NCHITTEST, &CBCGSizingControlBar::OnNcHitTestMsg)
  ON_MESSAGE(WM_NCLBUTTONDOWN, &CBCGSizingControlBar::OnNcLButtonDownMsg)
  ON_MESSAGE(WM_NCPAINT, &CBCGSizingControlBar::OnNcPaintMsg)
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_CAPTURECHANGED()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CBCGSizingControlBar::m_bCaptionText = TRUE;

namespace {

// The caption's thickness: a title line of the system font and its margins.
constexpr int kCaptionExtent = 18;

// Every sizing bar alive, for the kit-wide caption style.
std::vector<CBCGSizingControlBar*>& all_bars() {
  // Built on first use, so it exists even for a bar constructed during static initialization.
  static std::vector<CBCGSizingControlBar*> bars;
  return bars;
}

// Moves the window rectangle to the origin, which gives the coordinates that drawing on a window
// DC uses.
CRect window_box(const CWnd& wnd) {
  CRect r;
  wnd.GetWindowRect(&r);
  return CRect(0, 0, r.Width(), r.Height());
}

}  // namespace

CBCGSizingControlBar::CBCGSizingControlBar() : m_szHorz(200, 200), m_szVert(200, 200) {
  SetBorders(0, 0, 0, 0);
  all_bars().push_back(this);
}

// Undoes the constructor's registration; otherwise SetCaptionStyle would follow a dangling
// pointer.
CBCGSizingControlBar::~CBCGSizingControlBar() {
  auto& bars = all_bars();
  bars.erase(std::remove(bars.begin(), bars.end(), this), bars.end());
}

BOOL CBCGSizingControlBar::Create(LPCTSTR lpszCaption, CWnd* pParentWnd, CSize sizeDefault, BOOL bHasGripper, UINT nID,
                                  DWORD dwStyle) {
  m_dwStyle = dwStyle & static_cast<DWORD>(CBRS_ALL);
  m_bHasGripper = bHasGripper;
  // Both orientations start from the same size and drift apart as the user drags. Negative values
  // become 0.
  m_szHorz = m_szVert = CSize(std::max<LONG>(sizeDefault.cx, 0), std::max<LONG>(sizeDefault.cy, 0));
  tw::kit::register_bar_describers();
  // Created empty; the frame's layout gives the bar its real rectangle later.
  return CWnd::Create(nullptr, lpszCaption, BarWindowStyle(dwStyle) | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), pParentWnd,
                      nID);
}

// --- size --------------------------------------------------------------------------------

CSize CBCGSizingControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  // Stretching replaces only the length along the dock side. With m_szHorz at 200 x 120, a
  // stretched horizontal bar asks for AFX_BAR_STRETCH x 120.
  if (bHorz) return CSize(bStretch ? AFX_BAR_STRETCH : m_szHorz.cx, m_szHorz.cy);
  return CSize(m_szVert.cx, bStretch ? AFX_BAR_STRETCH : m_szVert.cy);
}

CSize CBCGSizingControlBar::CalcDynamicLayout(int, DWORD nMode) {
  // The explicit docking flags come last and so override LM_HORZ.
  BOOL horz = (nMode & LM_HORZ) != 0;
  if (nMode & LM_VERTDOCK) horz = FALSE;
  if (nMode & LM_HORZDOCK) horz = TRUE;
  return CalcFixedLayout((nMode & LM_STRETCH) != 0, horz);
}

void CBCGSizingControlBar::GetBarInfo(CControlBarInfo* pInfo) {
  CControlBar::GetBarInfo(pInfo);
  pInfo->m_sizeBar = IsHorizontal() ? m_szHorz : m_szVert;
}

void CBCGSizingControlBar::SetBarInfo(const CControlBarInfo* pInfo) {
  // Information without a real size is ignored, so the bar keeps the one it has.
  if (pInfo->m_sizeBar.cx <= 0 || pInfo->m_sizeBar.cy <= 0) return;
  if (IsHorizontal())
    m_szHorz = pInfo->m_sizeBar;
  else
    m_szVert = pInfo->m_sizeBar;
}

// --- frame geometry ----------------------------------------------------------------------

UINT CBCGSizingControlBar::GetEdgeSide() const {
  // The edge lies opposite the dock side, where the bar meets the rest of the frame. Hit-test
  // codes are returned so that the same value can answer WM_NCHITTEST and be compared with the
  // wParam of a button press.
  switch (m_dwStyle & CBRS_ALIGN_ANY) {
    case CBRS_ALIGN_LEFT: return HTRIGHT;
    case CBRS_ALIGN_RIGHT: return HTLEFT;
    case CBRS_ALIGN_TOP: return HTBOTTOM;
    case CBRS_ALIGN_BOTTOM: return HTTOP;
    default: return HTNOWHERE;
  }
}

CRect CBCGSizingControlBar::GetEdgeRect(UINT nSide) const {
  if (!m_hWnd || nSide != GetEdgeSide()) return CRect(0, 0, 0, 0);
  const CRect box = window_box(*this);
  // The limits below keep the strip inside a window thinner than the edge: at width 4 and edge 6,
  // the right strip runs from 0 to 4, not from -2.
  const int edge = std::max(m_cxEdge, 0);
  switch (nSide) {
    case HTLEFT: return CRect(box.left, box.top, std::min(box.left + edge, box.right), box.bottom);
    case HTRIGHT: return CRect(std::max(box.right - edge, box.left), box.top, box.right, box.bottom);
    case HTTOP: return CRect(box.left, box.top, box.right, std::min(box.top + edge, box.bottom));
    default: return CRect(box.left, std::max(box.bottom - edge, box.top), box.right, box.bottom);
  }
}

CRect CBCGSizingControlBar::GetFrameInsets() const {
  // Holds one thickness per side, not a rectangle. A bar docked left with a gripper and an edge of
  // 6 gets right = 6 and top = 18; docked at the top it gets bottom = 6 and left = 18.
  CRect in(0, 0, 0, 0);
  switch (GetEdgeSide()) {
    case HTLEFT: in.left = m_cxEdge; break;
    case HTRIGHT: in.right = m_cxEdge; break;
    case HTTOP: in.top = m_cxEdge; break;
    case HTBOTTOM: in.bottom = m_cxEdge; break;
    default: break;
  }
  if (m_bHasGripper) {
    if (IsHorizontal())
      in.left += kCaptionExtent;
    else
      in.top += kCaptionExtent;
  }
  return in;
}

CRect CBCGSizingControlBar::GetCaptionRect() const {
  if (!m_hWnd || !m_bHasGripper) return CRect(0, 0, 0, 0);
  CRect box = window_box(*this);
  const CRect edge = GetEdgeRect(GetEdgeSide());
  // The caption runs beside the edge, never over it.
  switch (GetEdgeSide()) {
    case HTLEFT: box.left = edge.right; break;
    case HTRIGHT: box.right = edge.left; break;
    case HTTOP: box.top = edge.bottom; break;
    case HTBOTTOM: box.bottom = edge.top; break;
    default: break;
  }
  // A horizontal bar carries its caption as a strip down the left side, a vertical one across the
  // top. This must agree with GetFrameInsets, or the caption would overlap the client area.
  if (IsHorizontal())
    box.right = std::min<LONG>(box.right, box.left + kCaptionExtent);
  else
    box.bottom = std::min<LONG>(box.bottom, box.top + kCaptionExtent);
  return box;
}

LRESULT CBCGSizingControlBar::OnNcCalcSizeMsg(WPARAM, LPARAM lParam) {
  // Both forms of the message start with the proposed window rectangle,
  // which becomes the client rectangle.
  auto* rect = reinterpret_cast<RECT*>(lParam);
  if (!rect) return 0;
  const CRect in = GetFrameInsets();
  rect->left += in.left;
  rect->top += in.top;
  // A window smaller than its frame gets an empty client area instead of an inverted one: at
  // height 10 with a top inset of 18, bottom is raised to top.
  rect->right = std::max(rect->left, rect->right - in.right);
  rect->bottom = std::max(rect->top, rect->bottom - in.bottom);
  return 0;
}

LRESULT CBCGSizingControlBar::OnNcHitTestMsg(WPARAM, LPARAM lParam) {
  CRect window;
  GetWindowRect(&window);
  // The casts to short keep the sign of coordinates left of or above the primary monitor: 0xFFF6
  // is -10, not 65526. Subtracting the window's corner gives the coordinates of GetEdgeRect and
  // GetCaptionRect.
  const CPoint pt(static_cast<short>(LOWORD(lParam)) - window.left, static_cast<short>(HIWORD(lParam)) - window.top);
  const UINT side = GetEdgeSide();
  if (side != HTNOWHERE && GetEdgeRect(side).PtInRect(pt)) return side;
  if (GetCaptionRect().PtInRect(pt)) return HTCAPTION;
  return window_box(*this).PtInRect(pt) ? HTCLIENT : HTNOWHERE;
}

// --- the resizing drag -------------------------------------------------------------------

LRESULT CBCGSizingControlBar::OnNcLButtonDownMsg(WPARAM wParam, LPARAM lParam) {
  const UINT side = GetEdgeSide();
  if (side == HTNOWHERE || wParam != side) {
    // The caption does not move the bar: docked bars stay at their side.
    return wParam == HTCAPTION ? 0 : Default();
  }
  m_bTracking = TRUE;
  m_ptTrackStart = CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
  // Size and pointer are recorded once, and TrackTo measures from them each time, so rounding to
  // the limits during the drag does not add up.
  m_szTrackStart = IsHorizontal() ? m_szHorz : m_szVert;
  // Capture keeps the moves coming once the pointer leaves the narrow edge, and delivers them as
  // client messages to OnMouseMove.
  SetCapture();
  return 0;
}

void CBCGSizingControlBar::OnMouseMove(UINT, CPoint point) {
  if (!m_bTracking) return;
  // The bar may move while it is resized, which shifts its client origin; only screen coordinates
  // stay comparable with the start point.
  ClientToScreen(&point);
  TrackTo(point);
}

void CBCGSizingControlBar::OnLButtonUp(UINT, CPoint point) {
  if (!m_bTracking) return;
  ClientToScreen(&point);
  TrackTo(point);
  m_bTracking = FALSE;
  ReleaseCapture();
}

// Also ends the drag when another window takes the capture; the size reached so far stays.
void CBCGSizingControlBar::OnCaptureChanged(CWnd*) { m_bTracking = FALSE; }

void CBCGSizingControlBar::TrackTo(CPoint screen) {
  const CSize delta = screen - m_ptTrackStart;
  CFrameWnd* frame = m_pDockSite ? m_pDockSite : GetParentFrame();
  CRect room(0, 0, AFX_BAR_STRETCH, AFX_BAR_STRETCH);
  if (frame && frame->m_hWnd) frame->GetClientRect(&room);
  const LONG smallest = m_cxEdge + kCaptionExtent;
  // std::clamp is undefined when its bounds are reversed, so the upper one is raised to at least
  // the lower. With an edge of 6 and a frame only 10 wide, both become 24.
  auto fit = [smallest](LONG wanted, LONG largest) { return std::clamp<LONG>(wanted, smallest, std::max(smallest, largest)); };
  CSize size = m_szTrackStart;
  // Moving right widens a bar docked left and narrows one docked right: from 200, a move of +30
  // gives 230 or 170.
  switch (GetEdgeSide()) {
    case HTRIGHT: size.cx = fit(m_szTrackStart.cx + delta.cx, room.Width()); break;
    case HTLEFT: size.cx = fit(m_szTrackStart.cx - delta.cx, room.Width()); break;
    case HTBOTTOM: size.cy = fit(m_szTrackStart.cy + delta.cy, room.Height()); break;
    case HTTOP: size.cy = fit(m_szTrackStart.cy - delta.cy, room.Height()); break;
    default: return;
  }
  CSize& kept = IsHorizontal() ? m_szHorz : m_szVert;
  // Spares the frame a new layout when the pointer moves along the edge or beyond a limit.
  if (kept.cx == size.cx && kept.cy == size.cy) return;
  kept = size;
  if (frame && frame->m_hWnd) frame->RecalcLayout();
}

void CBCGSizingControlBar::OnDestroy() {
  // Capture is released while the window still exists.
  if (m_bTracking && GetCapture() == this) ReleaseCapture();
  m_bTracking = FALSE;
  CControlBar::OnDestroy();
}

// --- caption style -----------------------------------------------------------------------

void CBCGSizingControlBar::SetCaptionStyle(BOOL bDrawText) {
  // One flag for all bars, so each bar with a window has to repaint; RDW_FRAME is what brings
  // about the WM_NCPAINT.
  m_bCaptionText = bDrawText;
  for (CBCGSizingControlBar* bar : all_bars())
    if (bar->m_hWnd) ::RedrawWindow(bar->m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}
