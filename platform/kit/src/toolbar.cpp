// CBCGToolBar: buttons, their layout, clicks and the idle update.
#include <bcgpopupmenu.h>
#include <bcgregistry.h>
#include <bcgtoolbar.h>

#include <algorithm>
#include <cstring>

#include "kit/internal/describe_bars.h"

// Holds the buttons of a toolbar, places them in one row or column and turns clicks into
// WM_COMMAND messages for the owner. LoadToolBar reads the command IDs from a resource, and
// ResetAll builds the buttons from them; LoadState rebuilds them in a saved order. Insertions and
// removals change just the list, so AdjustLayout must follow before HitTest and DoPaint see
// correct rectangles. Button sizes and image sets are static and shared by all toolbars, while
// each bar remembers where its own images start. The bar owns its buttons and deletes them.
IMPLEMENT_SERIAL(CBCGToolBar, CControlBar, 1)

BEGIN_MESSAGE_MAP(CBCGToolBar, CControlBar)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONUP()
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_CREATE()
END_MESSAGE_MAP()

const UINT BCGM_RESETTOOLBAR = RegisterWindowMessageA("BCGTOOLBAR_RESETTOOLBAR");
// Registered messages get their number from the string at run time, so sender and receiver agree
// as long as they register the same text.
const UINT BCGM_TOOLBARMENU = RegisterWindowMessageA("BCGTOOLBAR_POPUPMENU");

CBCGToolBarImages CBCGToolBar::s_Images;
CBCGToolBarImages CBCGToolBar::s_ColdImages;
CBCGToolBarImages CBCGToolBar::s_DisabledImages;
CBCGToolBarImages* CBCGToolBar::s_pUserImages = nullptr;
CSize CBCGToolBar::s_sizeButton(23, 22);
CSize CBCGToolBar::s_sizeImage(16, 15);
CSize CBCGToolBar::s_sizeMenuButton(22, 21);
CSize CBCGToolBar::s_sizeMenuImage(16, 15);
BOOL CBCGToolBar::s_bAltCustomization = FALSE;
BOOL CBCGToolBar::s_bCustomizeMode = FALSE;

namespace {

std::vector<CBCGToolBar*>& all_toolbars() {
  // The vector is created on first use and not deleted, so toolbars that are static objects can
  // register and unregister whatever the order of construction and destruction.
  static auto* bars = new std::vector<CBCGToolBar*>;
  return *bars;
}

// Sets a button's enabled and checked state during the idle update.
class CToolCmdUI : public CCmdUI {
 public:
  explicit CToolCmdUI(CBCGToolbarButton* button) : m_button(button) {}
  void Enable(BOOL bOn) override {
    // DoUpdate reads this flag to see that a handler spoke for the button; without it the button
    // could be disabled for want of a handler.
    m_bEnableChanged = TRUE;
    if (bOn)
      m_button->m_nStyle &= ~static_cast<UINT>(TBBS_DISABLED);
    else
      m_button->m_nStyle |= TBBS_DISABLED;
  }
  void SetCheck(int nCheck) override {
    // Both bits are cleared first because checked and indeterminate exclude each other. A value of
    // 1 sets the first, 2 sets the second, and 0 leaves both off.
    m_button->m_nStyle &= ~static_cast<UINT>(TBBS_CHECKED | TBBS_INDETERMINATE);
    if (nCheck == 1) m_button->m_nStyle |= TBBS_CHECKED;
    if (nCheck == 2) m_button->m_nStyle |= TBBS_INDETERMINATE;
  }
  void SetRadio(BOOL bOn) override { SetCheck(bOn ? 1 : 0); }
  // Handlers that set menu text are ignored, so a shared command handler cannot change the
  // button's label.
  void SetText(LPCTSTR) override {}

