#pragma once
// Framework wrappers of common controls: each object is the CWnd of one
// control window and its members send the control's messages (commctrl.h
// states what the control does). The object does not own anything the
// control holds: band children, bitmaps and tool windows stay the caller's.
#include <commctrl.h>

#include <afxwnd.h>

// The rebar ("ReBarWindow32"). Band indexes are zero-based, in the order
// the bands stand.
class CReBarCtrl : public CWnd {
  DECLARE_DYNAMIC(CReBarCtrl)

 public:
  CReBarCtrl() = default;

  using CWnd::Create;
  using CWnd::CreateEx;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  UINT GetBandCount() const;
  // prbbi->cbSize and fMask say what to read or write.
  BOOL GetBandInfo(UINT uBand, REBARBANDINFO* prbbi) const;
  BOOL SetBandInfo(UINT uBand, REBARBANDINFO* prbbi);
  // uIndex (UINT)-1 appends.
  BOOL InsertBand(UINT uIndex, REBARBANDINFO* prbbi);
  BOOL DeleteBand(UINT uBand);
  BOOL GetRect(UINT uBand, LPRECT prc) const;  // client coordinates
  void GetBandBorders(UINT uBand, LPRECT prc) const;
  int IDToIndex(UINT uBandID) const;  // -1 when no band has the id
  UINT GetBarHeight() const;
  UINT GetRowCount() const;
  UINT GetRowHeight(UINT uBand) const;  // of the row that holds the band
  int HitTest(RBHITTESTINFO* prbht);
  void MaximizeBand(UINT uBand, BOOL bIdeal = FALSE);
  void MinimizeBand(UINT uBand);
  BOOL ShowBand(UINT uBand, BOOL fShow = TRUE);
  BOOL MoveBand(UINT uFrom, UINT uTo);
  BOOL SizeToRect(CRect& rect);
  void PushChevron(UINT uBand, LPARAM lAppValue);
  COLORREF GetBkColor() const;
  COLORREF SetBkColor(COLORREF clr);
  COLORREF GetTextColor() const;
  COLORREF SetTextColor(COLORREF clr);
  // The window that gets the rebar's notifications; returns the previous one.
  CWnd* SetOwner(CWnd* pWnd);
};

// The animation control ("SysAnimate32").
class CAnimateCtrl : public CWnd {
  DECLARE_DYNAMIC(CAnimateCtrl)

 public:
  CAnimateCtrl() = default;

  using CWnd::Create;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // A clip file path, or a resource of type "AVI" by name or id.
  BOOL Open(LPCTSTR lpszFileName);
  BOOL Open(UINT nID);
  // nTo (UINT)-1: the last frame; nRep (UINT)-1: without end.
  BOOL Play(UINT nFrom, UINT nTo, UINT nRep);
  BOOL Stop();
  BOOL Close();
  BOOL Seek(UINT nTo);
  BOOL IsPlaying() const;
};

// Tooltips ("tooltips_class32"), a popup window owned by the parent given
// to Create. Tools are named by (window, id); an id of 0 makes the whole
// window the tool (TTF_IDISHWND). The tooltip watches the tool's window
// itself (TTF_SUBCLASS) unless RelayEvent passes the mouse on.
class CToolTipCtrl : public CWnd {
  DECLARE_DYNAMIC(CToolTipCtrl)

 public:
  CToolTipCtrl() = default;

  using CWnd::Create;
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);
  // lpszText LPSTR_TEXTCALLBACK asks the window for the text.
  BOOL AddTool(CWnd* pWnd, LPCTSTR lpszText = LPSTR_TEXTCALLBACK, LPCRECT lpRectTool = nullptr,
               UINT_PTR nIDTool = 0);
  BOOL AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
  void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
  void Activate(BOOL bActivate);
  void RelayEvent(LPMSG lpMsg);
  void UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
  void UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool = 0);
  void GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
  int GetToolCount() const;
  int SetMaxTipWidth(int iWidth);
  void SetDelayTime(UINT nDelay);  // the initial delay; the others follow it
  void SetDelayTime(DWORD dwDuration, int iTime);
  int GetDelayTime(DWORD dwDuration) const;
  void Pop();

 private:
  TOOLINFOA Info(CWnd* pWnd, UINT_PTR nIDTool) const;
};

// The up-down control ("msctls_updown32"; commctrl_updown.h states what it
// does): members that send its messages.
class CSpinButtonCtrl : public CWnd {
 public:
  CSpinButtonCtrl() = default;

  using CWnd::Create;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(UPDOWN_CLASSA, nullptr, dwStyle, rect, pParentWnd, nID);
  }
  void SetRange(short nLower, short nUpper) { SendMessage(UDM_SETRANGE, 0, MAKELPARAM(nUpper, nLower)); }
  void SetRange32(int nLower, int nUpper) { SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(nLower), nUpper); }
  void GetRange32(int& nLower, int& nUpper) const {
    SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&nLower), reinterpret_cast<LPARAM>(&nUpper));
  }
  int SetPos(int nPos) { return static_cast<short>(LOWORD(SendMessage(UDM_SETPOS, 0, MAKELPARAM(nPos, 0)))); }
  int GetPos() const { return static_cast<int>(SendMessage(UDM_GETPOS)); }
  int SetPos32(int nPos) { return static_cast<int>(SendMessage(UDM_SETPOS32, 0, nPos)); }
  int GetPos32(LPBOOL lpbError = nullptr) const {
    return static_cast<int>(SendMessage(UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(lpbError)));
  }
  CWnd* SetBuddy(CWnd* pWndBuddy) {
    return CWnd::FromHandle(reinterpret_cast<HWND>(
        SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(pWndBuddy ? pWndBuddy->m_hWnd : nullptr))));
  }
  CWnd* GetBuddy() const { return CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY))); }
  int SetBase(int nBase) { return static_cast<int>(SendMessage(UDM_SETBASE, static_cast<WPARAM>(nBase))); }
  UINT GetBase() const { return static_cast<UINT>(SendMessage(UDM_GETBASE)); }
};

#include <afxcmn_tree.h>
#include <afxcmn_comboex.h>
