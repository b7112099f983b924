// The address bar's window: creation, layout, background and its commands.
#include "bars/AddressBar.h"

#include <algorithm>

#include "bars/BarUtil.h"
#include "bars/FlatButton.h"
#include "core/Paths.h"
#include "core/SkinBitmaps.h"
#include "core/Settings.h"
#include "core/StringResource.h"
#include "core/SystemUtil.h"
#include "res/resource.h"

namespace {

// Magenta pixels are not drawn: the image list builds its mask from this colour, and the go button
// is given the same one.
constexpr COLORREF kTransparent = RGB(255, 0, 255);
constexpr int kImageWidth = 16;
constexpr int kImageHeight = 15;

}  // namespace

int CAddressBar::s_nDropDownHeight = 100;

BEGIN_MESSAGE_MAP(CAddressBar, CWnd)
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_MOVE()
  ON_WM_DESTROY()
  ON_COMMAND(ID_ADDRESS_GO, &CAddressBar::OnAddressGo)
  ON_COMMAND(ID_ADDRESS_MENU, &CAddressBar::OnAddressMenu)
  ON_CBN_SELCHANGE(kComboID, &CAddressBar::OnComboSelChange)
END_MESSAGE_MAP()

CAddressBar::CAddressBar() = default;

// OnDestroy deletes the button as well and leaves NULL behind, after which this delete does
// nothing.
CAddressBar::~CAddressBar() { delete m_pGoButton; }

// A setting of 200 gives 200 and one of 60 is raised to 100. A setting of 0 gives 930 on a screen
// 1080 high.
int CAddressBar::ComputeDropDownHeight(int nComboHeight, int nScreenHeight) {
  const int nHeight = nComboHeight > 0 ? nComboHeight : nScreenHeight - 150;
  return std::max(nHeight, 100);
}

BOOL CAddressBar::Create(LPCTSTR, LPCTSTR, DWORD, const RECT& rect, CWnd* pParentWnd, UINT nID, CCreateContext*) {
  LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_NOCLOSE);
  if (!CreateEx(0, lpszClass, _T("Tarnwick_AddressBar"), WS_CHILD | WS_VISIBLE, rect, pParentWnd, nID)) return FALSE;
  // The button object is made even with the icon setting off; only CreateGoButton gives it a
  // window. OnDestroy resets the pointer, so a bar created again gets a new button.
  if (m_pGoButton == nullptr) m_pGoButton = new CFlatButton;
  // This must come before CreateCombo, which sizes the combo with it. The value is static, so the
  // latest Create decides it for the later layouts of every bar.
  s_nDropDownHeight = ComputeDropDownHeight(g_pSettings->_ComboHeight, GetSystemMetrics(SM_CYSCREEN));
  if (!CreateCombo()) return FALSE;
  LoadImages();
  m_wndCombo.m_hWndCommand = GetSafeHwnd();
  m_wndCombo.m_nEnterCommand = 0;
  m_wndCombo.m_nCtrlDownCommand = ID_ADDRESS_MENU;
  m_wndCombo.m_bDragEnabled = TRUE;
  m_wndCombo.SetFlat(g_pSettings->_OfficeXPStyle && g_pSettings->_OfficeXPGrip);
  m_wndCombo.m_bIconDblClick = TRUE;
  m_wndCombo.m_bForwardWheel = g_pSettings->_IgnoreWheel != 0;
  SetComboFont();
  if (g_pSettings->_ShowReBarIcon && !CreateGoButton()) return FALSE;
  return TRUE;
}

BOOL CAddressBar::CreateCombo() {
  // The window height of a drop-down combo includes its opened list; the closed height follows
  // from the item height.
  const CRect rcCombo(0, 0, 200, s_nDropDownHeight);
  return m_wndCombo.Create(_T("COMBOBOX"), nullptr,
                           WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_NOINTEGRALHEIGHT,
                           rcCombo, this, kComboID);
}

void CAddressBar::LoadImages() {
  CBitmap bitmap;
  HBITMAP hBitmap = LoadSkinFile(_T("Folder.bmp"), kImageWidth, kImageHeight);
  // An attached bitmap is freed by the local CBitmap, so only a handle that could not be attached
  // is deleted here. In both failing cases the built-in picture is loaded instead.
  if (hBitmap == nullptr || !bitmap.Attach(hBitmap)) {
    if (hBitmap) DeleteObject(hBitmap);
    bitmap.LoadBitmap(IDB_FOLDER);
  }
  if (!m_imageList.GetSafeHandle() && !m_imageList.Create(kImageWidth, kImageHeight, ILC_COLOR8 | ILC_MASK, 0, 1))
    return;
  // Add copies the pixels into the list, so the local bitmap may go when the method returns.
  if (bitmap.GetSafeHandle()) m_imageList.Add(&bitmap, kTransparent);
  m_wndCombo.SetImageList(&m_imageList);
}

