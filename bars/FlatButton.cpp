/*
 * Paints a push button by hand and tracks the mouse to give it a hot state. WM_DRAWITEM is
 * reflected by the parent to OnChildNotify and on to DrawItem, which lays down the background,
 * then the border, then the masked image. OnMouseMove turns m_bMouseOnButton on and CancelHover
 * turns it off; both only invalidate, so the change shows at the next paint. WindowProc keeps the
 * owner-draw type in place and holds the default-button state in m_bIsDefault instead.
 */
#include "bars/FlatButton.h"

BEGIN_MESSAGE_MAP(CFlatButton, CButton)
  ON_WM_MOUSEMOVE()
  ON_WM_KILLFOCUS()
  ON_WM_ACTIVATE()
  ON_WM_ENABLE()
END_MESSAGE_MAP()

CFlatButton::CFlatButton() {
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  const COLORREF text = ::GetSysColor(COLOR_BTNTEXT);
  // Even indexes hold backgrounds and odd ones foregrounds, so each step fills one pair: (0, 1),
  // (2, 3), (4, 5).
  for (int i = 0; i < BTNST_MAX_COLORS; i += 2) {
    m_crColors[i] = face;
    m_crColors[i + 1] = text;
  }
}

CFlatButton::~CFlatButton() { FreeImages(); }

// --- setup -------------------------------------------------------------------------------
void CFlatButton::PreSubclassWindow() {
  CButton::PreSubclassWindow();
  // Must be read before ModifyStyle, because the owner-draw type replaces the default type in the
  // same bits. The flag is only set here, not cleared, so a second run on a converted button keeps
  // it.
  if ((GetStyle() & BS_TYPEMASK) == BS_DEFPUSHBUTTON) m_bIsDefault = TRUE;
  ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW, SWP_FRAMECHANGED);
}

LRESULT CFlatButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      // A button created through the object becomes owner-drawn the same
      // way as one subclassed from a dialog.
      const LRESULT result = CButton::WindowProc(message, wParam, lParam);
      // A result of -1 means that creation failed, and the style is then left alone.
      if (result != -1) PreSubclassWindow();
      return result;
    }
    case WM_LBUTTONDBLCLK:
      // A quick second click is a second click, not a double-click.
      return CButton::WindowProc(WM_LBUTTONDOWN, wParam, lParam);
    case WM_GETDLGCODE:
      // The dialog manager asks here whether this is the default button. The owner-draw type
      // cannot express that, so m_bIsDefault supplies the answer.
      return CButton::WindowProc(message, wParam, lParam) |
             (m_bIsDefault ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    // The dialog manager moves the default state between buttons with this message. The requested
    // type is remembered, but BS_OWNERDRAW is passed on in its place; otherwise the button would
    // stop receiving WM_DRAWITEM.
    case BM_SETSTYLE:
      m_bIsDefault = (wParam & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
      return CButton::WindowProc(message, (wParam & ~BS_TYPEMASK) | BS_OWNERDRAW, lParam);
    case WM_MOUSELEAVE:
    case WM_CANCELMODE:
      CancelHover();
      break;
  }
  return CButton::WindowProc(message, wParam, lParam);
}

BOOL CFlatButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_DRAWITEM) {
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (pResult) *pResult = TRUE;
    return TRUE;
  }
  // The null brush keeps the system from filling the button before DrawItem paints it.
  if (message == WM_CTLCOLORBTN) {
    if (pResult) *pResult = reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH));
    return TRUE;
  }
  return CButton::OnChildNotify(message, wParam, lParam, pResult);
}

