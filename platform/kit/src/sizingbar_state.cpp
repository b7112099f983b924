// CBCGSizingControlBar: painting of its frame and its state in the kit's
// store.
#include <bcgcb.h>

#include <algorithm>

namespace {

// Sizes read back beyond this are damage, not a bar's size.
constexpr int kMaxExtent = 32767;

// Shared by both stored orientations. A zero extent is refused as well, since the bar would come
// back with nothing to grab.
bool usable(int cx, int cy) { return cx > 0 && cy > 0 && cx <= kMaxExtent && cy <= kMaxExtent; }

}  // namespace

// --- painting ----------------------------------------------------------------------------

LRESULT CBCGSizingControlBar::OnNcPaintMsg(WPARAM, LPARAM) {
  // The default handler is not called, so everything in the frame comes from DrawFrame.
  OnNcPaint();
  return 0;
}

void CBCGSizingControlBar::OnNcPaint() {
  // A window DC has its origin at the window's corner and covers the non-client area, matching the
  // rectangles DrawFrame asks for.
  CWindowDC dc(this);
  DrawFrame(&dc);
}

void CBCGSizingControlBar::DrawFrame(CDC* pDC) {
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
  const CRect edge = GetEdgeRect(GetEdgeSide());
  if (!edge.IsRectEmpty()) {
    pDC->FillSolidRect(&edge, face);
    pDC->Draw3dRect(&edge, light, ::GetSysColor(COLOR_3DDKSHADOW));
  }
  const CRect caption = GetCaptionRect();
  if (caption.IsRectEmpty()) return;
  pDC->FillSolidRect(&caption, face);
  // Two raised lines make the gripper; the text, when shown, follows them.
  CRect grip = caption;
  if (IsHorizontal()) {
    // For a caption from (0, 0) to (18, 100) the first line spans x 3 to 6 and the second 7 to 10,
    // both from y 3 to 97. Horizontal bars return here without a text.
    grip.DeflateRect(3, 3);
    grip.right = grip.left + 3;
    pDC->Draw3dRect(&grip, light, shadow);
    grip.OffsetRect(4, 0);
    pDC->Draw3dRect(&grip, light, shadow);
    return;
  }
  grip.DeflateRect(3, 3);
  grip.bottom = grip.top + 3;
  CString text;
  GetWindowText(text);
  // On a vertical bar the text takes the place of the two lines; they are drawn only when there is
  // no text to show.
  if (m_bCaptionText && !text.IsEmpty()) {
    CRect label = caption;
    label.left += 4;
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    pDC->DrawText(text, &label, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    return;
  }
  // The pair is 7 high: two lines of 3 and a gap of 1. In a caption 18 high the shift is (18 - 7)
  // / 2 - 3 = 2, which puts the lines at 5 to 8 and 9 to 12.
  grip.OffsetRect(0, (caption.Height() - 7) / 2 - 3);
  pDC->Draw3dRect(&grip, light, shadow);
  grip.OffsetRect(0, 4);
  pDC->Draw3dRect(&grip, light, shadow);
}

// --- saved state -------------------------------------------------------------------------

CString CBCGSizingControlBar::StateKey(LPCTSTR lpszProfileName, UINT uiID) const {
  CString root = lpszProfileName && *lpszProfileName ? CString(lpszProfileName) : GetKitSettingsRoot(nullptr, nullptr);
  // "App" and "App\" thus share one key, for example App\ControlBars\100 for identifier 100. An
  // identifier of -1 stands for the bar's own control ID.
  if (root.Right(1) != "\\") root += "\\";
  CString key;
  key.Format("%sControlBars\\%u", static_cast<LPCTSTR>(root),
             uiID == static_cast<UINT>(-1) ? static_cast<UINT>(GetDlgCtrlID()) : uiID);
  return key;
}

BOOL CBCGSizingControlBar::SaveState(LPCTSTR lpszProfileName, int, UINT uiID) {
  if (!m_hWnd) return FALSE;
  CBCGRegistrySP holder;
  CBCGRegistry& reg = holder.CreateKitStore(FALSE, FALSE);
  CControlBarInfo info;
  // The base version is enough for visibility and dock ID; the override would add only the current
  // orientation's size, while both are written below.
  CControlBar::GetBarInfo(&info);
  // CreateKey has to come first, as it moves the store to the section the writes go to. The chain
  // stops at the first failure, and values written before it remain.
  return reg.CreateKey(StateKey(lpszProfileName, uiID)) && reg.Write("HorzCX", static_cast<int>(m_szHorz.cx)) &&
         reg.Write("HorzCY", static_cast<int>(m_szHorz.cy)) && reg.Write("VertCX", static_cast<int>(m_szVert.cx)) &&
         reg.Write("VertCY", static_cast<int>(m_szVert.cy)) && reg.Write("Visible", info.m_bVisible ? 1 : 0) &&
         reg.Write("Docking", static_cast<int>(info.m_uDockID));
}

BOOL CBCGSizingControlBar::LoadState(LPCTSTR lpszProfileName, int, UINT uiID) {
  if (!m_hWnd) return FALSE;
  CBCGRegistrySP holder;
  CBCGRegistry& reg = holder.CreateKitStore(FALSE, TRUE);
  // With nothing saved under this key the bar is left entirely as it is.
  if (!reg.Open(StateKey(lpszProfileName, uiID))) return FALSE;
  int cx = 0, cy = 0;
  // Width and height are taken as a pair: 300 with a height of 0 changes neither.
  if (reg.Read("HorzCX", cx) && reg.Read("HorzCY", cy) && usable(cx, cy)) m_szHorz = CSize(cx, cy);
  // A failed Read leaves its argument alone, so the first pair must not linger here.
  cx = cy = 0;
  if (reg.Read("VertCX", cx) && reg.Read("VertCY", cy) && usable(cx, cy)) m_szVert = CSize(cx, cy);

  CFrameWnd* frame = m_pDockSite ? m_pDockSite : GetParentFrame();
  int dock_id = 0;
  if (frame && reg.Read("Docking", dock_id) && dock_id > 0) {
    // The stored ID must name a dock bar of this frame, other than the current one, on a side that
    // both bars allow. Sizes are restored first, so docking already works with them.
    CControlBar* dock = frame->GetControlBar(static_cast<UINT>(dock_id));
    if (dock && dock->IsDockBar() && dock != m_pDockBar && (m_dwDockStyle & dock->GetBarStyle() & CBRS_ALIGN_ANY))
      frame->DockControlBar(this, static_cast<UINT>(dock_id));
  }
  // Starts at a value that is neither state. ShowWindow is called only on a real change, and
  // SW_SHOWNA shows the bar without activating it.
  int visible = -1;
  if (reg.Read("Visible", visible) && (visible == 0 || visible == 1) && (visible != 0) != (IsVisible() != 0))
    ShowWindow(visible ? SW_SHOWNA : SW_HIDE);
  // Comes last, so one layout covers the restored sizes, docking and visibility.
  if (frame && frame->m_hWnd) frame->RecalcLayout();
  return TRUE;
}
