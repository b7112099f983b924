// The Window Snapshot panel: its lines, its keys, its menu and the list
// operations that keep the lines in step.
#include "bars/SnapshotList.h"

#include <utility>

#include "core/Paths.h"
#include "core/SkinBitmaps.h"
#include "core/SystemUtil.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CSnapshotList, CIconListBox)
ON_WM_CREATE()
ON_WM_CONTEXTMENU()
ON_CONTROL_REFLECT(LBN_DBLCLK, &CSnapshotList::OnDblClk)
END_MESSAGE_MAP()

BOOL CSnapshotList::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT;
  return CIconListBox::PreCreateWindow(cs);
}

int CSnapshotList::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CIconListBox::OnCreate(lpCreateStruct) == -1) return -1;
  m_images.DeleteImageList();
  if (m_images.Create(16, 15, ILC_COLOR8 | ILC_MASK, 0, 1)) {
    CBitmap bitmap;
    HBITMAP hFile = LoadSkinFile(_T("Exploer.bmp"), 16, 15);
    if (!hFile || !bitmap.Attach(hFile)) {
      if (hFile) DeleteObject(hFile);
      bitmap.LoadBitmap(IDB_EXPLORER_IMAGES);
    }
    if (bitmap.GetSafeHandle()) m_images.Add(&bitmap, RGB(255, 0, 255));
  }
  SetImageList(m_images.GetSafeHandle() ? &m_images : nullptr);
  return 0;
}

void CSnapshotList::Fill() {
  ResetContent();
  if (!m_pHost) return;
  for (const CWindowSnapshot& snapshot : m_pHost->GetSnapshotList()) AddItem(snapshot.strName, IMAGE_SNAPSHOT);
}

void CSnapshotList::OnSnapshotAdded() {
  if (m_pHost && !m_pHost->GetSnapshotList().empty())
    InsertItem(0, m_pHost->GetSnapshotList().front().strName, IMAGE_SNAPSHOT);
}

int CSnapshotList::SelectedSnapshot() const {
  if (!m_pHost) return -1;
  const int nLine = GetCurSel();
  if (nLine < 0 || nLine >= static_cast<int>(m_pHost->GetSnapshotList().size())) return -1;
  return nLine;
}

void CSnapshotList::OpenSnapshot() {
  const int i = SelectedSnapshot();
  if (i >= 0) m_pHost->OpenSnapshotPages(i);
}

void CSnapshotList::EditSnapshot() {
  const int i = SelectedSnapshot();
  if (i < 0) return;
  CWindowSnapshot copy = m_pHost->GetSnapshotList()[static_cast<size_t>(i)];
  if (!m_pHost->EditSnapshot(copy)) return;
  // The dialog may have run code that changed the list.
  if (i < static_cast<int>(m_pHost->GetSnapshotList().size())) ReplaceSnapshot(i, copy);
}

void CSnapshotList::AddActivePage() {
  const int i = SelectedSnapshot();
  if (i < 0) return;
  CSessionPage page;
  if (!m_pHost->GetActivePage(page)) return;
  CWindowSnapshot copy = m_pHost->GetSnapshotList()[static_cast<size_t>(i)];
  copy.pages.push_back(page);
  ReplaceSnapshot(i, copy);
}

void CSnapshotList::MoveUp() {
  const int i = SelectedSnapshot();
  if (i >= 1) SwapSnapshots(i - 1, i);
}

void CSnapshotList::MoveDown() {
  const int i = SelectedSnapshot();
  if (i >= 0 && i + 1 < static_cast<int>(m_pHost->GetSnapshotList().size())) SwapSnapshots(i + 1, i);
}

void CSnapshotList::DeleteSnapshot() {
  const int i = SelectedSnapshot();
  if (i >= 0) EraseSnapshot(i);
}

