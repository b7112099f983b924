#pragma once
// CBCGWorkspace: the kit's part of the application object (the program's
// application class derives from CWinApp and from this class). It owns the
// kit's managers (context menus, keyboard, user tools) and loads and saves
// the kit's state through the settings store (bcgregistry.h).
//
// The store's layout: every key sits below GetKitSettingsRoot (the section
// name of SetRegistryBase is kept and reported but is not part of a path):
//   <root>ContextMenuManager\   the context menus as customised
//   <root>KeyboardManager\      the frame's accelerator table
//   <root>UserToolsManager\     the user tools
//   <root>MainFrame\            the main window's placement
//   <root>ControlBars\<id>\     sizing bars: size and visibility
//
// Order of a load (LoadState with the main frame, run by the kit's frame
// once its window exists): PreLoadState, the managers, the frame and its
// bars, LoadCustomState. A save (the frame's close, or SaveState) writes
// the same parts and then SaveCustomState. Managers that were not created
// are skipped. UI thread only.
#include <afxwin.h>

class CBCGContextMenuManager;
class CBCGKeyboardManager;
class CBCGUserToolsManager;
class CBCGMDIFrameWnd;

class CBCGWorkspace {
 public:
  // bResourceSmartUpdate: a saved menu whose resource has changed since it
  // was saved is dropped in favour of the resource.
  explicit CBCGWorkspace(BOOL bResourceSmartUpdate = FALSE);
  virtual ~CBCGWorkspace();
  CBCGWorkspace(const CBCGWorkspace&) = delete;
  CBCGWorkspace& operator=(const CBCGWorkspace&) = delete;

  // The workspace made last (the application's), or NULL.
  static CBCGWorkspace* GetInstance();

  // The section name; NULL or empty: "BCGWorkspace". Returns the name kept.
  LPCTSTR SetRegistryBase(LPCTSTR lpszSectionName = nullptr);
  LPCTSTR GetRegistryBase() const { return m_strRegSection; }
  // The store path of a part: GetKitSettingsRoot plus lpszSectionAdd plus
  // a backslash (none when lpszSectionAdd is empty).
  CString GetRegSectionPath(LPCTSTR lpszSectionAdd = "") const;
  BOOL IsResourceSmartUpdate() const { return m_bResourceSmartUpdate; }

  // Each creates its manager once; FALSE when it exists already.
  BOOL InitContextMenuManager();
  BOOL InitKeyboardManager();
  // Tools get commands uiCmdFirst..uiCmdLast; uiCmdToolsDummy is the menu
  // placeholder the tools list replaces; pToolRTC: the tool class (derived
  // from CBCGUserTool, DECLARE_SERIAL). FALSE when already enabled or when
  // the arguments are unusable (empty range, class not a tool class).
  BOOL EnableUserTools(UINT uiCmdToolsDummy, UINT uiCmdFirst, UINT uiCmdLast, CRuntimeClass* pToolRTC = nullptr,
                       UINT uArgMenuID = 0, UINT uInitDirMenuID = 0);

  CBCGContextMenuManager* GetContextMenuManager() const;
  CBCGKeyboardManager* GetKeyboardManager() const;
  CBCGUserToolsManager* GetUserToolsManager() const;

  // Loads / saves the managers' state and, with a frame, the frame's. Each
  // returns TRUE when every part it reached read or wrote (a part with no
  // saved state reads as a success and keeps its defaults).
  virtual BOOL LoadState(LPCTSTR lpszSectionName = nullptr, CBCGMDIFrameWnd* pFrame = nullptr);
  BOOL LoadState(CBCGMDIFrameWnd* pFrame, LPCTSTR lpszSectionName = nullptr) { return LoadState(lpszSectionName, pFrame); }
  virtual BOOL SaveState(LPCTSTR lpszSectionName = nullptr, CBCGMDIFrameWnd* pFrame = nullptr);
  BOOL SaveState(CBCGMDIFrameWnd* pFrame, LPCTSTR lpszSectionName = nullptr) { return SaveState(lpszSectionName, pFrame); }
  // Deletes every part of the saved state (the store may refuse: FALSE).
  virtual BOOL CleanState(LPCTSTR lpszSectionName = nullptr);
  // Called by the kit's main frame while it closes, before the window goes.
  virtual void OnClosingMainFrame(CBCGMDIFrameWnd* pFrame);

  // Small values of the program's own below the root.
  int GetInt(LPCTSTR lpszEntry, int nDefault = 0);
  CString GetString(LPCTSTR lpszEntry, LPCTSTR lpszDefault = "");
  BOOL WriteInt(LPCTSTR lpszEntry, int nValue);
  BOOL WriteString(LPCTSTR lpszEntry, LPCTSTR lpszValue);
  int GetSectionInt(LPCTSTR lpszSubSection, LPCTSTR lpszEntry, int nDefault = 0);
  CString GetSectionString(LPCTSTR lpszSubSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = "");
  BOOL WriteSectionInt(LPCTSTR lpszSubSection, LPCTSTR lpszEntry, int nValue);
  BOOL WriteSectionString(LPCTSTR lpszSubSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);

  // Hooks: before the saved state is loaded (register context menus here),
  // after it is loaded, and while it is saved.
  virtual void PreLoadState() {}
  virtual void LoadCustomState() {}
  virtual void SaveCustomState() {}

  // Ends the managers (BCGCBCleanUp runs this for the instance).
  void CleanUpManagers();

 protected:
  CString m_strRegSection;
  BOOL m_bResourceSmartUpdate;

 private:
  CWinApp* App() const;
};

// Ends the kit's global state: the managers of the workspace, the visual
// manager. The program calls it once from its ExitInstance.
void BCGCBCleanUp();
