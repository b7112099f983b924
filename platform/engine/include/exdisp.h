#pragma once
// The WebBrowser control's automation interfaces: IWebBrowser, IWebBrowserApp
// and IWebBrowser2 (methods in their vtable order), the event interface's id
// DIID_DWebBrowserEvents2 (its DISPIDs are in exdispid.h) and the class id
// CoCreateInstance makes the control from.
//
// Strings cross this boundary as BSTRs: [out] BSTRs belong to the caller
// (SysFreeString), [in] BSTRs stay the caller's. [out] interface pointers are
// AddRef'd for the caller.
#include <docobj.h>
#include <exdisp_constants.h>
#include <exdispid.h>
#include <oaidl.h>
#include <windows.h>

DEFINE_GUID(IID_IWebBrowser, 0xEAB22AC1, 0x30C1, 0x11CF, 0xA7, 0xEB, 0x00, 0x00, 0xC0, 0x5B, 0xAE, 0x0B);
DEFINE_GUID(IID_IWebBrowserApp, 0x0002DF05, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);
DEFINE_GUID(IID_IWebBrowser2, 0xD30C1661, 0xCDAF, 0x11D0, 0x8A, 0x3E, 0x00, 0xC0, 0x4F, 0xC9, 0xE2, 0x6E);
DEFINE_GUID(DIID_DWebBrowserEvents, 0xEAB22AC2, 0x30C1, 0x11CF, 0xA7, 0xEB, 0x00, 0x00, 0xC0, 0x5B, 0xAE, 0x0B);
DEFINE_GUID(DIID_DWebBrowserEvents2, 0x34A715A0, 0x6587, 0x11D0, 0x92, 0x4A, 0x00, 0x20, 0xAF, 0xC7, 0xAC, 0x4D);
DEFINE_GUID(CLSID_WebBrowser, 0x8856F961, 0x340A, 0x11D0, 0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2);
DEFINE_GUID(CLSID_WebBrowser_V1, 0xEAB22AC3, 0x30C1, 0x11CF, 0xA7, 0xEB, 0x00, 0x00, 0xC0, 0x5B, 0xAE, 0x0B);

typedef LONG_PTR SHANDLE_PTR;

#ifndef TW_READYSTATE_DEFINED
#define TW_READYSTATE_DEFINED
typedef enum tagREADYSTATE {
  READYSTATE_UNINITIALIZED = 0,
  READYSTATE_LOADING = 1,
  READYSTATE_LOADED = 2,
  READYSTATE_INTERACTIVE = 3,
  READYSTATE_COMPLETE = 4,
} READYSTATE;
#endif

struct IWebBrowser : IDispatch {
  STDMETHOD(GoBack)() PURE;
  STDMETHOD(GoForward)() PURE;
  STDMETHOD(GoHome)() PURE;
  STDMETHOD(GoSearch)() PURE;
  // Flags, TargetFrameName, PostData and Headers may be null or VT_EMPTY.
  STDMETHOD(Navigate)(BSTR URL, VARIANT* Flags, VARIANT* TargetFrameName, VARIANT* PostData,
                      VARIANT* Headers) PURE;
  STDMETHOD(Refresh)() PURE;
  // Level: a VT_I4 of RefreshConstants (null is REFRESH_NORMAL).
  STDMETHOD(Refresh2)(VARIANT* Level) PURE;
  STDMETHOD(Stop)() PURE;
  STDMETHOD(get_Application)(IDispatch** ppDisp) PURE;
  STDMETHOD(get_Parent)(IDispatch** ppDisp) PURE;
  STDMETHOD(get_Container)(IDispatch** ppDisp) PURE;
  // The top document's IDispatch; S_FALSE with null while there is none.
  STDMETHOD(get_Document)(IDispatch** ppDisp) PURE;
  STDMETHOD(get_TopLevelContainer)(VARIANT_BOOL* pBool) PURE;
  STDMETHOD(get_Type)(BSTR* Type) PURE;
  STDMETHOD(get_Left)(LONG* pl) PURE;
  STDMETHOD(put_Left)(LONG Left) PURE;
  STDMETHOD(get_Top)(LONG* pl) PURE;
  STDMETHOD(put_Top)(LONG Top) PURE;
  STDMETHOD(get_Width)(LONG* pl) PURE;
  STDMETHOD(put_Width)(LONG Width) PURE;
  STDMETHOD(get_Height)(LONG* pl) PURE;
  STDMETHOD(put_Height)(LONG Height) PURE;
  STDMETHOD(get_LocationName)(BSTR* LocationName) PURE;
  STDMETHOD(get_LocationURL)(BSTR* LocationURL) PURE;
  STDMETHOD(get_Busy)(VARIANT_BOOL* pBool) PURE;
};

