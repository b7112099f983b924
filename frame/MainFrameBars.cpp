// The main frame's bars: the kit's look, the menu bar, the standard
// toolbar, the throbber, the rebar and its bands, the status bar with its
// panes, and the pictures they show.
#include <iterator>

#include "core/Paths.h"
#include "core/StringResource.h"
#include "frame/BandGrippers.h"
#include "frame/MainFrame.h"
#include "core/SkinBitmaps.h"
#include "res/resource.h"

namespace {

// Bar styles of the menu bar and the standard toolbar: a transparent flat
// bar, child, visible, gripper, on top with a bottom border, hidden in
// place; the gripper and the border lines go once it is made.
constexpr DWORD kBarCtrlStyle = TBSTYLE_TRANSPARENT;
constexpr DWORD kBarStyle = 0x50402808;
constexpr DWORD kBarStyleMask = 0xFFBFF0FF;

// The rebar: band borders; child, visible, clipping, on top with a bottom
// border.
constexpr DWORD kReBarStyle = 0x56002800;

// Band styles: gripper always and a fixed background, that with a line
// break, and fixed size with a fixed background.
constexpr UINT kBandGripper = RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP;
constexpr UINT kBandGripperBreak = kBandGripper | RBBS_BREAK;
constexpr UINT kBandFixed = RBBS_FIXEDSIZE | RBBS_FIXEDBMP;

constexpr int kStatusImageSize = 14;
constexpr COLORREF kMaskColor = RGB(255, 0, 255);

// The panes of the status bar, in their order; 0 is the message pane.
const UINT kIndicators[] = {
    0,                    ID_INDICATOR_OFFLINE, ID_INDICATOR_PROGRESS,         ID_INDICATOR_JAVASCRIPT,
    ID_INDICATOR_JAVA,    ID_INDICATOR_ACTIVEX, ID_INDICATOR_ACTIVEX_DOWNLOAD, ID_INDICATOR_IMAGES,
    ID_INDICATOR_SOUNDS,  ID_INDICATOR_VIDEOS,  ID_INDICATOR_PRIVACY,          ID_INDICATOR_SECURE,
    ID_INDICATOR_ALL_PROGRESS,
};
// The tips of the security panes 3-9.
const UINT kSecurityTips[] = {IDS_TIP_JAVASCRIPT, IDS_TIP_JAVA,   IDS_TIP_ACTIVEX, IDS_TIP_ACTIVEX_DOWNLOAD,
                              IDS_TIP_IMAGES,     IDS_TIP_SOUNDS, IDS_TIP_VIDEOS};

// A band's id, minimum child size and, unless both are 0, its widths.
void SetBandSize(CReBarCtrl& rebar, int nBand, UINT nID, CSize sizeMin, UINT cx = 0, UINT cxIdeal = 0) {
  REBARBANDINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = RBBIM_ID | RBBIM_CHILDSIZE;
  if (cx || cxIdeal) info.fMask |= RBBIM_SIZE | RBBIM_IDEALSIZE;
  info.wID = nID;
  info.cxMinChild = static_cast<UINT>(sizeMin.cx);
  info.cyMinChild = static_cast<UINT>(sizeMin.cy);
  info.cx = cx;
  info.cxIdeal = cxIdeal;
  rebar.SetBandInfo(nBand, &info);
}

CSize ItemSize(const CBCGToolBar& bar, int nIndex) {
  CRect rect(0, 0, 0, 0);
  if (nIndex < bar.GetCount()) bar.GetItemRect(nIndex, &rect);
  return rect.Size();
}

}  // namespace

// --- pictures ------------------------------------------------------------------------

void CMainFrame::LoadStatusImages() {
  m_hPaneBitmap = LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(IDB_PANE_BITMAP));
  struct Strip {
    LPCTSTR lpszFile;
    UINT nResourceID;
    int nCount;
    HBITMAP* phImages;
  };
  const Strip strips[] = {
      {_T("StatusE.bmp"), IDB_STATUS_ENABLED, 10, m_hStatusEnabled},
      {_T("StatusD.bmp"), IDB_STATUS_DISABLED, 10, m_hStatusDisabled},
      {_T("Secure.bmp"), IDB_SECURE, 7, m_hSecure},
      {_T("Privacy.bmp"), IDB_PRIVACY, 2, m_hPrivacy},
  };
  for (const Strip& strip : strips) {
    HBITMAP hStrip = LoadSkinBitmap(strip.lpszFile, strip.nResourceID, kStatusImageSize, kStatusImageSize, strip.nCount);
    CutImageStrip(hStrip, kStatusImageSize, kStatusImageSize, strip.nCount, strip.phImages);
    if (hStrip) DeleteObject(hStrip);
  }
}