 private:
  CBCGToolbarButton* m_button;
};

CBCGToolbarButton* clone(const CBCGToolbarButton& button) {
  // Creating through the runtime class keeps the derived type, so a menu button is copied as a
  // menu button together with its menu. The caller owns the copy.
  auto* copy = static_cast<CBCGToolbarButton*>(button.GetRuntimeClass()->CreateObject());
  // CreateObject gives null for a class that cannot be created dynamically; a plain button then
  // takes its place.
  if (!copy) copy = new CBCGToolbarButton;
  copy->CopyFrom(button);
  return copy;
}

}  // namespace

// The bar is listed from construction on, so GetAllToolbars can return bars that have no window
// yet.
CBCGToolBar::CBCGToolBar() { all_toolbars().push_back(this); }

CBCGToolBar::~CBCGToolBar() {
  auto& bars = all_toolbars();
  bars.erase(std::remove(bars.begin(), bars.end(), this), bars.end());
  RemoveAllButtons();
}

const std::vector<CBCGToolBar*>& CBCGToolBar::GetAllToolbars() { return all_toolbars(); }

BOOL CBCGToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  return CreateEx(pParentWnd, TBSTYLE_FLAT, dwStyle, CRect(1, 1, 1, 1), nID);
}

BOOL CBCGToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID) {
  m_dwCtrlStyle = dwCtrlStyle;
  // Borders and bar style are set before the window exists, so a layout triggered during creation
  // already uses them.
  SetBorders(rcBorders);
  SetBarStyle(dwStyle & CBRS_ALL);
  tw::kit::register_bar_describers();
  return CWnd::Create(nullptr, nullptr, BarWindowStyle(dwStyle), CRect(0, 0, 0, 0), pParentWnd, nID);
}

BOOL CBCGToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage) {
  // The check comes before any change, so a refused call leaves the shared sizes as they were.
  if (sizeButton.cx < sizeImage.cx || sizeButton.cy < sizeImage.cy) return FALSE;
  s_sizeButton = sizeButton;
  s_sizeImage = sizeImage;
  // The image sets have to cut their bitmaps at the same size that the buttons are laid out for.
  s_Images.SetImageSize(sizeImage);
  s_ColdImages.SetImageSize(sizeImage);
  s_DisabledImages.SetImageSize(sizeImage);
  return TRUE;
}

void CBCGToolBar::SetMenuSizes(SIZE sizeButton, SIZE sizeImage) {
  s_sizeMenuButton = sizeButton;
  s_sizeMenuImage = sizeImage;
}

BOOL CBCGToolBar::SetUserImages(CBCGToolBarImages* pUserImages) {
  // Null is accepted and removes the user images; an invalid set is refused and the former one
  // stays.
  if (pUserImages && !pUserImages->IsValid()) return FALSE;
  s_pUserImages = pUserImages;
  return TRUE;
}

void CBCGToolBar::EnableCustomizeButton(BOOL bEnable, UINT uiCustomizeCmd, const CString& strCustomizeText) {
  m_bCustomizeButton = bEnable;
  m_uiCustomizeCmd = uiCustomizeCmd;
  m_strCustomizeText = strCustomizeText;
}

BOOL CBCGToolBar::LoadBitmap(UINT uiResID, UINT uiColdResID, UINT, BOOL bLocked, UINT uiDisabledResID, UINT) {
  m_bLocked = bLocked;
  // Each named set must load; the main set decides the offset.
  if (!s_Images.Load(uiResID, nullptr, TRUE)) return FALSE;
  if (uiColdResID && !s_ColdImages.Load(uiColdResID, nullptr, TRUE)) return FALSE;
  if (uiDisabledResID && !s_DisabledImages.Load(uiDisabledResID, nullptr, TRUE)) return FALSE;
  m_iImagesOffset = s_Images.GetResourceOffset(uiResID);
  m_iColdImagesOffset = uiColdResID ? s_ColdImages.GetResourceOffset(uiColdResID) : -1;
  m_iDisabledImagesOffset = uiDisabledResID ? s_DisabledImages.GetResourceOffset(uiDisabledResID) : -1;
  return TRUE;
}

