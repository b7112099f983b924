#pragma once
// OLE drag and drop: windows register a drop target; a source offers a data
// object with DoDragDrop.
//
// Where the windows are shown on a display, a drag follows its pointer: the
// capture holds the pointer, each move finds the target under it
// (DragEnter, DragOver, DragLeave as it passes from one to another, and
// GiveFeedback to the source), and the source's QueryContinueDrag decides,
// at each move, button and key (Escape pressed), whether it goes on, drops
// on the target under the pointer (Drop, or DragLeave when the target
// answered DROPEFFECT_NONE) or is cancelled. A source of NULL drops when
// the left button is let go and cancels on Escape.
//
// Headless the layer has no pointer to follow, so a drag does not wander:
// DoDragDrop hands the drag to the desktop's drag plan. Outside tests the
// plan is empty and every drag is cancelled (DRAGDROP_S_CANCEL, effect NONE)
// without the source's or any target's methods being called. The test driver
// (platform/testing/oledrag.h) can plan the next drag to end on a window:
// the target registered on that window, or on its nearest ancestor with
// one, then sees DragEnter, DragOver and Drop (or DragLeave when it answers
// DROPEFFECT_NONE) at the planned point, with the key state MK_LBUTTON.
// Targets are held (AddRef) from RegisterDragDrop to RevokeDragDrop; a
// window destroyed without a revoke keeps its target until the process ends.
#include <objidl.h>
#include <ocidl.h>

typedef DWORD DROPEFFECT;
#define DROPEFFECT_NONE 0
#define DROPEFFECT_COPY 1
#define DROPEFFECT_MOVE 2
#define DROPEFFECT_LINK 4
#define DROPEFFECT_SCROLL 0x80000000
// The key state of a drag: the MK_ flags of the mouse messages and Alt.
#define MK_ALT 0x20

#define DRAGDROP_S_DROP _HRESULT_TYPEDEF_(0x00040100L)
#define DRAGDROP_S_CANCEL _HRESULT_TYPEDEF_(0x00040101L)
#define DRAGDROP_S_USEDEFAULTCURSORS _HRESULT_TYPEDEF_(0x00040102L)
#define DRAGDROP_E_NOTREGISTERED _HRESULT_TYPEDEF_(0x80040100L)
#define DRAGDROP_E_ALREADYREGISTERED _HRESULT_TYPEDEF_(0x80040101L)
#define DRAGDROP_E_INVALIDHWND _HRESULT_TYPEDEF_(0x80040102L)

DEFINE_GUID(IID_IDropSource, 0x00000121, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);
DEFINE_GUID(IID_IDropTarget, 0x00000122, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);

struct IDropSource : IUnknown {
  STDMETHOD(QueryContinueDrag)(BOOL fEscapePressed, DWORD grfKeyState) PURE;
  STDMETHOD(GiveFeedback)(DWORD dwEffect) PURE;
};
typedef IDropSource* LPDROPSOURCE;

// Points are on the screen.
struct IDropTarget : IUnknown {
  STDMETHOD(DragEnter)(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) PURE;
  STDMETHOD(DragOver)(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) PURE;
  STDMETHOD(DragLeave)() PURE;
  STDMETHOD(Drop)(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) PURE;
};
typedef IDropTarget* LPDROPTARGET;

// DRAGDROP_E_INVALIDHWND for a window that does not exist, E_INVALIDARG
// for a null target, DRAGDROP_E_ALREADYREGISTERED when the window has one.
HRESULT RegisterDragDrop(HWND hwnd, LPDROPTARGET pDropTarget);
// DRAGDROP_E_NOTREGISTERED when the window has none.
HRESULT RevokeDragDrop(HWND hwnd);
// DRAGDROP_S_DROP with *pdwEffect the target's effect (within
// dwOKEffects), or DRAGDROP_S_CANCEL with DROPEFFECT_NONE.
HRESULT DoDragDrop(LPDATAOBJECT pDataObj, LPDROPSOURCE pDropSource, DWORD dwOKEffects, LPDWORD pdwEffect);

// The head of a CF_HDROP block: the byte offset of the file list, the drop
// point, whether it lies in the non-client area, whether names are wide.
// The list is NUL-separated names ending with an empty name.
typedef struct _DROPFILES {
  DWORD pFiles;
  POINT pt;
  BOOL fNC;
  BOOL fWide;
} DROPFILES, *LPDROPFILES;
