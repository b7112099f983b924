#include "options/SAPrefsDlg.h"

#include "core/Messages.h"
#include "res/resource.h"

// --- the caption bar -------------------------------------------------------------

BEGIN_MESSAGE_MAP(CSAPrefsCaption, CStatic)
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_MESSAGE(WM_SETTEXT, &CSAPrefsCaption::OnSetText)
END_MESSAGE_MAP()

CSAPrefsCaption::CSAPrefsCaption() : m_textColour(::GetSysColor(COLOR_BTNFACE)) {}

void CSAPrefsCaption::RenderBackground(CDC* pDC, int cx, int cy, COLORREF clr) {
  const long long r = GetRValue(clr), g = GetGValue(clr), b = GetBValue(clr);
  const int nBand = cx / 128 > 1 ? cx / 128 : 1;
  const long long ww = static_cast<long long>(cx) * cx;
  int x = cx;
  while (x > nBand) {
    x -= nBand;
    const long long d = cx - x;
    const auto shade = [&](long long c) { return static_cast<BYTE>(c - d * d * c / ww); };
    pDC->FillSolidRect(x, 0, nBand, cy, RGB(shade(r), shade(g), shade(b)));
  }
  if (x > 0) pDC->FillSolidRect(0, 0, x, cy, RGB(0, 0, 0));
}

BOOL CSAPrefsCaption::OnEraseBkgnd(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  CDC memDC;
  if (!memDC.CreateCompatibleDC(pDC)) return TRUE;
  if (!m_bRendered) {
    if (!m_background.CreateCompatibleBitmap(pDC, rc.Width(), rc.Height())) return TRUE;
    CBitmap* pOld = memDC.SelectObject(&m_background);
    RenderBackground(&memDC, rc.Width(), rc.Height(), ::GetSysColor(COLOR_BTNFACE));
    memDC.SelectObject(pOld);
    m_bRendered = TRUE;
  }
  CBitmap* pOld = memDC.SelectObject(&m_background);
  pDC->BitBlt(0, 0, rc.Width(), rc.Height(), &memDC, 0, 0, SRCCOPY);
  memDC.SelectObject(pOld);
  return TRUE;
}

void CSAPrefsCaption::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  rc.left += 5;
  CWnd* pParent = GetParent();
  CFont* pFont = pParent ? CFont::FromHandle(reinterpret_cast<HFONT>(pParent->SendMessage(WM_GETFONT))) : nullptr;
  CFont* pOldFont = pFont ? dc.SelectObject(pFont) : nullptr;
  dc.SetTextColor(m_textColour);
  dc.SetBkMode(TRANSPARENT);
  CString strText;
  GetWindowText(strText);
  dc.DrawText(strText, &rc, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  if (pOldFont) dc.SelectObject(pOldFont);
}

LRESULT CSAPrefsCaption::OnSetText(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = Default();
  (void)wParam;
  (void)lParam;
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
  return result;
}

// --- the container ---------------------------------------------------------------

BEGIN_MESSAGE_MAP(CSAPrefsDlg, CDialog)
  ON_MESSAGE(WM_PREFS_SELECT_PAGE, &CSAPrefsDlg::OnSelectPage)
  ON_MESSAGE(WM_PREFS_NEXT_PAGE, &CSAPrefsDlg::OnNextPage)
  ON_MESSAGE(WM_PREFS_PREV_PAGE, &CSAPrefsDlg::OnPrevPage)
END_MESSAGE_MAP()

CSAPrefsDlg::CSAPrefsDlg(CWnd* pParent) : CDialog(IDD_PREFS, pParent), m_strTitle("Untitled") {}

CSAPrefsDlg::~CSAPrefsDlg() {
  for (PageRecord* pRecord : m_pages) delete pRecord;
}

BOOL CSAPrefsDlg::AddPage(CSAPrefsSubDlg& page, LPCTSTR pCaption, CSAPrefsSubDlg* pParentPage) {
  if (m_hWnd) return FALSE;
  auto* pRecord = new PageRecord;
  pRecord->pPage = &page;
  pRecord->nID = page.GetID();
  pRecord->pParent = pParentPage;
  pRecord->strCaption = pCaption ? pCaption : "";
  m_pages.push_back(pRecord);
  return TRUE;
}

void CSAPrefsDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PREFS_TREE, m_pageTree);
  DDX_Control(pDX, IDC_PREFS_FRAME, m_boundingFrame);
  DDX_Control(pDX, IDC_PREFS_CAPTION, m_captionBar);
}

BOOL CSAPrefsDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pageTree.ModifyStyle(0, TVS_TRACKSELECT);

  m_boundingFrame.GetWindowRect(&m_frameRect);
  ScreenToClient(&m_frameRect);
  m_frameRect.DeflateRect(2, 2);

  SetWindowText(m_strTitle);

  m_pageToItem.clear();
  for (PageRecord* pRecord : m_pages) {
    HTREEITEM hParent = TVI_ROOT;
    if (pRecord->pParent) {
      auto it = m_pageToItem.find(pRecord->pParent);
      if (it != m_pageToItem.end()) hParent = it->second;
    }
    TVINSERTSTRUCT insert{};
    insert.hParent = hParent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    insert.item.pszText = LPSTR_TEXTCALLBACK;
    insert.item.lParam = reinterpret_cast<LPARAM>(pRecord);
    HTREEITEM hItem = m_pageTree.InsertItem(&insert);
    if (hItem) m_pageToItem[pRecord->pPage] = hItem;
  }

  if (ShowPage(0)) m_iCurPage = 0;
  return TRUE;
}