void CMainFrame::LoadSkinBackgrounds() {
  if (m_hSkinBackground) DeleteObject(m_hSkinBackground);
  if (m_hThrobberBackground) DeleteObject(m_hThrobberBackground);
  m_hSkinBackground = LoadSkinFile(_T("Skin.bmp"));
  // The throbber's band looks the same whatever the skin.
  m_hThrobberBackground = LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(IDB_THROBBER_BACKGROUND));
}

void CMainFrame::SetUpVisualManager() {
  if (m_settings._OfficeXPStyle) CBCGVisualManager::SetDefaultManager(RUNTIME_CLASS(CBCGVisualManagerXP));
  CBCGVisualManager::GetInstance()->SetLook2000(TRUE);
}

void CMainFrame::LoadUserImages() {
  // The user's own button images live in the user folder, not in a skin,
  // at the size of the built-in images.
  const BOOL bLarge = m_settings.LargeToolBar != 0;
  const CString strPath = GetUserPath() + (bLarge ? _T("skins\\UserImg.bmp") : _T("skins\\UserImgS.bmp"));
  m_userImages.SetImageSize(bLarge ? CSize(20, 20) : CSize(16, 16));
  if (m_userImages.Load(strPath)) CBCGToolBar::SetUserImages(&m_userImages);
}

BOOL CMainFrame::CreateImageLists() {
  struct List {
    CImageList* pList;
    LPCTSTR lpszFile;
    UINT nResourceID;
  };
  const List lists[] = {{&m_imageListFavorites, _T("Folder.bmp"), IDB_FOLDER},
                        {&m_imageListScripts, _T("Script.bmp"), IDB_SCRIPT}};
  for (const List& list : lists) {
    list.pList->DeleteImageList();
    if (!list.pList->Create(16, 15, ILC_MASK | ILC_COLOR8, 0, 1)) return FALSE;
    if (HBITMAP hBitmap = LoadSkinBitmap(list.lpszFile, list.nResourceID, 16, 15)) {
      ImageList_AddMasked(list.pList->GetSafeHandle(), hBitmap, kMaskColor);
      DeleteObject(hBitmap);
    }
  }
  return TRUE;
}

// --- bars ----------------------------------------------------------------------------

void CMainFrame::SetUpToolBarLook() {
  CBCGToolBar::EnableQuickCustomization();
  if (m_settings._CompactMenu)
    CBCGToolBar::SetMenuSizes(CSize(20, 19), CSize(14, 13));
  else
    CBCGToolBar::SetMenuSizes(CSize(22, 21), CSize(16, 15));
  // Loading the standard toolbar's resource sets these again.
  if (m_settings.LargeToolBar)
    CBCGToolBar::SetSizes(CSize(42, 32), CSize(24, 24));
  else
    CBCGToolBar::SetSizes(CSize(34, 24), CSize(16, 16));
}

BOOL CMainFrame::CreateMenuBar() {
  if (!m_wndMenuBar.CreateEx(this, kBarCtrlStyle, kBarStyle, CRect(1, 1, 1, 1), AFX_IDW_MENUBAR)) return FALSE;
  m_wndMenuBar.EnableCustomizeButton(TRUE, 0, _T(""));
  CBCGPopupMenu::EnableMenuShadows(FALSE);
  m_wndMenuBar.SetBarStyle((m_wndMenuBar.GetBarStyle() | CBRS_SIZE_DYNAMIC) & kBarStyleMask);
  m_wndMenuBar.SetBorders(0, 0, 0, 0);
  return TRUE;
}

