#pragma once
// CListPanelHost: what the Closed URL and Window Snapshot panels ask of
// their owner (the main frame implements it): the two lists it keeps, the
// pages they open and the dialog that edits a snapshot. UI thread only.
#include <afxwin.h>

#include "favorites/WindowSnapshot.h"

class CQuillmarView;

class CListPanelHost {
 public:
  // The closed pages, newest first: their number and the address of one.
  virtual int GetClosedPageCount() = 0;
  virtual CString GetClosedPageURL(int nIndex) = 0;
  // Entry nIndex leaves the closed-page lists; the panel deletes its own line.
  virtual void ForgetClosedPage(int nIndex) = 0;
  // A page in a new tab; NULL when no tab was made.
  virtual CQuillmarView* OpenClosedPage(LPCTSTR lpszURL, BOOL bActivate) = 0;

  // The saved snapshots, newest first. The panel changes them in place.
  virtual CWindowSnapshotList& GetSnapshotList() = 0;
  // Opens every page of snapshot nIndex in a new tab at the end of the row,
  // none activated (the old tabs first closed when the settings say so).
  virtual void OpenSnapshotPages(int nIndex) = 0;
  // The active tab's page with its switches; FALSE when no tab is active.
  virtual BOOL GetActivePage(CSessionPage& page) = 0;
  // The editing dialog on the snapshot; TRUE on OK with its new name and pages.
  virtual BOOL EditSnapshot(CWindowSnapshot& snapshot) = 0;

  // Tab and Shift+Tab: the explorer bar's next or previous panel.
  virtual void ShowNextPanel(BOOL bForward) = 0;

 protected:
  ~CListPanelHost() = default;
};