void CSnapshotList::ReplaceSnapshot(int nIndex, const CWindowSnapshot& snapshot) {
  if (!m_pHost) return;
  CWindowSnapshotList& list = m_pHost->GetSnapshotList();
  if (nIndex < 0 || nIndex >= static_cast<int>(list.size())) return;
  list[static_cast<size_t>(nIndex)] = snapshot;
  DeleteString(static_cast<UINT>(nIndex));
  InsertItem(nIndex, snapshot.strName, IMAGE_SNAPSHOT);
  SetCurSel(nIndex);
}

void CSnapshotList::SwapSnapshots(int a, int b) {
  if (!m_pHost) return;
  CWindowSnapshotList& list = m_pHost->GetSnapshotList();
  const int n = static_cast<int>(list.size());
  if (a < 0 || b < 0 || a >= n || b >= n || a == b) return;
  std::swap(list[static_cast<size_t>(a)], list[static_cast<size_t>(b)]);
  for (int nLine : {a, b}) {
    DeleteString(static_cast<UINT>(nLine));
    InsertItem(nLine, list[static_cast<size_t>(nLine)].strName, IMAGE_SNAPSHOT);
  }
  SetCurSel(a);
}

void CSnapshotList::EraseSnapshot(int nIndex) {
  if (!m_pHost) return;
  CWindowSnapshotList& list = m_pHost->GetSnapshotList();
  if (nIndex < 0 || nIndex >= static_cast<int>(list.size())) return;
  list.erase(list.begin() + nIndex);
  DeleteString(static_cast<UINT>(nIndex));
  SetCurSel(nIndex < GetCount() ? nIndex : -1);
}

void CSnapshotList::OnDblClk() { OpenSnapshot(); }

void CSnapshotList::RunCommand(UINT nID) {
  switch (nID) {
    case ID_SNAPSHOT_OPEN: OpenSnapshot(); break;
    case ID_SNAPSHOT_DELETE: DeleteSnapshot(); break;
    case ID_SNAPSHOT_EDIT: EditSnapshot(); break;
    case ID_SNAPSHOT_MOVE_UP: MoveUp(); break;
    case ID_SNAPSHOT_MOVE_DOWN: MoveDown(); break;
    case ID_SNAPSHOT_ADD_ACTIVE_PAGE: AddActivePage(); break;
    default: break;
  }
}

void CSnapshotList::OnContextMenu(CWnd*, CPoint point) {
  if (GetCurSel() < 0) {
    MessageBeep(1);
    return;
  }
  CMenu menu;
  if (!menu.LoadMenu(IDR_SNAPSHOT_PANEL_MENU)) return;
  CMenu* pPopup = menu.GetSubMenu(0);
  if (!pPopup) return;
  CSessionPage page;
  if (!m_pHost || !m_pHost->GetActivePage(page))
    pPopup->EnableMenuItem(ID_SNAPSHOT_ADD_ACTIVE_PAGE, MF_BYCOMMAND | MF_GRAYED);
  const UINT nID = static_cast<UINT>(::TrackPopupMenu(pPopup->GetSafeHmenu(), TPM_RETURNCMD | TPM_RIGHTBUTTON, point.x,
                                                      point.y, 0, GetSafeHwnd(), nullptr));
  if (nID) RunCommand(nID);
}

BOOL CSnapshotList::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_hWnd && IsWindowVisible()) {
    const BOOL bCtrl = IsCtrlDown();
    switch (pMsg->wParam) {
      case VK_TAB:
        if (m_pHost) m_pHost->ShowNextPanel(!IsShiftDown());
        return TRUE;
      case VK_RETURN:
      case VK_SPACE:
        OpenSnapshot();
        return TRUE;
      case VK_DELETE:
        DeleteSnapshot();
        return TRUE;
      case 'A':
        if (!bCtrl) break;
        AddActivePage();
        return TRUE;
      case 'E':
        if (!bCtrl) break;
        EditSnapshot();
        return TRUE;
      case VK_UP:
        if (!bCtrl) break;
        MoveUp();
        return TRUE;
      case VK_DOWN:
        if (!bCtrl) break;
        MoveDown();
        return TRUE;
      default:
        break;
    }
  }
  return CIconListBox::PreTranslateMessage(pMsg);
}
