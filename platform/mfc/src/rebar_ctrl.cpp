// CReBarCtrl: each member is one RB_ message.
#include <afxwin.h>

IMPLEMENT_DYNAMIC(CReBarCtrl, CWnd)

namespace {
// Message parameters are integers. The pointer must stay valid only while SendMessage runs, which
// returns after the control has handled the message.
template <typename T>
LPARAM lp(T* p) {
  return reinterpret_cast<LPARAM>(p);
}
}  // namespace

BOOL CReBarCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(REBARCLASSNAME, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CReBarCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  // WS_CHILD is added here, while Create passes the caller's style on as it is.
  return CWnd::CreateEx(dwExStyle, REBARCLASSNAME, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

UINT CReBarCtrl::GetBandCount() const { return static_cast<UINT>(SendMessage(RB_GETBANDCOUNT)); }
// The caller fills in cbSize and fMask first: the mask says which members the control writes, or
// reads in SetBandInfo and InsertBand. Text is in the ANSI form, as the A messages require.
BOOL CReBarCtrl::GetBandInfo(UINT uBand, REBARBANDINFO* prbbi) const {
  return static_cast<BOOL>(SendMessage(RB_GETBANDINFOA, uBand, lp(prbbi)));
}
BOOL CReBarCtrl::SetBandInfo(UINT uBand, REBARBANDINFO* prbbi) {
  return static_cast<BOOL>(SendMessage(RB_SETBANDINFOA, uBand, lp(prbbi)));
}
BOOL CReBarCtrl::InsertBand(UINT uIndex, REBARBANDINFO* prbbi) {
  // An index of -1 means append. Where WPARAM is 64 bits wide, plain widening of the UINT would
  // give 0xFFFFFFFF, not -1, so that value is converted on its own.
  const WPARAM at = uIndex == static_cast<UINT>(-1) ? static_cast<WPARAM>(-1) : uIndex;
  return static_cast<BOOL>(SendMessage(RB_INSERTBANDA, at, lp(prbbi)));
}
// Later bands move down by one index. Code that keeps hold of a band should store its ID and look
// it up with IDToIndex.
BOOL CReBarCtrl::DeleteBand(UINT uBand) { return static_cast<BOOL>(SendMessage(RB_DELETEBAND, uBand)); }
BOOL CReBarCtrl::GetRect(UINT uBand, LPRECT prc) const {
  return static_cast<BOOL>(SendMessage(RB_GETRECT, uBand, lp(prc)));
}
void CReBarCtrl::GetBandBorders(UINT uBand, LPRECT prc) const { SendMessage(RB_GETBANDBORDERS, uBand, lp(prc)); }
// Gives -1 when no band has this ID, so test the result before passing it on as a UINT index.
int CReBarCtrl::IDToIndex(UINT uBandID) const { return static_cast<int>(SendMessage(RB_IDTOINDEX, uBandID)); }
UINT CReBarCtrl::GetBarHeight() const { return static_cast<UINT>(SendMessage(RB_GETBARHEIGHT)); }
UINT CReBarCtrl::GetRowCount() const { return static_cast<UINT>(SendMessage(RB_GETROWCOUNT)); }
UINT CReBarCtrl::GetRowHeight(UINT uBand) const { return static_cast<UINT>(SendMessage(RB_GETROWHEIGHT, uBand)); }
// The caller sets the point in client coordinates; the control fills in the rest of the structure.
// The result is -1 when no band is there.
int CReBarCtrl::HitTest(RBHITTESTINFO* prbht) { return static_cast<int>(SendMessage(RB_HITTEST, 0, lp(prbht))); }
void CReBarCtrl::MaximizeBand(UINT uBand, BOOL bIdeal) { SendMessage(RB_MAXIMIZEBAND, uBand, bIdeal); }
void CReBarCtrl::MinimizeBand(UINT uBand) { SendMessage(RB_MINIMIZEBAND, uBand); }
BOOL CReBarCtrl::ShowBand(UINT uBand, BOOL fShow) { return static_cast<BOOL>(SendMessage(RB_SHOWBAND, uBand, fShow)); }
BOOL CReBarCtrl::MoveBand(UINT uFrom, UINT uTo) { return static_cast<BOOL>(SendMessage(RB_MOVEBAND, uFrom, uTo)); }
BOOL CReBarCtrl::SizeToRect(CRect& rect) {
  // The message gets a copy, so the caller's rect is left as it was.
  RECT r = rect;
  return static_cast<BOOL>(SendMessage(RB_SIZETORECT, 0, lp(&r)));
}
// The control answers with an RBN_CHEVRONPUSHED notification that carries lAppValue.
void CReBarCtrl::PushChevron(UINT uBand, LPARAM lAppValue) { SendMessage(RB_PUSHCHEVRON, uBand, lAppValue); }
COLORREF CReBarCtrl::GetBkColor() const { return static_cast<COLORREF>(SendMessage(RB_GETBKCOLOR)); }
// Returns the colour that was set before, which lets a caller restore it; SetTextColor does the
// same.
COLORREF CReBarCtrl::SetBkColor(COLORREF clr) { return static_cast<COLORREF>(SendMessage(RB_SETBKCOLOR, 0, clr)); }
COLORREF CReBarCtrl::GetTextColor() const { return static_cast<COLORREF>(SendMessage(RB_GETTEXTCOLOR)); }
COLORREF CReBarCtrl::SetTextColor(COLORREF clr) {
  return static_cast<COLORREF>(SendMessage(RB_SETTEXTCOLOR, 0, clr));
}
// RB_SETPARENT changes which window receives the notifications, not the window's place in the
// hierarchy. The previous receiver is returned through FromHandle, possibly as a temporary object,
// so the pointer should not be stored.
CWnd* CReBarCtrl::SetOwner(CWnd* pWnd) {
  const auto old = reinterpret_cast<HWND>(SendMessage(RB_SETPARENT, reinterpret_cast<WPARAM>(pWnd ? pWnd->m_hWnd : nullptr)));
  return old ? CWnd::FromHandle(old) : nullptr;
}
