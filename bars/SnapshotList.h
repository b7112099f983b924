#pragma once
// CSnapshotList: the Window Snapshot panel of the explorer bar. Line i shows
// the name of snapshot i of the host's list (newest first); the user opens
// a snapshot (all its pages in new tabs), edits it, adds the active page to
// it, moves it up or down and deletes it. One line at most is selected.
// Every change to the list goes through the operations below, which keep
// the lines in step.
#include "bars/IconListBox.h"
#include "bars/ListPanelHost.h"

class CSnapshotList : public CIconListBox {
 public:
  enum : int { IMAGE_SNAPSHOT = 1 };

  void SetHost(CListPanelHost* pHost) { m_pHost = pHost; }
  // A list box window; the panel adds the owner-drawn styles it needs.
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(_T("LISTBOX"), nullptr, dwStyle, rect, pParentWnd, nID);
  }

  // The lines anew from the host's snapshots.
  void Fill();
  // A snapshot saved at the front of the list: its line at the top.
  void OnSnapshotAdded();

  // The actions on the selected snapshot; nothing without one.
  void OpenSnapshot();
  void EditSnapshot();
  void AddActivePage();
  void MoveUp();
  void MoveDown();
  void DeleteSnapshot();

  // The list's operations: the snapshot's pages and name replaced, two
  // snapshots exchanged, one removed. Each rewrites the lines it touches
  // and selects as the panel shows the result.
  void ReplaceSnapshot(int nIndex, const CWindowSnapshot& snapshot);
  void SwapSnapshots(int a, int b);
  void EraseSnapshot(int nIndex);

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDblClk();
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  // The selected line when it names a snapshot, else -1.
  int SelectedSnapshot() const;
  void RunCommand(UINT nID);

  CListPanelHost* m_pHost = nullptr;
  CImageList m_images;
};