BOOL CBCGToolBar::LoadToolBar(UINT uiResID, UINT uiColdResID, UINT uiMenuResID, BOOL bLocked, UINT uiDisabledResID,
                              UINT uiMenuDisabledResID, UINT) {
  HRSRC res = FindResourceA(nullptr, MAKEINTRESOURCEA(uiResID), RT_TOOLBAR);
  const auto* data = res ? static_cast<const BYTE*>(LockResource(LoadResource(nullptr, res))) : nullptr;
  const DWORD size = res ? SizeofResource(nullptr, res) : 0;
  // Puts each 16-bit value together from two bytes, low byte first, so the resource data needs no
  // alignment. The bytes 0x10 and 0x00 give 16.
  auto word = [data](DWORD i) { return static_cast<WORD>(data[i * 2] | (data[i * 2 + 1] << 8)); };
  // The header is four words: version, image width, image height and item count, followed by one
  // ID per item. The order of the tests matters, because word() may read the header after data and
  // size have passed. Five items need at least 8 + 10 = 18 bytes.
  if (!data || size < 8 || word(0) != 1 || size < 8u + 2u * word(3)) return FALSE;
  const CSize image(word(1), word(2));
  std::vector<UINT> ids;
  for (DWORD i = 0; i < word(3); ++i) ids.push_back(word(4 + i));
  // Images are cut at the resource's size; a failed load keeps the old sizes.
  const CSize oldButton = s_sizeButton, oldImage = s_sizeImage;
  // The sizes must be set before the bitmaps load. Buttons get 6 pixels more than the image each
  // way, so 16 by 15 images make 22 by 21 buttons.
  SetSizes(CSize(image.cx + 6, image.cy + 6), image);
  if (!LoadBitmap(uiResID, uiColdResID, uiMenuResID, bLocked, uiDisabledResID, uiMenuDisabledResID)) {
    SetSizes(oldButton, oldImage);
    return FALSE;
  }
  m_uiResID = uiResID;
  // The IDs are stored after the images have loaded, so a failed load keeps the bar's present
  // buttons and reset list.
  m_ResetIDs = std::move(ids);
  ResetAll();
  return TRUE;
}

void CBCGToolBar::ResetAll() {
  RemoveAllButtons();
  // An ID of 0 is a separator and uses up no image. With offset 10 and IDs 100, 0, 101 the buttons
  // get images 10 and 11. LoadState counts by the same rule.
  int image = m_iImagesOffset;
  for (UINT id : m_ResetIDs) {
    if (id == 0)
      InsertSeparator();
    else
      InsertButton(new CBCGToolbarButton(id, image++, nullptr, FALSE, m_bLocked));
  }
  if (CFrameWnd* frame = GetParentFrame(); frame && m_uiResID)
    frame->SendMessage(BCGM_RESETTOOLBAR, m_uiResID, 0);
  AdjustLayout();
}

int CBCGToolBar::DisabledImageOf(int iImage) const {
  if (m_iDisabledImagesOffset < 0 || iImage < m_iImagesOffset) return -1;
  const int disabled = iImage - m_iImagesOffset + m_iDisabledImagesOffset;
  return disabled < s_DisabledImages.GetCount() ? disabled : -1;
}

CBCGToolbarButton* CBCGToolBar::GetButton(int iIndex) const {
  // Gives null for -1 too, so the result of HitTest or m_iPressed can be passed in unchecked.
  return iIndex >= 0 && iIndex < GetCount() ? m_Buttons[static_cast<std::size_t>(iIndex)] : nullptr;
}

int CBCGToolBar::CommandToIndex(UINT nIDFind, int iIndexFirst) const {
  // A negative start counts as 0. To find further buttons with the same command, pass the last
  // result plus 1.
  for (int i = std::max(iIndexFirst, 0); i < GetCount(); ++i)
    if (!m_Buttons[static_cast<std::size_t>(i)]->IsSeparator() && m_Buttons[static_cast<std::size_t>(i)]->m_nID == nIDFind)
      return i;
  return -1;
}

