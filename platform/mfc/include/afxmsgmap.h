#pragma once
// Message maps: the table that connects window messages, commands and
// notifications to the typed member handlers of a CCmdTarget class.
//
//   class CMainFrame : public CFrameWnd {
//     ...
//     afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
//     afx_msg void OnFileClose();
//     DECLARE_MESSAGE_MAP()
//   };
//   BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
//     ON_WM_CREATE()
//     ON_COMMAND(ID_FILE_CLOSE, &CMainFrame::OnFileClose)
//   END_MESSAGE_MAP()
//
// Each entry (afxmsg_.h) holds what it matches (a message, or a command or
// notification code with an id range) and a small adapter generated for that
// line: it unpacks the message parameters and calls the handler through a
// member pointer converted to the class of the map with the exact signature
// the entry expects, so a handler of another signature does not compile.
// Handlers may be members of the class or of one of its bases.
//
// Look-up: the class's own entries in table order, then its base class's
// map, and so on up to CCmdTarget. The first entry that matches handles the
// message. A window message that no entry matches goes to the window's
// default procedure (CWnd::DefWindowProc); a command that no entry matches
// is passed on along the command route (CCmdTarget::OnCmdMsg).
//
// Areas that need messages the framework does not list define their own
// ON_WM_... macros with AFX_MSG_ENTRY in their headers.
#include <type_traits>

#include <windows.h>

class CCmdTarget;
class CCmdUI;

#define afx_msg

// Command codes of CCmdTarget::OnCmdMsg: a menu item, accelerator or button
// command, and the update pass that asks a handler to set the item's state
// (pExtra is then the CCmdUI). Control notifications pass their own code
// (HIWORD(wParam) of WM_COMMAND); WM_NOTIFY passes MAKELONG(code, WM_NOTIFY)
// with an AFX_NOTIFY as pExtra.
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI (static_cast<int>(0xFFFFFFFF))

// Messages a parent reflects back to the child control that sent them.
#define WM_REFLECT_BASE 0xBC00

// ON_WM_CTLCOLOR matches every WM_CTLCOLOR... message; the handler is told
// which by nCtlColor.
#define WM_CTLCOLOR 0x0019
#ifndef CTLCOLOR_MSGBOX
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6
#endif

struct AFX_NOTIFY {
  LRESULT* pResult;
  NMHDR* pNMHDR;
};

namespace tw::mfc {

// What an adapter receives: the window message, or the command with its id
// and extra data (CN_UPDATE_COMMAND_UI: the CCmdUI; WM_NOTIFY: the AFX_NOTIFY;
// WM_CTLCOLOR: nID is the CTLCOLOR_ kind).
struct MsgCall {
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  UINT nID = 0;
  void* pExtra = nullptr;
};

// Window messages: the message result. Commands and notifications: nonzero
// when handled (FALSE from an ..._EX handler passes the command on).
using MsgAdapter = LRESULT (*)(CCmdTarget* target, MsgCall& call);

template <class C, class F>
using Member = F C::*;

template <class R>
LRESULT ToResult(R r) {
  if constexpr (std::is_pointer_v<R>)
    return reinterpret_cast<LRESULT>(r);
  else
    return static_cast<LRESULT>(r);
}

// Calls a handler; a void handler gives 0.
template <class C, class R, class... P, class... A>
LRESULT Call(C* obj, R (C::*fn)(P...), A&&... args) {
  if constexpr (std::is_void_v<R>) {
    (obj->*fn)(static_cast<A&&>(args)...);
    return 0;
  } else {
    return ToResult((obj->*fn)(static_cast<A&&>(args)...));
  }
}

// Calls a command handler: a void handler has handled the command; a BOOL
// handler says so itself.
template <class C, class R, class... P, class... A>
LRESULT Command(C* obj, R (C::*fn)(P...), A&&... args) {
  if constexpr (std::is_void_v<R>) {
    (obj->*fn)(static_cast<A&&>(args)...);
    return TRUE;
  } else {
    return (obj->*fn)(static_cast<A&&>(args)...) ? TRUE : FALSE;
  }
}

// Calls an update handler; it has handled the update unless it asked to
// continue routing (CCmdUI::ContinueRouting).
template <class C>
LRESULT Update(C* obj, void (C::*fn)(CCmdUI*), MsgCall& call);

}  // namespace tw::mfc

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;  // the window message; WM_COMMAND / WM_NOTIFY (+ WM_REFLECT_BASE) for commands
  UINT nCode;     // commands and notifications: the code, compared in its low 16 bits
  UINT nID;       // commands and notifications: the first id
  UINT nLastID;   // and the last
  const UINT* pnRegistered;  // ON_REGISTERED_MESSAGE: the variable that holds the number
  tw::mfc::MsgAdapter pfn;   // nullptr ends the table
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();  // nullptr for CCmdTarget's own map
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// In the class: the map's accessors (leaves the access protected). Like
// DECLARE_DYNAMIC it marks its override, so a class's other overrides are
// marked override too.
#define DECLARE_MESSAGE_MAP()                   \
 protected:                                     \
  static const AFX_MSGMAP* GetThisMessageMap(); \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                               \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }          \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                          \
    using ThisClass [[maybe_unused]] = theClass;                                             \
    using TheBaseClass = baseClass;                                                          \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {
#define END_MESSAGE_MAP()                                                                    \
      {0, 0, 0, 0, nullptr, nullptr}};                                                       \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
    return &messageMap;                                                                      \
  }

// One entry. Sig is the handler's function type, fn the member pointer as
// written in the map, how one of Call / Command, and the rest the arguments
// unpacked from the MsgCall `m`.
#define AFX_MSG_ENTRY_EX(msg, code, id, last, reg, Sig, fn, how, ...)                            \
  {(msg), static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(last), (reg),        \
   [](CCmdTarget* t_, [[maybe_unused]] ::tw::mfc::MsgCall& m) -> LRESULT {                       \
     return ::tw::mfc::how(static_cast<ThisClass*>(t_),                                          \
                           static_cast<::tw::mfc::Member<ThisClass, Sig>>(fn) __VA_OPT__(, ) __VA_ARGS__); \
   }},
// A window message handled by the member `name` of the class (or a base).
#define AFX_MSG_ENTRY(msg, Sig, name, ...) \
  AFX_MSG_ENTRY_EX(msg, 0, 0, 0, nullptr, Sig, &ThisClass::name, Call __VA_OPT__(, ) __VA_ARGS__)