struct IWebBrowserApp : IWebBrowser {
  STDMETHOD(Quit)() PURE;
  STDMETHOD(ClientToWindow)(int* pcx, int* pcy) PURE;
  STDMETHOD(PutProperty)(BSTR Property, VARIANT vtValue) PURE;
  STDMETHOD(GetProperty)(BSTR Property, VARIANT* pvtValue) PURE;
  STDMETHOD(get_Name)(BSTR* Name) PURE;
  STDMETHOD(get_HWND)(SHANDLE_PTR* pHWND) PURE;
  STDMETHOD(get_FullName)(BSTR* FullName) PURE;
  STDMETHOD(get_Path)(BSTR* Path) PURE;
  STDMETHOD(get_Visible)(VARIANT_BOOL* pBool) PURE;
  STDMETHOD(put_Visible)(VARIANT_BOOL Value) PURE;
  STDMETHOD(get_StatusBar)(VARIANT_BOOL* pBool) PURE;
  STDMETHOD(put_StatusBar)(VARIANT_BOOL Value) PURE;
  STDMETHOD(get_StatusText)(BSTR* StatusText) PURE;
  STDMETHOD(put_StatusText)(BSTR StatusText) PURE;
  STDMETHOD(get_ToolBar)(int* Value) PURE;
  STDMETHOD(put_ToolBar)(int Value) PURE;
  STDMETHOD(get_MenuBar)(VARIANT_BOOL* Value) PURE;
  STDMETHOD(put_MenuBar)(VARIANT_BOOL Value) PURE;
  STDMETHOD(get_FullScreen)(VARIANT_BOOL* pbFullScreen) PURE;
  STDMETHOD(put_FullScreen)(VARIANT_BOOL bFullScreen) PURE;
};

struct IWebBrowser2 : IWebBrowserApp {
  // URL: VT_BSTR (or a VT_BYREF|VT_VARIANT to one). PostData: VT_ARRAY|VT_UI1
  // bytes sent with a POST; Headers: VT_BSTR of extra "Name: value\r\n" lines.
  STDMETHOD(Navigate2)(VARIANT* URL, VARIANT* Flags, VARIANT* TargetFrameName, VARIANT* PostData,
                       VARIANT* Headers) PURE;
  STDMETHOD(QueryStatusWB)(OLECMDID cmdID, OLECMDF* pcmdf) PURE;
  STDMETHOD(ExecWB)(OLECMDID cmdID, OLECMDEXECOPT cmdexecopt, VARIANT* pvaIn, VARIANT* pvaOut) PURE;
  STDMETHOD(ShowBrowserBar)(VARIANT* pvaClsid, VARIANT* pvarShow, VARIANT* pvarSize) PURE;
  STDMETHOD(get_ReadyState)(READYSTATE* plReadyState) PURE;
  STDMETHOD(get_Offline)(VARIANT_BOOL* pbOffline) PURE;
  STDMETHOD(put_Offline)(VARIANT_BOOL bOffline) PURE;
  STDMETHOD(get_Silent)(VARIANT_BOOL* pbSilent) PURE;
  STDMETHOD(put_Silent)(VARIANT_BOOL bSilent) PURE;
  STDMETHOD(get_RegisterAsBrowser)(VARIANT_BOOL* pbRegister) PURE;
  STDMETHOD(put_RegisterAsBrowser)(VARIANT_BOOL bRegister) PURE;
  STDMETHOD(get_RegisterAsDropTarget)(VARIANT_BOOL* pbRegister) PURE;
  STDMETHOD(put_RegisterAsDropTarget)(VARIANT_BOOL bRegister) PURE;
  STDMETHOD(get_TheaterMode)(VARIANT_BOOL* pbRegister) PURE;
  STDMETHOD(put_TheaterMode)(VARIANT_BOOL bRegister) PURE;
  STDMETHOD(get_AddressBar)(VARIANT_BOOL* Value) PURE;
  STDMETHOD(put_AddressBar)(VARIANT_BOOL Value) PURE;
  STDMETHOD(get_Resizable)(VARIANT_BOOL* Value) PURE;
  STDMETHOD(put_Resizable)(VARIANT_BOOL Value) PURE;
};
typedef IWebBrowser2* LPWEBBROWSER2;
