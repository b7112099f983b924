#pragma once
// CComboDropTarget: the drop target of the address edit and the search edit.
// A dropped file (the first of several), text or URL replaces the edit's
// text; nothing is opened. Register it on the edit with
// COleDropTarget::Register; the edit's window text is what changes.
#include <afxole.h>

class CComboDropTarget : public COleDropTarget {
 public:
  DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
  DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
  BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;

  // The clipboard format "UniformResourceLocator".
  static CLIPFORMAT URLFormat();
};