void CMainFrame::UseSystemMenuFont() {
  NONCLIENTMETRICS metrics = {};
  metrics.cbSize = sizeof metrics;
  if (SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
    CBCGMenuBar::SetMenuFont(&metrics.lfMenuFont);
}

BOOL CMainFrame::CreateStandardToolBar() {
  if (!m_wndToolBar.CreateEx(this, kBarCtrlStyle, kBarStyle, CRect(1, 1, 1, 1), AFX_IDW_TOOLBAR)) return FALSE;
  const BOOL bLarge = m_settings.LargeToolBar != 0;
  // With _GrayImageIfDisabled the kit greys the main images itself.
  const UINT nDisabledID =
      m_settings._GrayImageIfDisabled ? 0 : (bLarge ? IDB_TOOLBAR_LARGE_DISABLED : IDB_TOOLBAR_SMALL_DISABLED);
  if (!m_wndToolBar.LoadToolbarResource(bLarge ? IDR_MAINFRAME : IDR_TOOLBAR_SMALL,
                                        bLarge ? IDB_TOOLBAR_LARGE : IDB_TOOLBAR_SMALL,
                                        bLarge ? IDB_TOOLBAR_LARGE_HOT : IDB_TOOLBAR_SMALL_HOT, nDisabledID,
                                        GetResourcePath(), bLarge))
    return FALSE;
  m_wndToolBar.EnableCustomizeButton(TRUE, 0, _T(""));
  m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() & kBarStyleMask);
  m_wndToolBar.SetBorders(0, 0, 0, 0);
  return TRUE;
}

BOOL CMainFrame::CreateThrobber() {
  if (!m_wndAnimate.Create(WS_CHILD | WS_VISIBLE | ACS_CENTER, CRect(0, 0, 10, 10), this, IDC_THROBBER)) return FALSE;
  return m_wndAnimate.Open(IDR_BUSY_AVI);
}

BOOL CMainFrame::CreateAddressBar() {
  // The address menu's search entries are the frame's.
  m_wndAddressBar.SetSearchHandler(this);
  return m_wndAddressBar.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 200, 24), this, ID_VIEW_ADDRESS_BAR);
}

BOOL CMainFrame::CreateReBar() {
  if (!m_wndReBar.Create(this, RBS_BANDBORDERS, kReBarStyle, AFX_IDW_REBAR)) return FALSE;
  m_wndReBar.AddBar(&m_wndMenuBar, nullptr, nullptr, kBandGripper);
  if (m_wndAnimate.GetSafeHwnd()) m_wndReBar.AddBar(&m_wndAnimate, nullptr, nullptr, kBandFixed);
  m_wndReBar.AddBar(&m_wndToolBar, nullptr, nullptr, kBandGripperBreak);
  // The address bar on a row of its own, titled when _ShowReBarTitle is on.
  m_wndReBar.AddBar(&m_wndAddressBar, m_settings._ShowReBarTitle ? static_cast<LPCTSTR>(m_settings._AddressBarText) : nullptr,
                    nullptr, kBandGripperBreak);
  // The search bar: on the address bar's row on a first run, on a row of
  // its own later.
  m_wndReBar.AddBar(&m_wndSearchBar, m_settings._ShowReBarTitle ? static_cast<LPCTSTR>(m_settings._SearchBarText) : nullptr,
                    nullptr, m_settings.Initialize ? kBandGripper : kBandGripperBreak);
  // The link bar on a row of its own after it; its sizes come with its
  // buttons (RebuildLinkBar).
  m_wndReBar.AddBar(&m_wndLinkBar, m_settings._ShowReBarTitle ? static_cast<LPCTSTR>(m_settings._LinkBarText) : nullptr,
                    nullptr, kBandGripperBreak | RBBS_USECHEVRON);
  return TRUE;
}

void CMainFrame::SizeBands() {
  CReBarCtrl& rebar = m_wndReBar.GetReBarCtrl();
  int nBand = 0;
  SetBandSize(rebar, nBand++, ID_BAND_MENU_BAR, ItemSize(m_wndMenuBar, 0), 3000, 3000);
  if (m_wndAnimate.GetSafeHwnd()) SetBandSize(rebar, nBand++, IDC_THROBBER, CSize(28, 20));
  const CSize sizeButton = ItemSize(m_wndToolBar, 0);
  const UINT cxToolBar = static_cast<UINT>(m_wndToolBar.GetCount() * sizeButton.cx);
  SetBandSize(rebar, nBand++, ID_BAND_STANDARD_TOOLBAR, sizeButton, cxToolBar, cxToolBar);
  // The address band: any width, the bar's height, ideally 200 wide.
  CRect rectAddress;
  m_wndAddressBar.GetWindowRect(&rectAddress);
  REBARBANDINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = RBBIM_ID | RBBIM_CHILDSIZE | RBBIM_IDEALSIZE;
  info.wID = ID_VIEW_ADDRESS_BAR;
  info.cxMinChild = 0;
  info.cyMinChild = static_cast<UINT>(rectAddress.Height());
  info.cxIdeal = 200;
  const int nAddressBand = nBand++;
  rebar.SetBandInfo(nAddressBand, &info);
  // On a first run the address band takes its row's whole width.
  if (m_settings.Initialize) rebar.MaximizeBand(static_cast<UINT>(nAddressBand));
  SizeSearchBand(nBand++, info.cyMinChild);
  // The link band: any width, 22 high; its ideal width follows the buttons.
  info.wID = ID_VIEW_LINK_BAR;
  info.cyMinChild = 22;
  info.cxIdeal = 0;
  rebar.SetBandInfo(static_cast<UINT>(nBand++), &info);
}

