#pragma once
// Control containment: windows that host COM controls.
//
//   AfxEnableControlContainer(&m_occManager);     // at start-up
//   m_wndCtrl.CreateControl(clsid, NULL, WS_CHILD | WS_VISIBLE, rect, this, id);
//
// The manager makes one COleControlContainer per hosting window (at its
// first control) and one COleControlSite per control; a program replaces
// the site by overriding COccManager::CreateSite. The container belongs to
// the hosting window (CWnd::m_pCtrlCont) and goes with it; a site lives as
// long as its control's window and is reference counted (ExternalAddRef /
// ExternalRelease): the container's reference is dropped when the control
// is destroyed, and the site is deleted when the last one goes.
//
// Creating a control: CoCreateInstance(clsid), SetClientSite(site), the
// event sink is connected to the control's default source interface, then
// DoVerb(OLEIVERB_INPLACEACTIVATE) in the hosting window at rect. The
// control's own window (IOleWindow::GetWindow of its in-place object) is
// subclassed by the CWnd given to CreateControl; a control that makes no
// window gets a plain child window made by the site, so the CWnd always has
// one. Destroying the control: its window destroyed, the event sink cut,
// IOleObject::Close(OLECLOSE_NOSAVE), SetClientSite(NULL), the control
// released.
//
// What the site answers when the control asks: IOleClientSite,
// IOleInPlaceSite(Ex) (the hosting window; position = the creation rect;
// no frame or document window), IOleControlSite, IDispatch for ambient
// properties (the hosting window's CWnd::OnAmbientProperty first, then the
// defaults: USERMODE TRUE, UIDEAD, SHOWHATCHING, SHOWGRABHANDLES FALSE,
// LOCALEID the user's locale, everything else DISP_E_MEMBERNOTFOUND), then GetInterfaceHook for any
// other interface (the program's host interfaces).
#include <vector>

#include <afxwin.h>
#include <afxdisp.h>
#include <afxocc_events.h>
#include <ole2.h>
#include <olectl.h>
#include <oleidl.h>

class COleControlContainer;
class COleControlSite;
namespace tw::mfc {
class SiteObject;
class EventSink;
}

class COccManager : public CCmdTarget {
 public:
  COccManager() = default;
  ~COccManager() override = default;

  // The container of pWnd, owned by pWnd from then on.
  virtual COleControlContainer* CreateContainer(CWnd* pWnd);
  // A new site for one control of pCtrlCont; the container takes it.
  virtual COleControlSite* CreateSite(COleControlContainer* pCtrlCont);
};

// pOccManager stays the caller's and must outlive every hosted control;
// NULL: the framework's own manager.
void AfxEnableControlContainer(COccManager* pOccManager = nullptr);
// The manager in use; NULL before containment is enabled.
COccManager* AfxGetOccManager();

class COleControlContainer : public CCmdTarget {
 public:
  explicit COleControlContainer(CWnd* pWnd);
  // Destroys every control still hosted.
  ~COleControlContainer() override;

  // Makes a site through the manager and the control in it; on failure the
  // site is gone again and pWndCtrl has no window.
  virtual BOOL CreateControl(CWnd* pWndCtrl, REFCLSID clsid, LPCTSTR lpszWindowName, DWORD dwStyle,
                             const RECT& rect, UINT nID);
  // The site of the control with this id; NULL when there is none.
  COleControlSite* FindItem(UINT nID) const;
  int GetSiteCount() const;

  CWnd* m_pWnd;  // the hosting window, not owned

 private:
  friend class COleControlSite;
  void RemoveSite(COleControlSite* pSite);
  std::vector<COleControlSite*> m_sites;  // each holds the container's reference
};

class COleControlSite : public CCmdTarget {
 public:
  explicit COleControlSite(COleControlContainer* pCtrlCont);
  ~COleControlSite() override;

  // See the header's comment for the steps. S_OK, or the failing step's
  // error with nothing left behind.
  virtual HRESULT CreateControl(CWnd* pWndCtrl, REFCLSID clsid, LPCTSTR lpszWindowName, DWORD dwStyle,
                                const RECT& rect, UINT nID);
  // Destroys the window and closes and releases the control; the container
  // forgets the site. May delete this object.
  virtual void DestroyControl();
  // Moves the control (hosting window's client coordinates).
  virtual void MoveWindow(const RECT& rect);
  // The site's own COM identity: the client site the control was given.
  IOleClientSite* GetClientSite();
  IUnknown* GetControlUnknown() const { return m_pObject; }

  // The site's interfaces, then GetInterfaceHook. AddRefs what it hands out.
  HRESULT ExternalQueryInterface(REFIID iid, void** ppvObj);
  DWORD ExternalAddRef();
  DWORD ExternalRelease();  // deletes the site at 0

  COleControlContainer* m_pCtrlCont;  // NULL once the control is destroyed
  CWnd* m_pWndCtrl = nullptr;         // the CWnd of the control's window (not owned)
  HWND m_hWnd = nullptr;
  UINT m_nID = 0;
  CRect m_rect;
  CLSID m_clsid{};
  IOleObject* m_pObject = nullptr;                    // owned reference
  IOleInPlaceObject* m_pInPlaceObject = nullptr;      // owned reference, NULL when not answered
  IOleInPlaceActiveObject* m_pActiveObject = nullptr; // owned reference, NULL when not answered
  BOOL m_bInPlaceActive = FALSE;

 protected:
  // Another interface the control asks the site for (host interfaces of
  // the program); NULL when there is none. The pointer is not AddRef'd
  // here: ExternalQueryInterface does it.
  virtual LPUNKNOWN GetInterfaceHook(REFIID iid);
  // The default of an ambient property the hosting window did not answer.
  virtual BOOL GetAmbientProperty(DISPID dispid, VARIANT* pvar);
  // The control's default source interface; FALSE when it has none.
  virtual BOOL GetEventIID(IID* piid);

 private:
  friend class tw::mfc::SiteObject;
  friend class tw::mfc::EventSink;
  HRESULT AmbientInvoke(DISPID dispid, WORD flags, VARIANT* pvarResult);
  void FireEvent(DISPID dispid, DISPPARAMS* pParams);
  void ConnectSink();
  void DisconnectSink();
  void ReleaseControl();

  tw::mfc::SiteObject* m_pSiteObject;  // the COM face, owned
  DWORD m_dwRef = 1;                   // the container's reference
  IConnectionPoint* m_pEventPoint = nullptr;
  DWORD m_dwEventCookie = 0;
  tw::mfc::EventSink* m_pEventSink = nullptr;
  BOOL m_bOwnWindow = FALSE;  // the control made no window: the site made m_hWnd
  BOOL m_bDestroying = FALSE;
};