UINT CBCGToolBar::GetItemID(int nIndex) const {
  const CBCGToolbarButton* b = GetButton(nIndex);
  return b ? b->m_nID : 0;
}

void CBCGToolBar::GetItemRect(int nIndex, LPRECT lpRect) const {
  const CBCGToolbarButton* b = GetButton(nIndex);
  *lpRect = b ? static_cast<RECT>(b->Rect()) : RECT{0, 0, 0, 0};
}

int CBCGToolBar::HitTest(CPoint point) const {
  for (int i = 0; i < GetCount(); ++i) {
    const CBCGToolbarButton* b = m_Buttons[static_cast<std::size_t>(i)];
    // Separators are not hit, but disabled buttons are; callers have to test for them.
    if (!b->IsSeparator() && b->Rect().PtInRect(point)) return i;
  }
  return -1;
}

int CBCGToolBar::InsertButton(CBCGToolbarButton* pButton, int iInsertAt) {
  if (!pButton) return -1;
  // An index out of range, such as -1, appends. The bar takes ownership of the button and gives it
  // no rectangle until the next layout.
  if (iInsertAt < 0 || iInsertAt > GetCount()) iInsertAt = GetCount();
  m_Buttons.insert(m_Buttons.begin() + iInsertAt, pButton);
  return iInsertAt;
}

int CBCGToolBar::InsertSeparator(int iInsertAt) {
  auto* sep = new CBCGToolbarButton;
  sep->m_nStyle = TBBS_SEPARATOR;
  return InsertButton(sep, iInsertAt);
}

BOOL CBCGToolBar::RemoveButton(int iIndex) {
  CBCGToolbarButton* b = GetButton(iIndex);
  if (!b) return FALSE;
  m_Buttons.erase(m_Buttons.begin() + iIndex);
  delete b;
  if (m_iPressed == iIndex) m_iPressed = -1;
  return TRUE;
}

void CBCGToolBar::RemoveAllButtons() {
  for (CBCGToolbarButton* b : m_Buttons) delete b;
  m_Buttons.clear();
  m_iPressed = -1;
}

int CBCGToolBar::ReplaceButton(UINT uiCmd, const CBCGToolbarButton& button) {
  int replaced = 0;
  for (auto& b : m_Buttons) {
    if (b->IsSeparator() || b->m_nID != uiCmd) continue;
    // Each match gets its own copy, so the caller keeps its button. The copy carries the command
    // ID of that button, which may differ from uiCmd.
    CBCGToolbarButton* copy = clone(button);
    // CopyFrom leaves the rectangle out, so the old one is passed on and the button can be hit and
    // painted before the next layout.
    copy->SetRect(b->Rect());
    delete b;
    b = copy;
    ++replaced;
  }
  return replaced;
}

void CBCGToolBar::SetButtonStyle(int nIndex, UINT nStyle) {
  // The whole style is replaced, including the disabled, checked and pressed bits.
  if (CBCGToolbarButton* b = GetButton(nIndex)) b->m_nStyle = nStyle;
}

UINT CBCGToolBar::GetButtonStyle(int nIndex) const {
  const CBCGToolbarButton* b = GetButton(nIndex);
  return b ? b->m_nStyle : 0;
}

CString CBCGToolBar::GetButtonTip(int nIndex) const {
  const CBCGToolbarButton* b = GetButton(nIndex);
  if (!b || b->IsSeparator() || !b->m_nID) return CString();
  char text[512] = "";
  LoadStringA(nullptr, b->m_nID, text, sizeof text);
  // Command strings hold the status bar prompt and the tip, split by a newline: "Open a
  // file\nOpen" gives "Open". Without a newline the button's own text is used.
  const char* tip = std::strchr(text, '\n');
  if (tip) return CString(tip + 1);
  return b->m_strText;
}