void CAddressBar::SetComboFont() {
  CFont& font = m_fontCombo;
  // A font made by an earlier call is used again. If the metrics cannot be read there is no
  // handle, and the combo keeps the font it has.
  if (font.GetSafeHandle() == nullptr) {
    if (g_pSettings->_ComboBoxDefaultGUIFont) {
      font.Attach(GetStockObject(DEFAULT_GUI_FONT));
    } else {
      NONCLIENTMETRICS metrics = {};
      metrics.cbSize = sizeof metrics;
      if (SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        font.CreateFontIndirect(&metrics.lfMenuFont);
    }
  }
  if (font.GetSafeHandle()) m_wndCombo.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), TRUE);
  // Index -1 means the selection field, not the list items. This comes after WM_SETFONT because a
  // new font makes the combo work out its heights again; a field of 13 pixels becomes 16.
  if (m_wndCombo.SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(-1)) < 16)
    m_wndCombo.SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 16);
}

BOOL CAddressBar::CreateGoButton() {
  // The size is provisional: Layout fits the button to the bar's height.
  if (!m_pGoButton->Create(_T("BUTTON"), _T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 18, 18), this, ID_ADDRESS_GO))
    return FALSE;
  // The button owns the bitmaps it is given and frees them with itself.
  if (HBITMAP hGo = LoadSkinFile(_T("Go.bmp"), 16, 16)) {
    m_pGoButton->SetBitmaps(hGo, kTransparent);
  } else {
    m_pGoButton->SetBitmaps(IDB_ADDRESS_GO, kTransparent);
  }
  m_pGoButton->SetTooltipText(LoadStringResource(IDS_ADDRESS_GO_TIP));
  m_pGoButton->DrawTransparent();
  return TRUE;
}

CWnd* CAddressBar::GetEdit() const {
  // The edit is the combo's child window, while the drop-down list is not, so GW_CHILD finds the
  // edit.
  return m_wndCombo.GetSafeHwnd() ? m_wndCombo.GetWindow(GW_CHILD) : nullptr;
}

CString CAddressBar::GetAddressText() const {
  CString strText;
  if (m_wndCombo.GetSafeHwnd()) m_wndCombo.GetWindowText(strText);
  return strText;
}

// A non-NULL pointer is not enough, since the object exists without a window when the icon is
// switched off.
CFlatButton* CAddressBar::GetGoButton() const {
  return m_pGoButton && m_pGoButton->GetSafeHwnd() ? m_pGoButton : nullptr;
}

void CAddressBar::Layout() {
  // WM_SIZE can arrive while CreateEx is still running, before there is a combo.
  if (!m_wndCombo.GetSafeHwnd()) return;
  CRect rcClient;
  GetClientRect(&rcClient);
  CRect rcCombo;
  m_wndCombo.GetWindowRect(&rcCombo);
  const int y = rcClient.top + (rcClient.Height() - rcCombo.Height()) / 2;
  int nWidth = rcClient.Width();
  if (g_pSettings->_ShowReBarIcon) {
    // The button is a square two pixels lower than the bar, with a one-pixel gap to the combo. In
    // a client area of 300 by 24, s is 22, the button starts at 278 and the combo is 277 wide.
    const int s = rcClient.Height() - 2;
    nWidth = rcClient.right - s - 1;
    if (CFlatButton* pButton = GetGoButton()) pButton->MoveWindow(rcClient.right - s, rcClient.top, s, s);
  }
  // The height passed is that of the opened list; y was centred with the closed height that
  // GetWindowRect reports.
  m_wndCombo.MoveWindow(rcClient.left, y, std::max(nWidth, 1), s_nDropDownHeight);
}

void CAddressBar::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  Layout();
  Invalidate();
}

BOOL CAddressBar::OnEraseBkgnd(CDC* pDC) {
  // Transparent on the rebar's band.
  if (GetParent() == nullptr) return CWnd::OnEraseBkgnd(pDC);
  return EraseWithParentBackground(*this, pDC);
}

void CAddressBar::OnMove(int x, int y) {
  CWnd::OnMove(x, y);
  // The background comes from the parent, so a new position needs a different part of it even when
  // the size stays the same.
  Invalidate();
}

void CAddressBar::OnDestroy() {
  // WM_DESTROY reaches the bar before its children are destroyed, so the button's window is ended
  // here, ahead of the object attached to it.
  if (m_pGoButton && m_pGoButton->GetSafeHwnd()) m_pGoButton->DestroyWindow();
  delete m_pGoButton;
  m_pGoButton = nullptr;
  CWnd::OnDestroy();
}

void CAddressBar::OnAddressGo() {
  if (!g_pSettings->_ShowReBarIcon) return;
  if (g_pSettings->ExAddressMenu) {
    CRect rcButton;
    if (CFlatButton* pButton = GetGoButton()) pButton->GetWindowRect(&rcButton);
    // Holding Ctrl reads the menu file again before the menu is shown.
    ShowAddressMenu(IsCtrlDown(), rcButton.left, rcButton.bottom);
    return;
  }
  m_wndCombo.SetFocus();
  if (CWnd* pParent = GetParent()) pParent->SendMessage(WM_COMMAND, IDOK);
}

void CAddressBar::OnAddressMenu() {
  CRect rcCombo;
  m_wndCombo.GetWindowRect(&rcCombo);
  ShowAddressMenu(FALSE, rcCombo.left, rcCombo.bottom);
}

void CAddressBar::OnComboSelChange() {
  if (!g_pSettings->OpenComboSelected) return;
  // Posted, not sent: during CBN_SELCHANGE the edit still holds the old text, and the parent
  // should act after the combo has taken over the picked entry.
  if (CWnd* pParent = GetParent()) pParent->PostMessage(WM_COMMAND, IDOK);
}
