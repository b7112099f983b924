#pragma once
// ROleControlSite: the control site of every control the program hosts. To
// the HTML engine it answers three host interfaces: IDocHostUIHandler (host
// information, the context menu), IDocHostShowUI (the engine shows its own
// boxes) and IOleCommandTarget (script errors and page messages). Each is a
// small object inside the site whose QueryInterface, AddRef and Release
// forward to the site's External* functions, so the site's one reference
// count keeps them alive.
//
// ROccManager makes an ROleControlSite for every control; the application
// enables containment with it at start-up. UI thread only.
#include <afxocc.h>
#include <docobj.h>
#include <mshtmhst.h>

#include <functional>

class ROleControlSite : public COleControlSite {
 public:
  explicit ROleControlSite(COleControlContainer* pCtrlCont);
  ~ROleControlSite() override;

  // The DOCHOSTUIFLAG word handed to the engine by GetHostInfo, for every
  // site: 0 until the main frame sets it, read at each question. Bit 0x2
  // also switches the program's own page menu.
  static DWORD GetHostFlags() { return m_dwHostFlags; }
  static void SetHostFlags(DWORD dwFlags) { m_dwHostFlags = dwFlags; }
  static DWORD m_dwHostFlags;
  // DOCHOSTUIDBLCLK for every site; 0 (the default) for the whole run.
  static DWORD m_dwHostDoubleClick;

  // Where a script error's line goes ("**ScriptError** Line ..."): to the
  // sink given (the main frame's output bar while it exists), else into
  // s_scriptErrorLines. Replacing the sink with an empty function restores
  // that.
  using OutputLineSink = std::function<void(const CString&)>;
  static void SetOutputLineSink(OutputLineSink sink);
  static void AddOutputLine(const CString& strLine);
  static CStringArray s_scriptErrorLines;

  // --- the host interfaces' work (the nested objects call these) ---------------
  HRESULT ShowContextMenu(DWORD dwID, POINT* ppt);
  HRESULT GetHostInfo(DOCHOSTUIINFO* pInfo);
  HRESULT Exec(const GUID* pguidCmdGroup, DWORD nCmdID, DWORD nCmdexecopt, VARIANT* pvaIn, VARIANT* pvaOut);

  class XDocHostUIHandler;
  class XDocHostShowUI;
  class XOleCommandTarget;

 protected:
  LPUNKNOWN GetInterfaceHook(REFIID iid) override;

 private:
  // Reads the five error properties from the document's window event and
  // puts the line out; the result of the last property read.
  HRESULT ReportScriptError(VARIANT* pvaIn);

  XDocHostUIHandler* m_pDocHostUIHandler;
  XDocHostShowUI* m_pDocHostShowUI;
  XOleCommandTarget* m_pOleCommandTarget;
};

class ROccManager : public COccManager {
 public:
  COleControlSite* CreateSite(COleControlContainer* pCtrlCont) override;
};