// --- Layout -------------------------------------------------------------------

namespace {

// The width a text takes as a button draws it ("&" marks as menus show them).
int label_width(HWND bar, const CString& text) {
  HDC dc = ::GetDC(bar);
  if (!dc) return 0;
  HGDIOBJ old = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
  RECT r{0, 0, 0, 0};
  ::DrawTextA(dc, text, -1, &r, DT_CALCRECT | DT_SINGLELINE);
  ::SelectObject(dc, old);
  ::ReleaseDC(bar, dc);
  return r.right - r.left;
}

bool shows_image(const CBCGToolbarButton& b, CSize image) { return b.m_bImage && b.GetImage() >= 0 && image.cx > 0; }
bool is_text_button(const CBCGToolbarButton& b) { return b.m_bText && !b.m_strText.IsEmpty(); }

}  // namespace

BOOL CBCGToolBar::SetLockedSizes(SIZE sizeButton, SIZE sizeImage) {
  if (sizeButton.cx < sizeImage.cx || sizeButton.cy < sizeImage.cy) return FALSE;
  m_bLockedSizes = TRUE;
  m_sizeButtonLocked = sizeButton;
  m_sizeImageLocked = sizeImage;
  return TRUE;
}

CSize CBCGToolBar::GetButtonExtent(const CBCGToolbarButton& button, BOOL bHorz) const {
  const CSize button_size = GetLockedButtonSize();
  if (button.IsSeparator()) return bHorz ? CSize(kSeparatorWidth, button_size.cy) : CSize(button_size.cx, kSeparatorWidth);
  CSize size = button_size;
  if (is_text_button(button)) {
    const CSize image = GetLockedImageSize();
    size.cx = 6 + (shows_image(button, image) ? image.cx + 4 : 0) + label_width(m_hWnd, button.m_strText);
  }
  if (button.IsDropDown() && button.m_nID != 0) size.cx += CBCGToolbarMenuButton::kArrowWidth;
  return size;
}

CSize CBCGToolBar::CalcLayout(DWORD dwMode, int) {
  const BOOL horz = (dwMode & LM_HORZ) != 0;
  CRect inside(0, 0, 0, 0);
  CalcInsideRect(inside, horz);
  CPoint at(-inside.left, -inside.top);
  CSize extent(0, 0);
  for (CBCGToolbarButton* b : m_Buttons) {
    const CSize size = GetButtonExtent(*b, horz);
    if (dwMode & LM_COMMIT) b->SetRect(CRect(at, size));
    if (horz) {
      at.x += size.cx;
      extent.cx += size.cx;
      extent.cy = std::max(extent.cy, size.cy);
    } else {
      at.y += size.cy;
      extent.cy += size.cy;
      extent.cx = std::max(extent.cx, size.cx);
    }
  }
  if (m_Buttons.empty()) extent = horz ? CSize(0, GetLockedButtonSize().cy) : CSize(GetLockedButtonSize().cx, 0);
  return CSize(extent.cx - inside.Width(), extent.cy - inside.Height());
}

CSize CBCGToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  CSize size = CalcLayout((bHorz ? LM_HORZ : 0) | LM_COMMIT);
  if (bStretch) (bHorz ? size.cx : size.cy) = AFX_BAR_STRETCH;
  return size;
}

// The length has no effect on the layout: the buttons stay in one row or column, as LM_HORZ
// decides.
CSize CBCGToolBar::CalcDynamicLayout(int nLength, DWORD dwMode) { return CalcLayout(dwMode | LM_COMMIT, nLength); }

void CBCGToolBar::AdjustLayout() {
  CalcLayout((IsHorizontal() || !(m_dwStyle & CBRS_ALIGN_ANY) ? LM_HORZ : 0) | LM_COMMIT);
  if (m_hWnd) Invalidate();
  UpdateTools();
}

int CBCGToolBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CControlBar::OnCreate(lpCreateStruct) == -1) return -1;
  if (m_wndToolTip.Create(this, TTS_ALWAYSTIP)) m_wndToolTip.Activate(TRUE);
  return 0;
}

void CBCGToolBar::UpdateTools() {
  if (!m_wndToolTip.GetSafeHwnd()) return;
  for (UINT id : m_ToolIds) m_wndToolTip.DelTool(this, id);
  m_ToolIds.clear();
  for (const CBCGToolbarButton* b : m_Buttons) {
    if (b->IsSeparator() || !b->m_nID) continue;
    const CRect r = b->Rect();
    if (m_wndToolTip.AddTool(this, LPSTR_TEXTCALLBACK, &r, b->m_nID)) m_ToolIds.push_back(b->m_nID);
  }
}

BOOL CBCGToolBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (!hdr || hdr->code != TTN_GETDISPINFOA || hdr->hwndFrom != m_wndToolTip.GetSafeHwnd())
    return CControlBar::OnNotify(wParam, lParam, pResult);
  auto* info = reinterpret_cast<NMTTDISPINFOA*>(lParam);
  // The owner (the frame) answers first; the button's own tip otherwise.
  if (CWnd* owner = GetOwner())
    owner->SendMessage(WM_NOTIFY, hdr->idFrom, lParam);
  const bool answered = (info->lpszText && info->lpszText != LPSTR_TEXTCALLBACKA && info->lpszText[0]) || info->szText[0];
  if (!answered) {
    const int index = CommandToIndex(static_cast<UINT>(hdr->idFrom));
    lstrcpynA(info->szText, GetButtonTip(index), sizeof info->szText);
    info->lpszText = info->szText;
  }
  *pResult = 0;
  return TRUE;
}

void CBCGToolBar::OnSize(UINT, int, int) { AdjustLayout(); }

void CBCGToolBar::OnDestroy() {
  m_iPressed = -1;
  CControlBar::OnDestroy();
}

// --- Update and input -----------------------------------------------------------

void CBCGToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  for (std::size_t i = 0; i < m_Buttons.size(); ++i) {
    CBCGToolbarButton* b = m_Buttons[i];
    // Separators and popup-only buttons have no command to ask about, so their state is left
    // alone.
    if (b->IsSeparator() || b->m_nID == 0) continue;
    CToolCmdUI ui(b);
    ui.m_nID = b->m_nID;
    ui.m_nIndex = static_cast<UINT>(i);
    ui.m_nIndexMax = static_cast<UINT>(m_Buttons.size());
    ui.DoUpdate(pTarget, bDisableIfNoHndler);
  }
}

void CBCGToolBar::OnLButtonDown(UINT, CPoint point) {
  m_iPressed = HitTest(point);
  CBCGToolbarButton* b = GetButton(m_iPressed);
  // Clearing the index makes the matching button release do nothing.
  if (!b || b->IsDisabled()) {
    m_iPressed = -1;
    return;
  }
  // A drop-down opens on the press: on its arrow, or anywhere without a command.
  const bool arrow = b->IsDropDown() && (b->m_nID == 0 || point.x >= b->Rect().right - CBCGToolbarMenuButton::kArrowWidth);
  if (arrow) {
    m_iPressed = -1;
    // The hit test is repeated because m_iPressed has just been cleared; a drop-down keeps no
    // pressed state and takes no capture.
    OnDropDown(HitTest(point));
    return;
  }
  b->m_nStyle |= TBBS_PRESSED;
  // With the capture, the release arrives here even outside the window, so the pressed state can
  // be taken back.
  SetCapture();
}

