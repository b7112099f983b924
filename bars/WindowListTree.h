#pragma once
// CWindowListTree: what the tabs tell the window-list panel. The tab views
// call it through CMainFrame::GetWindowListTree (NULL while there is no
// panel); the panel implements it.
#include <windows.h>

class CQuillmarView;

class CWindowListTree {
 public:
  virtual ~CWindowListTree() = default;
  // A tab's view was made (after its initial update) or is being destroyed.
  virtual void AddView(CQuillmarView* pView) = 0;
  virtual void RemoveView(CQuillmarView* pView) = 0;
  // The page of pView took a new title.
  virtual void SetViewTitle(CQuillmarView* pView, LPCTSTR lpszTitle) = 0;
  // The tab's load state (1 loading, 2 loaded and not yet seen, 3 seen)
  // as the view's image.
  virtual void SetViewImage(CQuillmarView* pView, int nImage) = 0;
  // pView became the active tab.
  virtual void SelectView(CQuillmarView* pView) = 0;
};
