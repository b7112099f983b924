// The Closed URL panel: its lines, its keys, its menu.
#include "bars/ClosedURLList.h"

#include <algorithm>

#include "core/Paths.h"
#include "core/SkinBitmaps.h"
#include "core/Settings.h"
#include "core/SystemUtil.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CClosedURLList, CIconListBox)
ON_WM_CREATE()
ON_WM_LBUTTONDBLCLK()
ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

namespace {

// The skin's bitmap file, or the built-in one, as 16 x 15 images.
void LoadPanelImages(CImageList& images, LPCTSTR lpszFile, UINT nBitmapID) {
  // An image list object takes a new list only while it holds none, so a second load has to drop
  // the old one first.
  images.DeleteImageList();
  if (!images.Create(16, 15, ILC_COLOR8 | ILC_MASK, 0, 1)) return;
  CBitmap bitmap;
  HBITMAP hFile = LoadSkinFile(lpszFile, 16, 15);
  // After a successful Attach the bitmap object owns the handle and deletes it. When Attach fails
  // the handle is still ours, so it is deleted here before the built-in bitmap is loaded.
  if (!hFile || !bitmap.Attach(hFile)) {
    if (hFile) DeleteObject(hFile);
    bitmap.LoadBitmap(nBitmapID);
  }
  if (bitmap.GetSafeHandle()) images.Add(&bitmap, RGB(255, 0, 255));
}

}  // namespace

BOOL CClosedURLList::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT;
  return CIconListBox::PreCreateWindow(cs);
}

int CClosedURLList::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CIconListBox::OnCreate(lpCreateStruct) == -1) return -1;
  LoadPanelImages(m_images, _T("Folder.bmp"), IDB_FOLDER);
  SetImageList(m_images.GetSafeHandle() ? &m_images : nullptr);
  return 0;
}

void CClosedURLList::Fill(const std::deque<CString>& titles) {
  ResetContent();
  // Items go in without sorting, so line i stays page i of the host's lists; the methods below use
  // a line number as a page number.
  for (const CString& strTitle : titles) AddItem(strTitle, IMAGE_PAGE);
}

BOOL CClosedURLList::ActivateFirst() const {
  return g_pSettings ? g_pSettings->ResolveActivation(g_pSettings->ActiveClosedURL) : FALSE;
}

// The selected line numbers in ascending order. Empty when nothing is selected or the count comes
// back as an error (negative).
std::vector<int> CClosedURLList::SelectedLines() const {
  std::vector<int> lines;
  const int nCount = GetSelCount();
  if (nCount <= 0) return lines;
  lines.resize(static_cast<size_t>(nCount));
  const int nGot = GetSelItems(nCount, lines.data());
  lines.resize(nGot > 0 ? static_cast<size_t>(nGot) : 0);
  std::sort(lines.begin(), lines.end());
  return lines;
}

void CClosedURLList::OpenFocused() {
  if (!m_pHost) return;
  // The caret line, which need not be selected. It is checked against both the panel and the host,
  // since their counts can differ until the next Fill.
  const int nLine = static_cast<int>(SendMessage(LB_GETCARETINDEX));
  if (nLine < 0 || nLine >= GetCount() || nLine >= m_pHost->GetClosedPageCount()) return;
  m_pHost->OpenClosedPage(m_pHost->GetClosedPageURL(nLine), ActivateFirst());
}

void CClosedURLList::OpenSelected() {
  if (!m_pHost) return;
  const std::vector<int> lines = SelectedLines();
  if (lines.empty() || static_cast<int>(lines.size()) > m_pHost->GetClosedPageCount()) return;
  // The addresses first: opening a page may record or drop closed pages.
  std::vector<CString> urls;
  for (int nLine : lines)
    if (nLine < m_pHost->GetClosedPageCount()) urls.push_back(m_pHost->GetClosedPageURL(nLine));
  BOOL bActivate = ActivateFirst();
  for (const CString& strURL : urls) {
    m_pHost->OpenClosedPage(strURL, bActivate);
    // With three lines selected and activation on, the pages open with TRUE, FALSE, FALSE.
    bActivate = FALSE;
  }
}

void CClosedURLList::DeleteSelected() {
  if (!m_pHost) return;
  const std::vector<int> lines = SelectedLines();
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    if (*it >= m_pHost->GetClosedPageCount() || *it >= GetCount()) continue;
    m_pHost->ForgetClosedPage(*it);
    DeleteString(static_cast<UINT>(*it));
  }
}

void CClosedURLList::OnLButtonDblClk(UINT nFlags, CPoint point) {
  // The list box handles the click first, which puts the caret on the clicked line that
  // OpenFocused then reads.
  CIconListBox::OnLButtonDblClk(nFlags, point);
  OpenFocused();
}

void CClosedURLList::OnContextMenu(CWnd*, CPoint point) {
  CMenu menu;
  if (!menu.LoadMenu(IDR_CLOSEDURL_PANEL_MENU)) return;
  CMenu* pPopup = menu.GetSubMenu(0);
  if (!pPopup) return;
  // TPM_RETURNCMD hands the choice back here instead of posting WM_COMMAND; a dismissed menu gives
  // 0, which matches neither command.
  const UINT nID = static_cast<UINT>(::TrackPopupMenu(pPopup->GetSafeHmenu(), TPM_RETURNCMD | TPM_RIGHTBUTTON, point.x,
                                                      point.y, 0, GetSafeHwnd(), nullptr));
  if (nID == ID_CLOSEDURL_OPEN) OpenSelected();
  if (nID == ID_CLOSEDURL_DELETE && GetSelCount() > 0) DeleteSelected();
}

BOOL CClosedURLList::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_hWnd) {
    switch (pMsg->wParam) {
      case VK_TAB:
        if (m_pHost) m_pHost->ShowNextPanel(!IsShiftDown());
        return TRUE;
      case VK_RETURN:
        OpenSelected();
        return TRUE;
      case VK_DELETE:
        DeleteSelected();
        return TRUE;
      default:
        break;
    }
  }
  return CIconListBox::PreTranslateMessage(pMsg);
}