void CBCGToolBar::OnLButtonUp(UINT, CPoint point) {
  // The index is saved and cleared first, so the member is already reset when the capture is
  // released.
  const int pressed = m_iPressed;
  m_iPressed = -1;
  if (GetCapture() == this) ReleaseCapture();
  CBCGToolbarButton* b = GetButton(pressed);
  if (!b) return;
  b->m_nStyle &= ~static_cast<UINT>(TBBS_PRESSED);
  // Releasing the mouse elsewhere cancels the click, as does a button that became disabled while
  // it was held down.
  if (HitTest(point) == pressed && !b->IsDisabled()) OnButtonClick(pressed);
}

void CBCGToolBar::OnButtonClick(int iButton) {
  const CBCGToolbarButton* b = GetButton(iButton);
  if (!b || !b->m_nID) return;
  // The command is posted, not sent, so its handler runs after the mouse message is done and may
  // rebuild the bar.
  if (CWnd* owner = GetOwner()) owner->PostMessage(WM_COMMAND, MAKEWPARAM(b->m_nID, 0), reinterpret_cast<LPARAM>(m_hWnd));
}

void CBCGToolBar::OnRButtonUp(UINT, CPoint point) {
  ClientToScreen(&point);
  // Screen coordinates are packed into 16 bits each; the receiver must unpack them as signed,
  // since they can be negative on a second monitor.
  if (CFrameWnd* frame = GetParentFrame()) frame->SendMessage(BCGM_TOOLBARMENU, reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(point.x, point.y));
}

BOOL CBCGToolBar::OnDropDown(int iButton) {
  const CBCGToolbarButton* b = GetButton(iButton);
  if (!b || !b->GetPopupMenu()) return FALSE;
  // The menu opens at the button's lower left corner, given in screen coordinates.
  CPoint at(b->Rect().left, b->Rect().bottom);
  ClientToScreen(&at);
  auto* popup = new CBCGPopupMenu;
  return popup->Create(this, at.x, at.y, b->GetPopupMenu());
}

// --- Painting -----------------------------------------------------------------

void CBCGToolBar::OnPaint() {
  CPaintDC dc(this);
  DoPaint(&dc);
}

