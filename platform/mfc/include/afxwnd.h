#pragma once
// CWnd: the framework object of a window.
//
// Handle map. A window made by Create / CreateEx, or taken with Attach or
// SubclassWindow, is mapped permanently to its object until WM_NCDESTROY
// (or Detach). FromHandle of any other window returns a temporary CWnd that
// the framework owns and deletes at the next idle time (CWinThread::OnIdle,
// or DeleteTempMap): never keep such a pointer beyond the message at hand.
//
// Creation. CreateEx calls PreCreateWindow, then the platform's
// CreateWindowEx. The window is joined to its object at its first message,
// so the object handles WM_NCCREATE and WM_CREATE, whatever the class: a
// window of a class of the platform (a control) starts in the framework's
// procedure, and the class's own procedure becomes the object's default.
//
// Messages reach WindowProc, which looks up the message map (OnWndMsg) and
// passes what no entry handles to DefWindowProc: the procedure the window
// had before it was subclassed, else the platform's default. The base
// handlers (CWnd::OnSize...) ignore their arguments and give the message
// being handled to DefWindowProc (Default()).
//
// Destruction. At WM_NCDESTROY the object is detached and PostNcDestroy is
// called last (frames and views delete themselves there). Destroying the
// object of a live mapped window destroys the window first. The object of
// the application's main window posts WM_QUIT at its WM_NCDESTROY.
//
// A member must not be called through a null pointer (GetSafeHwnd
// included); test the pointer.
#include <afxcmd.h>
#include <afxstr.h>
#include <atltypes.h>

class CDC;
class CRgn;
class CMenu;
class CFrameWnd;
struct CCreateContext;
class COleControlSite;
class COleControlContainer;
struct AFX_EVENTSINKMAP;
struct IUnknown;
struct tagVARIANT;
namespace tw::mfc {
struct WndAccess;
}

// RepositionBars
#define reposDefault 0
#define reposQuery 1
#define reposExtra 2
#define reposNoPosLeftOver 0x8000

class CWnd : public CCmdTarget {
  DECLARE_DYNCREATE(CWnd)

 public:
  CWnd() = default;
  ~CWnd() override;

  HWND m_hWnd = nullptr;
  HWND GetSafeHwnd() const { return m_hWnd; }
  operator HWND() const { return m_hWnd; }

  // --- handle map -----------------------------------------------------------
  static CWnd* FromHandle(HWND hWnd);           // NULL only for NULL
  static CWnd* FromHandlePermanent(HWND hWnd);  // NULL when the window has no object
  static void DeleteTempMap();
  BOOL Attach(HWND hWndNew);  // FALSE when this object or the window is mapped already
  HWND Detach();
  // Attaches and routes the window's messages through the object; the old
  // procedure becomes the default one.
  BOOL SubclassWindow(HWND hWnd);
  BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
  // Sends the child controls the messages of the dialog's initial control
  // data (RT_DLGINIT of that name): the strings of combo and list boxes.
  // TRUE also when there is no such resource; FALSE for damaged data (the
  // entries before the damage are sent).
  BOOL ExecuteDlgInit(LPCTSTR lpszResourceName);
  HWND UnsubclassWindow();