// --- images ------------------------------------------------------------------------------
HBITMAP CFlatButton::CreateMask(HBITMAP hSource, COLORREF crTrans) {
  // The returned one-bit mask is white where hSource has the colour crTrans and black elsewhere;
  // the caller owns it. hSource itself is changed too, and it must not be selected into another
  // DC, since a bitmap can be in only one at a time.
  BITMAP bm{};
  if (!::GetObject(hSource, sizeof bm, &bm)) return nullptr;
  HBITMAP hMask = ::CreateBitmap(bm.bmWidth, bm.bmHeight, 1, 1, nullptr);
  if (!hMask) return nullptr;
  HDC hdcSource = ::CreateCompatibleDC(nullptr);
  HDC hdcMask = ::CreateCompatibleDC(nullptr);
  HGDIOBJ hOldSource = ::SelectObject(hdcSource, hSource);
  HGDIOBJ hOldMask = ::SelectObject(hdcMask, hMask);
  // Colour to monochrome: the background colour becomes white, all else black.
  ::SetBkColor(hdcSource, crTrans);
  ::BitBlt(hdcMask, 0, 0, bm.bmWidth, bm.bmHeight, hdcSource, 0, 0, SRCCOPY);
  // Monochrome to colour with white text on black: the transparent pixels
  // of the source become black, so that SRCPAINT leaves the background.
  ::SetTextColor(hdcSource, RGB(255, 255, 255));
  ::SetBkColor(hdcSource, RGB(0, 0, 0));
  ::BitBlt(hdcSource, 0, 0, bm.bmWidth, bm.bmHeight, hdcMask, 0, 0, SRCAND);
  ::SelectObject(hdcMask, hOldMask);
  ::SelectObject(hdcSource, hOldSource);
  ::DeleteDC(hdcMask);
  ::DeleteDC(hdcSource);
  return hMask;
}

void CFlatButton::FreeImages() {
  for (Image& image : m_Images) {
    if (image.hBitmap) ::DeleteObject(image.hBitmap);
    if (image.hMask) ::DeleteObject(image.hMask);
    // Clearing the entry keeps a later call, such as the destructor's, from deleting the same
    // handles again.
    image = Image{};
  }
}

DWORD CFlatButton::SetBitmaps(HBITMAP hBitmap, COLORREF crTransColor, HBITMAP hBitmapOut,
                              COLORREF crTransColorOut) {
  // The old images are deleted first, so a handle the button already holds must not be passed in
  // again.
  FreeImages();
  const HBITMAP sources[2] = {hBitmap, hBitmapOut};
  const COLORREF trans[2] = {crTransColor, crTransColorOut};
  DWORD result = BTNST_OK;
  for (int i = 0; i < 2 && result == BTNST_OK; ++i) {
    if (!sources[i]) continue;
    // Stored before it is examined, so that FreeImages at the end also releases a bitmap whose
    // size or mask cannot be had.
    m_Images[i].hBitmap = sources[i];
    BITMAP bm{};
    if (!::GetObject(sources[i], sizeof bm, &bm)) {
      result = BTNST_INVALIDRESOURCE;
      break;
    }
    m_Images[i].cx = bm.bmWidth;
    m_Images[i].cy = bm.bmHeight;
    m_Images[i].hMask = CreateMask(sources[i], trans[i]);
    if (!m_Images[i].hMask) result = BTNST_FAILEDMASK;
  }
  // The first bitmap is required. With only the second one given, the result is
  // BTNST_INVALIDRESOURCE and the second is freed as well.
  if (!sources[0] && result == BTNST_OK) result = BTNST_INVALIDRESOURCE;
  if (result != BTNST_OK) FreeImages();
  if (m_hWnd) Invalidate();
  return result;
}

DWORD CFlatButton::SetBitmaps(int nBitmapIn, COLORREF crTransColor, int nBitmapOut, COLORREF crTransColorOut) {
  HINSTANCE hInstance = AfxGetResourceHandle();
  // A failed load gives null, which the other overload reports as an error for the first bitmap
  // and takes as "none" for the second.
  HBITMAP hIn = ::LoadBitmap(hInstance, MAKEINTRESOURCE(nBitmapIn));
  HBITMAP hOut = nBitmapOut ? ::LoadBitmap(hInstance, MAKEINTRESOURCE(nBitmapOut)) : nullptr;
  return SetBitmaps(hIn, crTransColor, hOut, crTransColorOut);
}

// --- look --------------------------------------------------------------------------------
void CFlatButton::SetFlat(BOOL bFlat, BOOL bRepaint) {
  m_bIsFlat = bFlat;
  if (bRepaint && m_hWnd) Invalidate();
}

void CFlatButton::DrawBorder(BOOL bEnable, BOOL bRepaint) {
  m_bDrawBorder = bEnable;
  if (bRepaint && m_hWnd) Invalidate();
}