void CBCGToolBar::DoPaint(CDC* pDC) {
  CRect client(0, 0, 0, 0);
  if (m_hWnd) GetClientRect(&client);
  pDC->FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
  for (const CBCGToolbarButton* b : m_Buttons) {
    CRect r = b->Rect();
    if (b->IsSeparator()) {
      CRect groove(r.CenterPoint().x - 1, r.top + 2, r.CenterPoint().x + 1, r.bottom - 2);
      pDC->DrawEdge(&groove, EDGE_ETCHED, BF_LEFT);
      continue;
    }
    if (b->m_nStyle & (TBBS_PRESSED | TBBS_CHECKED)) pDC->DrawEdge(&r, BDR_SUNKENOUTER, BF_RECT);
    CRect body = r;
    if (b->IsDropDown() && b->m_nID != 0) {
      body.right -= CBCGToolbarMenuButton::kArrowWidth;
      // A small arrow pointing down in the middle of the arrow part.
      const int cx = body.right + CBCGToolbarMenuButton::kArrowWidth / 2, cy = r.CenterPoint().y;
      for (int i = 0; i < 3; ++i)
        pDC->FillSolidRect(cx - 2 + i, cy - 1 + i, 5 - 2 * i, 1, GetSysColor(b->IsDisabled() ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    }
    const bool text_button = is_text_button(*b);
    if (b->m_bImage && b->GetImage() >= 0 && !(text_button && GetLockedImageSize().cx <= 0)) {
      const CBCGToolBarImages* images = b->m_bUserButton ? s_pUserImages : &s_Images;
      int image = b->GetImage();
      BOOL grey = FALSE;
      const int disabled = b->IsDisabled() && !b->m_bUserButton ? DisabledImageOf(image) : -1;
      if (disabled >= 0) {
        images = &s_DisabledImages;
        image = disabled;
      } else {
        grey = b->IsDisabled();
      }
      if (images) {
        const CSize size = images->GetImageSize();
        const int x = text_button ? body.left + 3 : body.left + (body.Width() - size.cx) / 2;
        images->Draw(*pDC, x, body.top + (body.Height() - size.cy) / 2, image, FALSE, grey);
      }
    }
    if (text_button) {
      pDC->SetBkMode(TRANSPARENT);
      pDC->SetTextColor(GetSysColor(b->IsDisabled() ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
      const CSize image = GetLockedImageSize();
      CRect text = body;
      text.left += 3 + (shows_image(*b, image) ? image.cx + 4 : 0);
      HGDIOBJ old = ::SelectObject(pDC->GetSafeHdc(), ::GetStockObject(DEFAULT_GUI_FONT));
      pDC->DrawText(b->m_strText, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
      ::SelectObject(pDC->GetSafeHdc(), old);
    }
  }
}

// --- State ------------------------------------------------------------------------

BOOL CBCGToolBar::SaveState(LPCTSTR lpszProfileName, int, UINT uiID) {
  CBCGRegistrySP sp;
  CBCGRegistry& store = sp.CreateKitStore(FALSE, FALSE);
  CString key = GetKitSettingsRoot(nullptr, lpszProfileName);
  CString section;
  // Each bar has its own section, named by the given ID or, for -1, by its control ID; a bar with
  // ID 5 ends in "BCGToolBar-5".
  section.Format("%sBCGToolBar-%u", static_cast<LPCTSTR>(key), uiID == static_cast<UINT>(-1) ? GetDlgCtrlID() : uiID);
  if (!store.CreateKey(section)) return FALSE;
  CDWordArray ids;
  // Just the order of the commands is saved, with 0xFFFFFFFF for a separator. Images, texts and
  // menus have to come from the present buttons or the resource on loading.
  for (const CBCGToolbarButton* b : m_Buttons) ids.Add(b->IsSeparator() ? 0xFFFFFFFFu : b->m_nID);
  return store.Write("Buttons", ids);
}

BOOL CBCGToolBar::LoadState(LPCTSTR lpszProfileName, int, UINT uiID) {
  CBCGRegistrySP sp;
  CBCGRegistry& store = sp.CreateKitStore(FALSE, TRUE);
  CString key = GetKitSettingsRoot(nullptr, lpszProfileName);
  CString section;
  section.Format("%sBCGToolBar-%u", static_cast<LPCTSTR>(key), uiID == static_cast<UINT>(-1) ? GetDlgCtrlID() : uiID);
  CDWordArray ids;
  // With nothing saved the bar keeps its present buttons.
  if (!store.Open(section) || !store.Read("Buttons", ids)) return FALSE;
  // Buttons come back with the image they had in the resource; ids the
  // resource no longer has are dropped.
  std::vector<CBCGToolbarButton*> buttons;
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
    const DWORD id = ids[i];
    if (id == 0xFFFFFFFFu) {
      auto* sep = new CBCGToolbarButton;
      sep->m_nStyle = TBBS_SEPARATOR;
      buttons.push_back(sep);
      continue;
    }
    // Counts images as ResetAll does, skipping separators. With offset 10 and IDs 100, 0, 101,
    // looking for 101 ends at image 11.
    int image = m_iImagesOffset;
    bool known = false;
    for (UINT rid : m_ResetIDs) {
      if (rid == id) {
        known = true;
        break;
      }
      if (rid) ++image;
    }
    // A present button is preferred to the resource, because its copy keeps what the resource
    // lacks, such as a menu or a text.
    const int existing = CommandToIndex(id);
    if (existing >= 0)
      buttons.push_back(clone(*m_Buttons[static_cast<std::size_t>(existing)]));
    else if (known)
      buttons.push_back(new CBCGToolbarButton(id, image, nullptr, FALSE, m_bLocked));
  }
  // The old buttons go after the new list is complete, since the clones are taken from them.
  RemoveAllButtons();
  m_Buttons = std::move(buttons);
  AdjustLayout();
  return TRUE;
}
