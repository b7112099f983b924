// The search bar's window: creation, layout, background, its buttons and
// the engine icon that follows the typed shortcut.
#include "bars/SearchBar.h"

#include <algorithm>

#include "bars/AddressBar.h"
#include "bars/BarUtil.h"
#include "bars/FlatButton.h"
#include "browser/SearchEngine.h"
#include "core/Paths.h"
#include "core/SkinBitmaps.h"
#include "core/Settings.h"
#include "core/StringResource.h"
#include "res/resource.h"

namespace {

constexpr COLORREF kTransparent = RGB(255, 0, 255);
constexpr int kEngineImageSize = 16;
constexpr int kUnknownShortcutImage = 1;

bool IsAsciiLetter(TCHAR ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }

}  // namespace

BEGIN_MESSAGE_MAP(CSearchBar, CWnd)
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_MOVE()
  ON_WM_DESTROY()
  ON_COMMAND(ID_SEARCH_HIGHLIGHT, &CSearchBar::OnHighlight)
  ON_COMMAND(ID_SEARCH_FIND_PAGE, &CSearchBar::OnFindPage)
  ON_COMMAND(ID_SEARCH_WEB, &CSearchBar::OnSearchWeb)
  ON_CBN_SELCHANGE(kEngineComboID, &CSearchBar::OnEngineSelChange)
  ON_CBN_SELCHANGE(kKeywordComboID, &CSearchBar::OnKeywordSelChange)
  ON_CONTROL(CBN_EDITUPDATE, kKeywordComboID, &CSearchBar::OnKeywordEditUpdate)
END_MESSAGE_MAP()

CSearchBar::CSearchBar() = default;

CSearchBar::~CSearchBar() {
  delete m_pHighlight;
  delete m_pFindPage;
  delete m_pSearchWeb;
}

int CSearchBar::EngineWidth(int nSetting) { return std::clamp(nSetting, 0, 1000); }

BOOL CSearchBar::Create(LPCTSTR, LPCTSTR, DWORD, const RECT& rect, CWnd* pParentWnd, UINT nID, CCreateContext*) {
  LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_NOCLOSE);
  if (!CreateEx(0, lpszClass, _T("Tarnwick_SearchBar"), WS_CHILD | WS_VISIBLE, rect, pParentWnd, nID)) return FALSE;
  if (!m_pHighlight) m_pHighlight = new CFlatButton;
  if (!m_pFindPage) m_pFindPage = new CFlatButton;
  if (!m_pSearchWeb) m_pSearchWeb = new CFlatButton;
  const int nDropDown = CAddressBar::ComputeDropDownHeight(g_pSettings->_ComboHeight, GetSystemMetrics(SM_CYSCREEN));
  m_nEngineWidth = EngineWidth(g_pSettings->_SearchEngineWidth);
  if (!m_wndKeyword.Create(_T("COMBOBOX"), nullptr,
                           WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_NOINTEGRALHEIGHT,
                           CRect(0, 0, 200, nDropDown), this, kKeywordComboID))
    return FALSE;
  const DWORD dwEngineStyle = WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_AUTOHSCROLL | CBS_NOINTEGRALHEIGHT |
                              (m_nEngineWidth > 0 ? WS_VISIBLE : 0);
  if (!m_wndEngine.Create(_T("COMBOBOX"), nullptr, dwEngineStyle, CRect(0, 0, m_nEngineWidth, nDropDown), this,
                          kEngineComboID))
    return FALSE;
  LoadEngineImages();
  if (g_pSettings->ShowSearchEngineIcon && m_imageList.GetSafeHandle()) {
    m_wndKeyword.SetImageList(&m_imageList);
    m_wndKeyword.SetImage(0);
  }
  SetComboFonts();
  const BOOL bFlat = g_pSettings->_OfficeXPStyle && g_pSettings->_OfficeXPGrip;
  m_wndKeyword.SetFlat(bFlat);
  m_wndEngine.SetFlat(bFlat);
  // Enter in the engine list searches the web; the keyword edit's Enter is
  // the frame's.
  m_wndEngine.m_hWndCommand = GetSafeHwnd();
  m_wndEngine.m_nEnterCommand = ID_SEARCH_WEB;
  m_wndKeyword.m_bForwardWheel = g_pSettings->_IgnoreWheel != 0;
  if (g_pSettings->_ShowReBarIcon && !CreateButtons()) return FALSE;
  return TRUE;
}