void CFlatButton::DrawTransparent(BOOL bRepaint) {
  m_bDrawTransparent = TRUE;
  if (bRepaint && m_hWnd) Invalidate();
}

// --- tooltip -----------------------------------------------------------------------------
void CFlatButton::InitToolTip() {
  // PreTranslateMessage comes here for every message, so the tip is created once and this return
  // is the usual path.
  if (m_ToolTip.GetSafeHwnd()) return;
  m_ToolTip.Create(this);
  m_ToolTip.Activate(FALSE);
  m_ToolTip.SetMaxTipWidth(400);
}

void CFlatButton::SetTooltipText(LPCTSTR lpszText, BOOL bActivate) {
  if (!lpszText || !m_hWnd) return;
  InitToolTip();
  // The tool gets id 1 and the client rectangle of this moment. Later calls find it by the same id
  // and change only its text.
  if (m_ToolTip.GetToolCount() == 0) {
    CRect rc;
    GetClientRect(&rc);
    m_ToolTip.AddTool(this, lpszText, &rc, 1);
  }
  m_ToolTip.UpdateTipText(lpszText, this, 1);
  m_ToolTip.Activate(bActivate);
}

BOOL CFlatButton::PreTranslateMessage(MSG* pMsg) {
  InitToolTip();
  m_ToolTip.RelayEvent(pMsg);
  return CButton::PreTranslateMessage(pMsg);
}

// --- hover -------------------------------------------------------------------------------
void CFlatButton::CancelHover() {
  // Repainting only on a real change lets the many callers use this freely without flicker.
  if (!m_bMouseOnButton) return;
  m_bMouseOnButton = FALSE;
  Invalidate();
}

void CFlatButton::OnMouseMove(UINT nFlags, CPoint point) {
  CButton::OnMouseMove(nFlags, point);
  if (!m_bIsFlat) return;
  // A drag that began elsewhere, with the mouse button already down, does not make the button hot.
  if ((nFlags & MK_LBUTTON) && !m_bMouseOnButton) return;
  CPoint ptScreen = point;
  ClientToScreen(&ptScreen);
  // While pressed, the button has the mouse capture and receives moves from outside its area, so
  // the window under the pointer decides. GetActiveWindow gives null when this thread has no
  // active window, and then nothing lights up.
  if (::WindowFromPoint(ptScreen) == m_hWnd && ::GetActiveWindow()) {
    if (!m_bMouseOnButton) {
      m_bMouseOnButton = TRUE;
      Invalidate();
      // One request yields one WM_MOUSELEAVE, so it is made anew on each entry.
      TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
      ::TrackMouseEvent(&tme);
    }
  } else {
    CancelHover();
  }
}

void CFlatButton::OnKillFocus(CWnd* pNewWnd) {
  CButton::OnKillFocus(pNewWnd);
  CancelHover();
}

void CFlatButton::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
  CButton::OnActivate(nState, pWndOther, bMinimized);
  if (nState == WA_INACTIVE) CancelHover();
}

void CFlatButton::OnEnable(BOOL bEnable) {
  CButton::OnEnable(bEnable);
  if (bEnable) return;
  CancelHover();
  // A disabled control cannot keep the focus: pass it on as Tab would. The
  // focus stays where it is when it was elsewhere before the disabling.
  CWnd* pParent = GetParent();
  const HWND hFocus = ::GetFocus();
  if (!pParent || (hFocus && hFocus != m_hWnd)) return;
  HWND hNext = ::GetNextDlgTabItem(pParent->m_hWnd, m_hWnd, FALSE);
  ::SetFocus(hNext && hNext != m_hWnd ? hNext : pParent->m_hWnd);
}

// --- drawing -----------------------------------------------------------------------------
void CFlatButton::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  // The item state is copied into members first, because the background and border methods read it
  // from there.
  m_bIsPressed = (lpDIS->itemState & ODS_SELECTED) != 0;
  m_bIsFocused = (lpDIS->itemState & ODS_FOCUS) != 0;
  m_bIsDisabled = (lpDIS->itemState & ODS_DISABLED) != 0;
  CRect rcItem = lpDIS->rcItem;
  pDC->SetBkMode(TRANSPARENT);

  if (m_bDrawTransparent)
    PaintParentBackground(pDC);
  else
    OnDrawBackground(pDC, &rcItem);
  // A flat button has a border only while pressed or hot, a non-flat one at every paint.
  // OnDrawBorder still draws nothing when m_bDrawBorder is off.
  if (m_bIsPressed || (m_bMouseOnButton && m_bDrawBorder) || !m_bIsFlat) OnDrawBorder(pDC, &rcItem);
  DrawImage(pDC, rcItem, m_bIsPressed);
}

