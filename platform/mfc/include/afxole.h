#pragma once
// The framework's OLE drag and drop: the data a drop brings, the data a drag
// offers, and a window's drop target.
#include <afxwin.h>
#include <ole2.h>

// A data object seen by a drop target (or pasted). Attach does not AddRef;
// with bAutoRelease the object is released by Release / the destructor.
class COleDataObject {
 public:
  COleDataObject() = default;
  ~COleDataObject() { Release(); }
  COleDataObject(const COleDataObject&) = delete;
  COleDataObject& operator=(const COleDataObject&) = delete;

  void Attach(LPDATAOBJECT lpDataObject, BOOL bAutoRelease = TRUE);
  LPDATAOBJECT Detach();
  void Release();
  LPDATAOBJECT GetIDataObject(BOOL bAddRef) const;

  BOOL IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr) const;
  // A global block the caller owns (GlobalFree), or NULL when the data
  // object has no such format in global memory.
  HGLOBAL GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr) const;

 private:
  LPDATAOBJECT m_lpDataObject = nullptr;
  BOOL m_bAutoRelease = FALSE;
};

// Data offered by a drag: global blocks by format. The source owns the
// blocks given to CacheGlobalData and frees them when emptied or destroyed;
// a receiver's GetData gets a copy it frees.
class COleDataSource : public CCmdTarget {
 public:
  COleDataSource();
  ~COleDataSource() override;
  COleDataSource(const COleDataSource&) = delete;
  COleDataSource& operator=(const COleDataSource&) = delete;

  void CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc = nullptr);
  void Empty();
  // Runs the drag (see oledrag.h): the effect the target took, or
  // DROPEFFECT_NONE when the drag was cancelled.
  DROPEFFECT DoDragDrop(DWORD dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                        LPCRECT lpRectStartDrag = nullptr, void* pDropSource = nullptr);
  // The data object (AddRef'd) that offers this source's data; it lives on
  // while held, serving nothing after the source is destroyed.
  LPDATAOBJECT GetDataObject();

 private:
  class Impl;
  Impl* m_pImpl = nullptr;
};

// A window's drop target. Register makes the window take OLE drops; the
// On... members get the data and the point in the window's client
// coordinates. The defaults accept nothing: OnDragEnter returns
// OnDragOver's answer, OnDragOver DROPEFFECT_NONE, OnDrop FALSE.
// The target must outlive its registration; the destructor revokes it.
class COleDropTarget : public CCmdTarget {
 public:
  COleDropTarget();
  ~COleDropTarget() override;
  COleDropTarget(const COleDropTarget&) = delete;
  COleDropTarget& operator=(const COleDropTarget&) = delete;

  BOOL Register(CWnd* pWnd);
  void Revoke();
  HWND GetRegisteredWindow() const { return m_hWnd; }

  virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
  virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
  virtual void OnDragLeave(CWnd* pWnd);
  virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);

 private:
  class Impl;
  friend class Impl;
  Impl* m_pImpl = nullptr;
  HWND m_hWnd = nullptr;
};
