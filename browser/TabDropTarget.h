#pragma once
// CTabBarDropTarget: the tab strip takes links and URL texts. Dragged over a
// tab, data offering "UniformResourceLocator" shows the copy effect; dropped
// on a tab, its text (CF_TEXT first, else the URL format) makes that tab's
// page navigate there. A text that would run script does nothing, and a
// navigation-locked page refuses as it refuses any navigation. The main
// frame registers it on its strip; it keeps no data of its own.
#include <afxole.h>
#include <afxwin.h>

class CBCGTabWnd;

class CTabBarDropTarget : public COleDropTarget {
 public:
  CTabBarDropTarget() = default;
  ~CTabBarDropTarget() override = default;

  DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
  BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;

  // The tab of the strip under the screen point navigates to the text.
  void DropURLOnTab(CBCGTabWnd* pStrip, CPoint ptScreen, const CString& strURL);

  // The clipboard format "UniformResourceLocator".
  static CLIPFORMAT URLFormat();
  // The text of a global block (which is freed): up to its first NUL, never
  // past the block's end. FALSE without a readable block.
  static BOOL TakeText(HGLOBAL hGlobal, CString& strText);
};