DWORD CFlatButton::OnDrawBackground(CDC* pDC, CRect* pRect) {
  // Hot or pressed takes precedence over focus, and focus over the plain colour.
  COLORREF crColor = m_crColors[BTNST_COLOR_BK_OUT];
  if (m_bMouseOnButton || m_bIsPressed)
    crColor = m_crColors[BTNST_COLOR_BK_IN];
  else if (m_bIsFocused)
    crColor = m_crColors[BTNST_COLOR_BK_FOCUS];
  pDC->FillSolidRect(pRect, crColor);
  return BTNST_OK;
}

DWORD CFlatButton::OnDrawBorder(CDC* pDC, CRect* pRect) {
  if (!m_bDrawBorder) return BTNST_OK;
  const COLORREF crShadow = ::GetSysColor(COLOR_BTNSHADOW);
  const COLORREF crHighlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
  // Draw3dRect takes the top-left colour first: shadow there looks sunken, highlight there looks
  // raised.
  if (m_bIsPressed)
    pDC->Draw3dRect(pRect, crShadow, crHighlight);
  else
    pDC->Draw3dRect(pRect, crHighlight, crShadow);
  return BTNST_OK;
}

void CFlatButton::PaintParentBackground(CDC* pDC) {
  CWnd* pParent = GetParent();
  if (!pParent) return;
  CRect rc;
  GetWindowRect(&rc);
  // From here rc is the button's place in the parent's client area. For a button at (40, 10) the
  // origin becomes (-40, -10), so the parent's point (40, 10) falls on (0, 0).
  pParent->ScreenToClient(&rc);
  // The parent paints in its own coordinates: move the origin so that its
  // point (rc.left, rc.top) lands on the button's corner.
  const CPoint ptOld = pDC->SetViewportOrg(-rc.left, -rc.top);
  pParent->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(pDC->m_hDC));
  // The border and image that follow use the button's own coordinates, so the origin must be put
  // back.
  pDC->SetViewportOrg(ptOld);
}

void CFlatButton::DrawImage(CDC* pDC, const CRect& rcItem, BOOL bPressed) {
  const int nImage = m_Images[1].hBitmap && !m_bMouseOnButton && !bPressed ? 1 : 0;
  const Image& image = m_Images[nImage];
  if (!image.hBitmap || !image.hMask) return;
  // A 16-pixel image in a 30-pixel wide button starts at x = 7, and at 8 while pressed.
  int x = rcItem.left + (rcItem.Width() - image.cx) / 2;
  int y = rcItem.top + (rcItem.Height() - image.cy) / 2;
  if (bPressed) {
    ++x;
    ++y;
  }
  HDC hdcImage = ::CreateCompatibleDC(pDC->m_hDC);
  // These colours decide how the one-bit mask expands: black over the image, white over its
  // transparent part. SRCAND then blackens the image's shape and SRCPAINT fills it in, leaving the
  // background around it as it was.
  const COLORREF crOldText = pDC->SetTextColor(RGB(0, 0, 0));
  const COLORREF crOldBk = pDC->SetBkColor(RGB(255, 255, 255));
  HGDIOBJ hOld = ::SelectObject(hdcImage, image.hMask);
  ::BitBlt(pDC->m_hDC, x, y, image.cx, image.cy, hdcImage, 0, 0, SRCAND);
  ::SelectObject(hdcImage, image.hBitmap);
  ::BitBlt(pDC->m_hDC, x, y, image.cx, image.cy, hdcImage, 0, 0, SRCPAINT);
  ::SelectObject(hdcImage, hOld);
  ::DeleteDC(hdcImage);
  pDC->SetTextColor(crOldText);
  pDC->SetBkColor(crOldBk);
}
