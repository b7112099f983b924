// CBCGMenuBar: a menu's top-level items as toolbar buttons.
#include <bcgmdiframe.h>
#include <bcgmenubar.h>

#include <cctype>

// Turns the top-level entries of a menu into text-only toolbar buttons and opens their popups from
// the keyboard. On creation under a CBCGMDIFrameWnd the bar registers itself and a hook with that
// frame; the hook passes a menu and a default flag on to CreateFromMenu, which rebuilds the
// buttons. TranslateFrameMessage turns Alt plus a letter or digit, and F10, into a button index.
// Buttons are addressed by their own index, not by menu position.
IMPLEMENT_SERIAL(CBCGMenuBar, CBCGToolBar, 1)

LOGFONTA CBCGMenuBar::s_lfMenu{};

namespace {

// Added on both sides of the text in GetButtonExtent: a text 40 pixels wide gives a button 40 + 2
// * 6 = 52 wide.
constexpr int kTextMargin = 6;

void on_menu_changed(CBCGMenuBar* bar, HMENU menu, BOOL bDefault) { bar->CreateFromMenu(menu, bDefault); }

int text_width(const CString& text) {
  // "&" marks the mnemonic and takes no room.
  CString shown = text;
  shown.Remove('&');
  HDC dc = CreateCompatibleDC(nullptr);
  SIZE size{0, 0};
  GetTextExtentPoint32A(dc, shown, shown.GetLength(), &size);
  DeleteDC(dc);
  return size.cx;
}

}  // namespace

CBCGMenuBar::CBCGMenuBar() = default;

// Unregisters only while the frame still points at this bar; a frame that has since taken another
// bar keeps it.
CBCGMenuBar::~CBCGMenuBar() {
  CWnd* parent = m_hWnd ? GetParentFrame() : nullptr;
  if (auto* kit = parent && parent->IsKindOf(RUNTIME_CLASS(CBCGMDIFrameWnd)) ? static_cast<CBCGMDIFrameWnd*>(parent) : nullptr)
    if (kit->GetMenuBar() == this) kit->SetMenuBar(nullptr);
}

BOOL CBCGMenuBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  return CreateEx(pParentWnd, TBSTYLE_FLAT, dwStyle, CRect(1, 1, 1, 1), nID);
}

BOOL CBCGMenuBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID) {
  if (!CBCGToolBar::CreateEx(pParentWnd, dwCtrlStyle, dwStyle, rcBorders, nID)) return FALSE;
  CFrameWnd* frame = GetParentFrame();
  if (auto* kit = frame && frame->IsKindOf(RUNTIME_CLASS(CBCGMDIFrameWnd)) ? static_cast<CBCGMDIFrameWnd*>(frame) : nullptr) {
    CBCGMDIFrameWnd::SetMenuBarHook(&on_menu_changed);
    kit->SetMenuBar(this);
  }
  return TRUE;
}

void CBCGMenuBar::CreateFromMenu(HMENU hMenu, BOOL bDefaultMenu, BOOL bForceUpdate) {
  // Items edited in place leave the handle the same, so such a change shows up only with
  // bForceUpdate.
  if (hMenu == m_hMenu && !bForceUpdate) return;
  m_hMenu = hMenu;
  if (bDefaultMenu) m_hDefaultMenu = hMenu;
  RemoveAllButtons();
  const int n = hMenu ? GetMenuItemCount(hMenu) : 0;
  for (int i = 0; i < n; ++i) {
    char text[256] = "";
    GetMenuStringA(hMenu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    const UINT state = GetMenuState(hMenu, static_cast<UINT>(i), MF_BYPOSITION);
    // The popup test has to come before the separator test. For a popup, GetMenuState puts its
    // item count in the high byte, so a popup of 8 items yields 0x0800, which is MF_SEPARATOR, and
    // would be dropped. The gray and disabled bits lie in the low byte and can be tested for both
    // kinds.
    CBCGToolbarButton* button;
    if (HMENU popup = GetSubMenu(hMenu, i))
      button = new CBCGToolbarMenuButton(0, popup, -1, text);
    else if (state & MF_SEPARATOR)
      continue;
    else
      button = new CBCGToolbarButton(GetMenuItemID(hMenu, i), -1, text);
    button->m_bText = TRUE;
    button->m_bImage = FALSE;
    if (state & (MF_GRAYED | MF_DISABLED)) button->m_nStyle |= TBBS_DISABLED;
    InsertButton(button);
  }
  AdjustLayout();
  if (CFrameWnd* frame = m_hWnd ? GetParentFrame() : nullptr) frame->RecalcLayout();
}

// iItem counts buttons. Separators get none, so with File, a separator and Help, Help is button 1
// although it is menu position 2.
HMENU CBCGMenuBar::GetMenuItemPopup(int iItem) const {
  const CBCGToolbarButton* b = GetButton(iItem);
  return b ? b->GetPopupMenu() : nullptr;
}

// The first button whose mnemonic matches wins, disregarding case: "E&xit" answers to x and X. The
// casts to unsigned char keep toupper defined for characters above 127.
BOOL CBCGMenuBar::OpenMnemonic(char chKey) {
  for (int i = 0; i < GetCount(); ++i) {
    const CString& text = GetButton(i)->m_strText;
    const int amp = text.Find('&');
    if (amp < 0 || amp + 1 >= text.GetLength()) continue;
    if (std::toupper(static_cast<unsigned char>(text[amp + 1])) != std::toupper(static_cast<unsigned char>(chKey))) continue;
    if (GetButton(i)->GetPopupMenu()) return OnDropDown(i);
    OnButtonClick(i);
    return TRUE;
  }
  return FALSE;
}

BOOL CBCGMenuBar::TranslateFrameMessage(const MSG* pMsg) {
  if (!pMsg || !m_hWnd || !IsWindowVisible() || GetCount() == 0) return FALSE;
  // The bound of 0x100 keeps the argument within the range isalnum is defined for.
  if (pMsg->message == WM_SYSCHAR && pMsg->wParam < 0x100 && std::isalnum(static_cast<int>(pMsg->wParam)))
    return OpenMnemonic(static_cast<char>(pMsg->wParam));
  // Shift+F10 is left alone, since the platform uses it to ask for a context menu. Plain F10 tries
  // the first enabled button only; if that has no popup, the message goes on unhandled.
  if (pMsg->message == WM_SYSKEYDOWN && pMsg->wParam == VK_F10 && !(GetKeyState(VK_SHIFT) & 0x8000)) {
    for (int i = 0; i < GetCount(); ++i)
      if (!GetButton(i)->IsDisabled()) return GetButton(i)->GetPopupMenu() ? OnDropDown(i) : FALSE;
  }
  return FALSE;
}

void CBCGMenuBar::SetMenuFont(LPLOGFONTA lpLogFont, BOOL) {
  if (lpLogFont) s_lfMenu = *lpLogFont;
}

CSize CBCGMenuBar::GetButtonExtent(const CBCGToolbarButton& button, BOOL bHorz) const {
  if (button.IsSeparator()) return CBCGToolBar::GetButtonExtent(button, bHorz);
  return CSize(text_width(button.m_strText) + 2 * kTextMargin, GetMenuButtonSize().cy);
}