void CMainFrame::ApplyBandGrippers() {
  CReBarCtrl& rebar = m_wndReBar.GetReBarCtrl();
  SetFixableBandsFixed(rebar, IsBandFixed(rebar, rebar.IDToIndex(ID_BAND_STANDARD_TOOLBAR)));
}

void CMainFrame::OnViewFixToolBars() {
  CReBarCtrl& rebar = m_wndReBar.GetReBarCtrl();
  SetFixableBandsFixed(rebar, !IsBandFixed(rebar, rebar.IDToIndex(ID_BAND_STANDARD_TOOLBAR)));
}

void CMainFrame::OnUpdateViewFixToolBars(CCmdUI* pCmdUI) {
  CReBarCtrl& rebar = m_wndReBar.GetReBarCtrl();
  pCmdUI->SetCheck(m_wndReBar.GetSafeHwnd() && IsBandFixed(rebar, rebar.IDToIndex(ID_BAND_STANDARD_TOOLBAR)));
}

BOOL CMainFrame::CreateStatusBar() {
  if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR)) return FALSE;
  if (!m_wndStatusBar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators)))) return FALSE;
  // Every pane image but the progress panes' is an image only (width 0).
  auto imageOnly = [this](int nPane, HBITMAP hImage) {
    m_wndStatusBar.SetPaneWidth(nPane, 0);
    m_wndStatusBar.SetPaneIcon(nPane, hImage, kMaskColor, FALSE);
  };
  m_wndStatusBar.SetPaneIcon(0, m_hStatusEnabled[8], kMaskColor, FALSE);
  imageOnly(1, m_hStatusEnabled[0]);
  m_wndStatusBar.SetPaneWidth(2, 40);
  for (int i = 0; i < static_cast<int>(std::size(kSecurityTips)); ++i) {
    imageOnly(3 + i, m_hPaneBitmap);
    m_wndStatusBar.SetTipText(3 + i, LoadStringResource(kSecurityTips[i]));
  }
  imageOnly(10, m_hPrivacy[0]);
  imageOnly(11, m_hSecure[0]);
  m_wndStatusBar.SetPaneWidth(12, 60);
  m_wndStatusBar.EnablePaneClicks();
  return TRUE;
}

void CMainFrame::SetUpDocking() {
  EnableDocking(CBRS_ALIGN_ANY);
}

void CMainFrame::SetUpBarTexts() {
  m_wndToolBar.SetWindowText(LoadStringResource(IDS_STANDARD_TOOLBAR));
  m_wndMenuBar.SetBarStyle(m_wndMenuBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
  m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
}

// --- after loading -------------------------------------------------------------------

BOOL CMainFrame::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  if (!CBCGMDIFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext)) return FALSE;
  ApplyBandBackgrounds();
  return TRUE;
}

void CMainFrame::ApplyBandBackgrounds() {
  if (!m_wndReBar.GetSafeHwnd()) return;
  CReBarCtrl& rebar = m_wndReBar.GetReBarCtrl();
  const int nThrobber = m_wndAnimate.GetSafeHwnd() ? rebar.IDToIndex(IDC_THROBBER) : -1;
  auto setBackground = [&rebar](int nBand, HBITMAP hBitmap) {
    REBARBANDINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = RBBIM_BACKGROUND;
    info.hbmBack = hBitmap;
    rebar.SetBandInfo(nBand, &info);
    CRect rect;
    if (rebar.GetRect(nBand, &rect)) rebar.InvalidateRect(&rect);
    info.fMask = RBBIM_CHILD;
    if (rebar.GetBandInfo(nBand, &info) && info.hwndChild) ::InvalidateRect(info.hwndChild, nullptr, TRUE);
  };
  if (m_hThrobberBackground && nThrobber >= 0) setBackground(nThrobber, m_hThrobberBackground);
  if (m_hSkinBackground) {
    const int nBands = static_cast<int>(rebar.GetBandCount());
    for (int i = 0; i < nBands; ++i)
      if (i != nThrobber) setBackground(i, m_hSkinBackground);
  }
}