void CSearchBar::LoadEngineImages() {
  HBITMAP hBitmap = LoadSkinFile(_T("SEngines.bmp"), kEngineImageSize, kEngineImageSize);
  if (!hBitmap) hBitmap = LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(IDB_SEARCH_ENGINES));
  if (!m_imageList.GetSafeHandle() &&
      !m_imageList.Create(kEngineImageSize, kEngineImageSize, ILC_COLOR8 | ILC_MASK, 0, 1)) {
    if (hBitmap) DeleteObject(hBitmap);
    return;
  }
  if (hBitmap) {
    ImageList_AddMasked(m_imageList.GetSafeHandle(), hBitmap, kTransparent);
    DeleteObject(hBitmap);
  }
}

void CSearchBar::SetComboFonts() {
  if (!m_font.GetSafeHandle()) {
    if (g_pSettings->_ComboBoxDefaultGUIFont) {
      m_font.Attach(GetStockObject(DEFAULT_GUI_FONT));
    } else {
      NONCLIENTMETRICS metrics = {};
      metrics.cbSize = sizeof metrics;
      if (SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        m_font.CreateFontIndirect(&metrics.lfMenuFont);
    }
  }
  for (CURLCombo* pCombo : {&m_wndKeyword, &m_wndEngine})
    if (m_font.GetSafeHandle())
      pCombo->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.GetSafeHandle()), TRUE);
  if (m_wndKeyword.SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(-1)) < 16)
    m_wndKeyword.SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 16);
}

BOOL CSearchBar::CreateButtons() {
  struct Button {
    CFlatButton* pButton;
    UINT nID;
    LPCTSTR lpszFile;
    UINT nBitmap;
    UINT nTip;
  };
  const Button buttons[] = {
      {m_pHighlight, ID_SEARCH_HIGHLIGHT, _T("Hilight.bmp"), IDB_SEARCH_HIGHLIGHT, IDS_SEARCH_HIGHLIGHT_TIP},
      {m_pFindPage, ID_SEARCH_FIND_PAGE, _T("FindPage.bmp"), IDB_SEARCH_FIND_PAGE, IDS_SEARCH_FIND_PAGE_TIP},
      {m_pSearchWeb, ID_SEARCH_WEB, _T("FindWeb.bmp"), IDB_SEARCH_WEB, IDS_SEARCH_WEB_TIP},
  };
  for (const Button& b : buttons) {
    if (!b.pButton->Create(_T("BUTTON"), _T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 18, 18), this, b.nID))
      return FALSE;
    // The button owns the bitmap it is given and frees it with itself.
    if (HBITMAP hBitmap = LoadSkinFile(b.lpszFile, 16, 16))
      b.pButton->SetBitmaps(hBitmap, kTransparent);
    else
      b.pButton->SetBitmaps(static_cast<int>(b.nBitmap), kTransparent);
    b.pButton->SetTooltipText(LoadStringResource(b.nTip));
    b.pButton->DrawTransparent();
  }
  return TRUE;
}

CWnd* CSearchBar::GetEdit() const {
  return m_wndKeyword.GetSafeHwnd() ? m_wndKeyword.GetWindow(GW_CHILD) : nullptr;
}

CString CSearchBar::GetKeywordText() const {
  CString strText;
  if (m_wndKeyword.GetSafeHwnd()) m_wndKeyword.GetWindowText(strText);
  return strText;
}

CFlatButton* CSearchBar::GetButton(UINT nID) const {
  CFlatButton* pButton = nID == ID_SEARCH_HIGHLIGHT ? m_pHighlight
                         : nID == ID_SEARCH_FIND_PAGE ? m_pFindPage
                         : nID == ID_SEARCH_WEB       ? m_pSearchWeb
                                                      : nullptr;
  return pButton && pButton->GetSafeHwnd() ? pButton : nullptr;
}

void CSearchBar::ShowEngineIcon(int nImage) {
  if (m_wndKeyword.GetSafeHwnd() && m_wndKeyword.GetImage() != nImage) m_wndKeyword.SetImage(nImage);
}