  // --- creation and destruction ---------------------------------------------
  // A child window (WS_CHILD is added) with the id nID.
  virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                      CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr);
  virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                        int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = nullptr);
  BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
  virtual BOOL DestroyWindow();
  // FALSE stops the creation (PostNcDestroy is then called).
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  virtual void PreSubclassWindow();
  virtual void PostNcDestroy();
  virtual void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = 0);
  virtual BOOL IsFrameWnd() const { return FALSE; }

  // --- messages -------------------------------------------------------------
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // TRUE when a map entry (or OnCommand / OnNotify) handled the message.
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // Menu and accelerator commands (lParam 0) run the update pass first and
  // do nothing when it disables them. A control's notification is first
  // reflected to the control's object. Then OnCmdMsg.
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // A control's object is offered the WM_COMMAND / WM_NOTIFY its parent got
  // (ON_CONTROL_REFLECT, ON_NOTIFY_REFLECT); TRUE: the parent's map is skipped.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // TRUE: the message is handled (neither translated nor dispatched).
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  // Keyboard and mouse messages of the window and its descendants through
  // IsDialogMessage for this window; FALSE for any other message.
  BOOL PreTranslateInput(LPMSG lpMsg);
  LRESULT Default();
  static const MSG* GetCurrentMessage();
  // PreTranslateMessage of the message's window and its parents' objects,
  // up to hWndStop.
  static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);
  void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL bDeep = TRUE,
                                BOOL bOnlyPerm = FALSE);
  // The children with ids nIDFirst..nIDLast take their share of the client
  // area (WM_SIZEPARENT); child nIDLeftOver gets the rest.
  void RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlags = reposDefault,
                      LPRECT lpRectParam = nullptr, LPCRECT lpRectClient = nullptr, BOOL bStretch = TRUE);

  // --- wrappers of the platform's calls -------------------------------------
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  BOOL ShowWindow(int nCmdShow);
  BOOL IsWindowVisible() const;
  BOOL IsWindowEnabled() const;
  BOOL EnableWindow(BOOL bEnable = TRUE);
  BOOL IsIconic() const;
  BOOL IsZoomed() const;
  void SetWindowText(LPCTSTR lpszString);
  int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;
  void GetWindowText(CString& rString) const;
  int GetWindowTextLength() const;
  int GetDlgCtrlID() const;
  CWnd* GetDlgItem(int nID) const;
  CWnd* GetParent() const;
  CWnd* GetOwner() const;  // the owner set by SetOwner, else the parent
  void SetOwner(CWnd* pOwnerWnd);
  CWnd* GetTopLevelParent() const;
  CWnd* GetWindow(UINT nCmd) const;
  CFrameWnd* GetParentFrame() const;    // the nearest frame above the window
  CFrameWnd* GetTopLevelFrame() const;  // the outermost one
  BOOL IsChild(const CWnd* pWnd) const;
  CWnd* GetDescendantWindow(int nID, BOOL bOnlyPerm = FALSE) const;
  UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer);
  BOOL KillTimer(UINT_PTR nIDEvent);
  void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
  void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
  BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
  void GetClientRect(LPRECT lpRect) const;
  void GetWindowRect(LPRECT lpRect) const;
  void ClientToScreen(LPPOINT lpPoint) const;
  void ClientToScreen(LPRECT lpRect) const;
  void ScreenToClient(LPPOINT lpPoint) const;
  void ScreenToClient(LPRECT lpRect) const;
  BOOL GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const;
  BOOL SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl);
  // Centers on the owner (a child: on its parent's client area); on the
  // screen when there is none or it is hidden or minimized.
  void CenterWindow(CWnd* pAlternateOwner = nullptr);
  void BringWindowToTop();
  BOOL SetForegroundWindow();
  CWnd* SetFocus();
  static CWnd* GetFocus();
  CWnd* SetActiveWindow();
  static CWnd* GetActiveWindow();
  static CWnd* GetForegroundWindow();
  static CWnd* GetDesktopWindow();
  static CWnd* FindWindow(LPCTSTR lpszClassName, LPCTSTR lpszWindowName);
  CWnd* SetCapture();
  static CWnd* GetCapture();
  BOOL SetProp(LPCTSTR lpszString, HANDLE hData);
  HANDLE GetProp(LPCTSTR lpszString) const;
  HANDLE RemoveProp(LPCTSTR lpszString);
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  // FALSE when nothing changed; nFlags: SetWindowPos flags to apply after.
  BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
  BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
  static BOOL ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags);
  static BOOL ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags);
  void DragAcceptFiles(BOOL bAccept = TRUE);  // WS_EX_ACCEPTFILES
  CMenu* GetMenu() const;
  BOOL SetMenu(CMenu* pMenu);
  void DrawMenuBar();
  // lpszCaption NULL: the application's name.
  int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = nullptr, UINT nType = 0);
  // Painting (user/paint.h). GetDC / GetWindowDC hand out a temporary CDC
  // (see CDC::FromHandle) that must go back through ReleaseDC.
  void Invalidate(BOOL bErase = TRUE);
  void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
  void InvalidateRgn(CRgn* pRgn, BOOL bErase = TRUE);
  void ValidateRect(LPCRECT lpRect);
  void ValidateRgn(CRgn* pRgn);
  BOOL GetUpdateRect(LPRECT lpRect, BOOL bErase = FALSE);
  void UpdateWindow();
  BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, CRgn* prgnUpdate = nullptr,
                    UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  CDC* GetDC();
  CDC* GetWindowDC();
  int ReleaseDC(CDC* pDC);
  CDC* BeginPaint(LPPAINTSTRUCT lpPaint);
  void EndPaint(LPPAINTSTRUCT lpPaint);

  // --- hosted controls (afxocc.h) ------------------------------------------
  // Creates the control clsid through the control container manager as a
  // child of pParentWnd; this object becomes the control's window. FALSE,
  // with nothing left behind, when containment is not enabled, the class is
  // unknown or the control does not activate.
  BOOL CreateControl(const struct _GUID& clsid, LPCTSTR pszWindowName, DWORD dwStyle, const RECT& rect,
                     CWnd* pParentWnd, UINT nID);
  // The hosted control's IUnknown (not AddRef'd); NULL when this is no control.
  IUnknown* GetControlUnknown();
  // A control hosted in this window asks for an ambient property: TRUE when
  // *pvar holds the answer, FALSE for the container's default.
  virtual BOOL OnAmbientProperty(COleControlSite* pSite, LONG dispid, tagVARIANT* pvar);
  // The event sink map (BEGIN_EVENTSINK_MAP); none by default.
  virtual const AFX_EVENTSINKMAP* GetEventSinkMap() const;
  COleControlSite* m_pCtrlSite = nullptr;       // this window is that hosted control's
  COleControlContainer* m_pCtrlCont = nullptr;  // the controls hosted in this window (owned)

  // SetWindowPos insert-after values.
  static const CWnd wndTop;
  static const CWnd wndBottom;
  static const CWnd wndTopMost;
  static const CWnd wndNoTopMost;

 protected:
  WNDPROC m_pfnSuper = nullptr;  // the procedure before subclassing
  HWND m_hWndOwner = nullptr;

  // Base handlers: each hands the current message to DefWindowProc.
  afx_msg BOOL OnNcCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  // Detaches the object, then PostNcDestroy. A derived handler calls it last.
  afx_msg void OnNcDestroy();
  afx_msg void OnClose();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnMove(int x, int y);
  afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
  afx_msg BOOL OnQueryEndSession();
  afx_msg void OnEndSession(BOOL bEnding);
  afx_msg BOOL OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyDataStruct);
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  afx_msg void OnEnable(BOOL bEnable);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
  afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
  afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
  afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
  afx_msg void OnInitMenu(CMenu* pMenu);
  afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMButtonUp(UINT nFlags, CPoint point);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  afx_msg void OnCaptureChanged(CWnd* pWnd);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  DECLARE_MESSAGE_MAP()

 private:
  explicit CWnd(HWND pseudo) : m_hWnd(pseudo) {}
  friend struct ::tw::mfc::WndAccess;
};

// The procedure of the framework's window classes.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
WNDPROC AfxGetAfxWndProc();
// Registers (once) a framework class with these attributes and returns its
// name, which stays valid for the life of the process.
LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr,
                            HICON hIcon = nullptr);
