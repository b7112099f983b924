#pragma once
// Connection points: how an object finds the sinks of its outgoing
// interfaces (events) and how sinks attach to it.
#include <oaidl.h>
#include <servprov.h>

DEFINE_GUID(IID_IConnectionPointContainer, 0xB196B284, 0xBAB4, 0x101A, 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07);
DEFINE_GUID(IID_IEnumConnectionPoints, 0xB196B285, 0xBAB4, 0x101A, 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07);
DEFINE_GUID(IID_IConnectionPoint, 0xB196B286, 0xBAB4, 0x101A, 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07);
DEFINE_GUID(IID_IEnumConnections, 0xB196B287, 0xBAB4, 0x101A, 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07);

struct IConnectionPoint;
struct IConnectionPointContainer;

typedef struct tagCONNECTDATA {
  IUnknown* pUnk;
  DWORD dwCookie;
} CONNECTDATA, *LPCONNECTDATA;

struct IEnumConnections : IUnknown {
  STDMETHOD(Next)(ULONG count, CONNECTDATA* data, ULONG* fetched) PURE;
  STDMETHOD(Skip)(ULONG count) PURE;
  STDMETHOD(Reset)() PURE;
  STDMETHOD(Clone)(IEnumConnections** e) PURE;
};

struct IEnumConnectionPoints : IUnknown {
  STDMETHOD(Next)(ULONG count, IConnectionPoint** points, ULONG* fetched) PURE;
  STDMETHOD(Skip)(ULONG count) PURE;
  STDMETHOD(Reset)() PURE;
  STDMETHOD(Clone)(IEnumConnectionPoints** e) PURE;
};

struct IConnectionPoint : IUnknown {
  STDMETHOD(GetConnectionInterface)(IID* iid) PURE;
  STDMETHOD(GetConnectionPointContainer)(IConnectionPointContainer** container) PURE;
  // Attaches sink (asked for the outgoing interface; CONNECT_E_CANNOTCONNECT
  // when it lacks it) and hands back a cookie, never 0, that names the
  // connection for Unadvise.
  STDMETHOD(Advise)(IUnknown* sink, DWORD* cookie) PURE;
  // CONNECT_E_NOCONNECTION for a cookie that names no connection.
  STDMETHOD(Unadvise)(DWORD cookie) PURE;
  STDMETHOD(EnumConnections)(IEnumConnections** e) PURE;
};
typedef IConnectionPoint* LPCONNECTIONPOINT;

struct IConnectionPointContainer : IUnknown {
  STDMETHOD(EnumConnectionPoints)(IEnumConnectionPoints** e) PURE;
  // The point of outgoing interface riid (AddRef'd), or CONNECT_E_NOCONNECTION.
  STDMETHOD(FindConnectionPoint)(REFIID riid, IConnectionPoint** point) PURE;
};
typedef IConnectionPointContainer* LPCONNECTIONPOINTCONTAINER;

// Controls and their sites: the container tells a control that its
// ambient properties changed (OnAmbientPropertyChange, DISPID_UNKNOWN for
// "any of them"); the control reads them back through its client site's
// IDispatch.
DEFINE_GUID(IID_IOleControl, 0xB196B288, 0xBAB4, 0x101A, 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07);
DEFINE_GUID(IID_IOleControlSite, 0xB196B289, 0xBAB4, 0x101A, 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07);

typedef struct tagPOINTL { LONG x; LONG y; } POINTL;
typedef struct tagPOINTF { float x; float y; } POINTF;

typedef struct tagCONTROLINFO {
  ULONG cb;
  HACCEL hAccel;
  USHORT cAccel;
  DWORD dwFlags;
} CONTROLINFO, *LPCONTROLINFO;

struct tagMSG;

struct IOleControl : IUnknown {
  STDMETHOD(GetControlInfo)(CONTROLINFO* pCI) PURE;
  STDMETHOD(OnMnemonic)(tagMSG* pMsg) PURE;
  STDMETHOD(OnAmbientPropertyChange)(DISPID dispID) PURE;
  STDMETHOD(FreezeEvents)(BOOL bFreeze) PURE;
};
typedef IOleControl* LPOLECONTROL;

struct IOleControlSite : IUnknown {
  STDMETHOD(OnControlInfoChanged)() PURE;
  STDMETHOD(LockInPlaceActive)(BOOL fLock) PURE;
  STDMETHOD(GetExtendedControl)(IDispatch** ppDisp) PURE;
  STDMETHOD(TransformCoords)(POINTL* pPtlHimetric, POINTF* pPtfContainer, DWORD dwFlags) PURE;
  // S_OK: the container used the keystroke; S_FALSE: the control goes on.
  STDMETHOD(TranslateAccelerator)(tagMSG* pMsg, DWORD grfModifiers) PURE;
  STDMETHOD(OnFocus)(BOOL fGotFocus) PURE;
  STDMETHOD(ShowPropertyFrame)() PURE;
};
typedef IOleControlSite* LPOLECONTROLSITE;

// How a container learns a control's default event interface.
DEFINE_GUID(IID_IProvideClassInfo, 0xB196B283, 0xBAB4, 0x101A, 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07);
DEFINE_GUID(IID_IProvideClassInfo2, 0xA6BC3AC0, 0xDBAA, 0x11CE, 0x9D, 0xE3, 0x00, 0xAA, 0x00, 0x4B, 0xB8, 0x51);

typedef enum tagGUIDKIND { GUIDKIND_DEFAULT_SOURCE_DISP_IID = 1 } GUIDKIND;

struct IProvideClassInfo : IUnknown {
  STDMETHOD(GetClassInfo)(ITypeInfo** ppTI) PURE;
};

struct IProvideClassInfo2 : IProvideClassInfo {
  // GUIDKIND_DEFAULT_SOURCE_DISP_IID: the dispinterface the object's events
  // are fired on.
  STDMETHOD(GetGUID)(DWORD dwGuidKind, GUID* pGUID) PURE;
};