void CSearchBar::Layout() {
  if (!m_wndKeyword.GetSafeHwnd()) return;
  CRect rcClient;
  GetClientRect(&rcClient);
  const int nDropDown = CAddressBar::GetDropDownHeight();
  const int w = m_nEngineWidth;
  int nButtons = 0;
  if (g_pSettings->_ShowReBarIcon) {
    const int s = rcClient.Height() - 2;
    nButtons = 3 * s;
    if (CFlatButton* p = GetButton(ID_SEARCH_WEB)) p->MoveWindow(rcClient.right - 3 * s, rcClient.top, s, s);
    if (CFlatButton* p = GetButton(ID_SEARCH_FIND_PAGE)) p->MoveWindow(rcClient.right - 2 * s, rcClient.top, s, s);
    if (CFlatButton* p = GetButton(ID_SEARCH_HIGHLIGHT)) p->MoveWindow(rcClient.right - s, rcClient.top, s, s);
  }
  auto centred = [&rcClient](CWnd& wnd) {
    CRect rc;
    wnd.GetWindowRect(&rc);
    return rcClient.top + (rcClient.Height() - rc.Height()) / 2;
  };
  m_wndKeyword.MoveWindow(rcClient.left, centred(m_wndKeyword), std::max(rcClient.right - nButtons - w - 3, 1),
                          nDropDown);
  m_wndEngine.MoveWindow(rcClient.right - nButtons - w - 1, centred(m_wndEngine), w, nDropDown);
}

void CSearchBar::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  Layout();
  Invalidate();
}

BOOL CSearchBar::OnEraseBkgnd(CDC* pDC) {
  // Transparent on the rebar's band.
  if (GetParent() == nullptr) return CWnd::OnEraseBkgnd(pDC);
  return EraseWithParentBackground(*this, pDC);
}

void CSearchBar::OnMove(int x, int y) {
  CWnd::OnMove(x, y);
  Invalidate();
}

void CSearchBar::OnDestroy() {
  for (CFlatButton** ppButton : {&m_pHighlight, &m_pFindPage, &m_pSearchWeb}) {
    if (*ppButton && (*ppButton)->GetSafeHwnd()) (*ppButton)->DestroyWindow();
    delete *ppButton;
    *ppButton = nullptr;
  }
  CWnd::OnDestroy();
}

void CSearchBar::OnHighlight() {
  if (m_pOwner) m_pOwner->DoSearchBarAction(1, nullptr, TRUE, FALSE);
}

void CSearchBar::OnFindPage() {
  if (m_pOwner) m_pOwner->DoSearchBarAction(2, nullptr, TRUE, FALSE);
}

void CSearchBar::OnSearchWeb() {
  if (m_pOwner) m_pOwner->DoSearchBarAction(0, nullptr, TRUE, FALSE);
}

void CSearchBar::OnEngineSelChange() {
  if (m_pOwner) m_pOwner->SelectSearchEngineFromCombo();
  if (!g_pSettings->OpenSearchEngineSelected) return;
  m_wndKeyword.SetFocus();
  if (CWnd* pParent = GetParent()) pParent->PostMessage(WM_COMMAND, IDOK);
}

void CSearchBar::OnKeywordSelChange() {
  if (!g_pSettings->OpenKeywordSelected) return;
  m_wndKeyword.SetFocus();
  if (CWnd* pParent = GetParent()) pParent->PostMessage(WM_COMMAND, IDOK);
}

void CSearchBar::OnKeywordEditUpdate() { OnKeywordChanged(); }

void CSearchBar::OnKeywordChanged() {
  if (!m_pOwner) return;
  const int nIndex = g_pSettings->SearchEngineIndex;
  const CSearchEngineList& engines = m_pOwner->GetSearchEngines();
  if (nIndex < 0 || nIndex >= static_cast<int>(engines.size())) return;
  // The typed prefix shows its engine whether or not shortcuts are on; the
  // search itself honours the setting.
  const CString strText = GetKeywordText();
  const int n = strText.GetLength();
  const bool bPrefix = n >= 2 && IsAsciiLetter(strText[0]) &&
                       (strText[1] == ' ' || (n >= 3 && static_cast<BYTE>(strText[1]) == 0x81 &&
                                              static_cast<BYTE>(strText[2]) == 0x40));
  if (bPrefix) {
    const int nEngine = m_pOwner->FindSearchEngineByShortcut(strText[0]);
    ShowEngineIcon(nEngine >= 0 ? engines[static_cast<size_t>(nEngine)].Icon : kUnknownShortcutImage);
  } else {
    ShowEngineIcon(engines[static_cast<size_t>(nIndex)].Icon);
  }
}
