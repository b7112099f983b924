// The welcome dialog of a first start.
#include "app/WelcomeDlg.h"

#include "res/resource.h"

BEGIN_MESSAGE_MAP(CWelcomeDlg, CDialog)
  ON_WM_PAINT()
  ON_WM_CTLCOLOR()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// The gesture presets in the combo box's order (FIRSTRUN_GESTURES_*).
const LPCTSTR kGesturePresets[] = {_T("Nothing"), _T("Original"), _T("Like Opera")};

}  // namespace

CWelcomeDlg::CWelcomeDlg(CWnd* pParent)
    : CDialog(IDD_WELCOME, pParent),
      m_bImportSystemFavorites(FALSE),
      m_bImportBookmarkFile(FALSE),
      m_bLargeToolBar(FALSE),
      m_nGesturePreset(-1) {}

void CWelcomeDlg::SetChoices(const CFirstRunChoices& choices) {
  m_bImportSystemFavorites = choices.bImportSystemFavorites;
  m_bImportBookmarkFile = choices.bImportBookmarkFile;
  m_bLargeToolBar = choices.bLargeToolBar;
  m_nGesturePreset = choices.nGesturePreset;
}

CFirstRunChoices CWelcomeDlg::GetChoices() const {
  CFirstRunChoices choices;
  choices.bImportSystemFavorites = m_bImportSystemFavorites;
  choices.bImportBookmarkFile = m_bImportBookmarkFile;
  choices.bLargeToolBar = m_bLargeToolBar;
  choices.nGesturePreset = m_nGesturePreset;
  return choices;
}

void CWelcomeDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_IMPORT_IE_FAVORITES, m_bImportSystemFavorites);
  DDX_Check(pDX, IDC_IMPORT_NETSCAPE_BOOKMARKS, m_bImportBookmarkFile);
  DDX_Check(pDX, IDC_LARGE_TOOLBAR, m_bLargeToolBar);
  DDX_CBIndex(pDX, IDC_GESTURE_PRESET, m_nGesturePreset);
}

BOOL CWelcomeDlg::OnInitDialog() {
  // The items must be there before the base puts the members into the
  // controls.
  if (CWnd* pCombo = GetDlgItem(IDC_GESTURE_PRESET)) {
    for (LPCTSTR lpszPreset : kGesturePresets)
      pCombo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszPreset));
  }
  // The picture is optional: without it the area stays plain.
  m_hPicture = LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(IDB_WELCOME));
  if (m_hPicture)
    ::SendDlgItemMessage(m_hWnd, IDC_WELCOME_PICTURE, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_hPicture));
  return CDialog::OnInitDialog();
}

void CWelcomeDlg::OnCancel() {
  // The choices are part of the first start: the dialog ends only with OK.
}

void CWelcomeDlg::OnDestroy() {
  CDialog::OnDestroy();
  if (m_hPicture) DeleteObject(m_hPicture);
  m_hPicture = nullptr;
}

CRect CWelcomeDlg::GetWhiteArea() const {
  CRect rectClient;
  GetClientRect(&rectClient);
  CWnd* pMark = GetDlgItem(IDC_WELCOME_WHITE_AREA);
  if (!pMark) return CRect(0, 0, 0, 0);
  CRect rectMark;
  pMark->GetWindowRect(&rectMark);
  ScreenToClient(&rectMark);
  return CRect(rectMark.left, rectClient.top, rectClient.right, rectMark.bottom);
}

void CWelcomeDlg::OnPaint() {
  CPaintDC dc(this);
  const CRect rectWhite = GetWhiteArea();
  dc.FillSolidRect(&rectWhite, RGB(255, 255, 255));
}

HBRUSH CWelcomeDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  // Labels, check boxes and group boxes sit on the white area.
  if (nCtlColor == CTLCOLOR_STATIC) {
    pDC->SetBkColor(RGB(255, 255, 255));
    return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  }
  return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}
