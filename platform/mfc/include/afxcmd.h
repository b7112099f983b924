#pragma once
// CCmdTarget, the base of everything that handles commands, and CCmdUI, the
// state of one command's user-interface item during the update pass.
//
// The command route. A WM_COMMAND or WM_NOTIFY reaches the window it was
// sent to (CWnd::OnCommand / CWnd::OnNotify), which calls its own
// OnCmdMsg. Each class's OnCmdMsg first offers the command to the targets
// in front of it and then to its own map: a frame offers it to its active
// view (which offers it to its document) before its own map, and then to
// the application. The first handler found ends the route. The update pass
// (CN_UPDATE_COMMAND_UI) walks the same route, so the handler that would
// run the command is the one that sets its state.
#include <afx.h>
#include <afxmsgmap.h>

class CMenu;
class CWnd;

// Filled instead of calling the handler when OnCmdMsg is only asked
// whether a handler exists.
struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget;
  const AFX_MSGMAP_ENTRY* pEntry;
};

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)

 public:
  CCmdTarget() = default;
  ~CCmdTarget() override = default;

  // Looks the command up in this object's map (derived class first) and
  // runs the handler. nCode: CN_COMMAND, CN_UPDATE_COMMAND_UI (pExtra: the
  // CCmdUI), a control notification code, or MAKELONG(code, WM_NOTIFY)
  // (pExtra: the AFX_NOTIFY). With pHandlerInfo, only says whether a
  // handler exists and fills pHandlerInfo. Returns whether it was handled.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

  // The first entry of the map chain for a window message, or nullptr.
  const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message) const;

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;
};

// The state of one item: a menu item (m_pMenu, m_nIndex), a control window
// (m_pOther), or a bar's button (a derived class of the bar). Handlers set
// the state with Enable, SetCheck, SetRadio and SetText.
class CCmdUI {
 public:
  CCmdUI() = default;
  virtual ~CCmdUI() = default;

  UINT m_nID = 0;
  UINT m_nIndex = 0;          // the item's position in m_pMenu
  CMenu* m_pMenu = nullptr;   // the popup that holds the item
  CMenu* m_pSubMenu = nullptr;  // set when the item opens a popup: its state is left alone
  CMenu* m_pParentMenu = nullptr;
  CWnd* m_pOther = nullptr;   // a control window instead of a menu
  BOOL m_bEnableChanged = FALSE;
  BOOL m_bContinueRouting = FALSE;
  UINT m_nIndexMax = 0;       // the item count of m_pMenu when the pass started

  // Enabling a control that has the focus moves the focus on first.
  virtual void Enable(BOOL bOn = TRUE);
  // 0 unchecked, 1 checked, 2 indeterminate (buttons only; a menu shows 1).
  virtual void SetCheck(int nCheck = 1);
  // A menu item shows a bullet instead of a check mark.
  virtual void SetRadio(BOOL bOn = TRUE);
  virtual void SetText(LPCTSTR lpszText);
  // Called by an update handler that wants the targets after it asked too.
  void ContinueRouting() { m_bContinueRouting = TRUE; }

  // Runs the update pass of m_nID on pTarget's route. When no update
  // handler set the enabled state and bDisableIfNoHndler is set, an item
  // whose command has no handler on the route is disabled.
  BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};

template <class C>
LRESULT tw::mfc::Update(C* obj, void (C::*fn)(CCmdUI*), MsgCall& call) {
  CCmdUI* ui = static_cast<CCmdUI*>(call.pExtra);
  ui->m_bContinueRouting = FALSE;
  (obj->*fn)(ui);
  return ui->m_bContinueRouting ? FALSE : TRUE;
}
