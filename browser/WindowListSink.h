#pragma once
// CWindowListSink: what the tabs tell the window-list panel. The tab views
// reach it through their host (CTabHost::GetWindowListSink, NULL while
// there is no panel); the panel implements it and the main frame hands it
// to the views.
#include <windows.h>

class CQuillmarView;

class CWindowListSink {
 public:
  virtual ~CWindowListSink() = default;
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