int CSAPrefsDlg::FindPage(const PageRecord* pRecord) const {
  for (size_t i = 0; i < m_pages.size(); ++i)
    if (m_pages[i] == pRecord) return static_cast<int>(i);
  return -1;
}

BOOL CSAPrefsDlg::ShowPage(int nIndex) {
  if (!m_hWnd) return FALSE;
  m_captionBar.SetWindowText("");
  if (m_iCurPage >= 0 && m_iCurPage < GetPageCount()) {
    CSAPrefsSubDlg* pOld = m_pages[static_cast<size_t>(m_iCurPage)]->pPage;
    if (pOld && pOld->m_hWnd) pOld->ShowWindow(SW_HIDE);
  }
  if (nIndex < 0 || nIndex >= GetPageCount()) return FALSE;
  PageRecord* pRecord = m_pages[static_cast<size_t>(nIndex)];
  if (!pRecord || !pRecord->pPage) return FALSE;

  m_captionBar.SetWindowText(pRecord->strCaption);
  CSAPrefsSubDlg* pPage = pRecord->pPage;
  if (!pPage->m_hWnd) pPage->Create(pRecord->nID, this);
  if (pPage->m_hWnd) {
    pPage->MoveWindow(m_frameRect.left, m_frameRect.top, m_frameRect.Width(), m_frameRect.Height(), TRUE);
    pPage->ShowWindow(SW_SHOW);
    pPage->SetFocus();
  }
  auto it = m_pageToItem.find(pPage);
  if (it != m_pageToItem.end()) m_pageTree.SelectItem(it->second);
  return TRUE;
}

BOOL CSAPrefsDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
  if (pHdr && pHdr->idFrom == IDC_PREFS_TREE) {
    switch (pHdr->code) {
      case TVN_SELCHANGED: {
        const auto* pView = reinterpret_cast<const NMTREEVIEW*>(lParam);
        const int nIndex = FindPage(reinterpret_cast<const PageRecord*>(pView->itemNew.lParam));
        if (nIndex >= 0 && nIndex != m_iCurPage) PostMessage(WM_PREFS_SELECT_PAGE, static_cast<WPARAM>(nIndex), 0);
        *pResult = 0;
        return TRUE;
      }
      case NM_SETFOCUS:
        if (m_iCurPage >= 0 && m_iCurPage < GetPageCount()) {
          CSAPrefsSubDlg* pPage = m_pages[static_cast<size_t>(m_iCurPage)]->pPage;
          if (pPage && pPage->m_hWnd) pPage->SetFocus();
        }
        *pResult = 0;
        return TRUE;
      case TVN_GETDISPINFO: {
        auto* pInfo = reinterpret_cast<NMTVDISPINFO*>(lParam);
        if ((pInfo->item.mask & TVIF_TEXT) && pInfo->item.pszText && pInfo->item.cchTextMax > 0) {
          const auto* pRecord = reinterpret_cast<const PageRecord*>(pInfo->item.lParam);
          const int nIndex = FindPage(pRecord);
          const CString& strCaption = nIndex >= 0 ? pRecord->strCaption : CString();
          lstrcpynA(pInfo->item.pszText, strCaption, pInfo->item.cchTextMax);
        }
        *pResult = 0;
        return TRUE;
      }
      default: break;
    }
  }
  return CDialog::OnNotify(wParam, lParam, pResult);
}

LRESULT CSAPrefsDlg::OnSelectPage(WPARAM wParam, LPARAM) {
  const int nIndex = static_cast<int>(wParam);
  if (ShowPage(nIndex)) m_iCurPage = nIndex;
  return 0;
}

LRESULT CSAPrefsDlg::OnNextPage(WPARAM, LPARAM) {
  const int nNext = m_iCurPage + 1 >= GetPageCount() ? 0 : m_iCurPage + 1;
  ShowPage(nNext);
  m_iCurPage = nNext;
  return 0;
}

LRESULT CSAPrefsDlg::OnPrevPage(WPARAM, LPARAM) {
  const int nPrev = m_iCurPage <= 0 ? GetPageCount() - 1 : m_iCurPage - 1;
  ShowPage(nPrev);
  m_iCurPage = nPrev;
  return 0;
}

void CSAPrefsDlg::OnOK() {
  for (size_t i = 0; i < m_pages.size(); ++i) {
    CSAPrefsSubDlg* pPage = m_pages[i]->pPage;
    if (!pPage || !pPage->m_hWnd) continue;
    if (!pPage->UpdateData(TRUE)) {
      if (ShowPage(static_cast<int>(i))) m_iCurPage = static_cast<int>(i);
      return;
    }
  }
  for (PageRecord* pRecord : m_pages)
    if (pRecord->pPage && pRecord->pPage->m_hWnd) pRecord->pPage->OnOK();
  CDialog::OnOK();
}

void CSAPrefsDlg::OnCancel() {
  for (PageRecord* pRecord : m_pages)
    if (pRecord->pPage && pRecord->pPage->m_hWnd) pRecord->pPage->OnCancel();
  CDialog::OnCancel();
}

BOOL CSAPrefsDlg::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) return TRUE;
  return CDialog::PreTranslateMessage(pMsg);
}
