#pragma once
// User tools: external programs the user lists in the customise dialog, run
// by commands of a fixed range. CBCGUserToolsManager owns the tools.
#include <afxwin.h>

class CBCGUserTool : public CObject {
  DECLARE_SERIAL(CBCGUserTool)

 public:
  CBCGUserTool() = default;
  ~CBCGUserTool() override = default;

  CString m_strLabel;
  CString m_strArguments;
  CString m_strInitialDirectory;
  UINT m_uiCmdId = 0;

  void SetCommand(LPCTSTR lpszCmd) { m_strCommand = lpszCmd; }
  const CString& GetCommand() const { return m_strCommand; }
  // Runs the command with the arguments in the initial directory
  // (ShellExecute, owner the main window), both first passed through the
  // text expander when one is set. FALSE for an empty command or when the
  // program cannot start.
  virtual BOOL Invoke();
  void Serialize(CArchive& ar) override;

  // What a tool's command and arguments become just before it runs, for
  // every tool of the process: the program fills in its own fields there.
  // NULL (the default): they run as written.
  typedef CString (*PFNEXPANDTEXT)(const CString& strText);
  static void SetTextExpander(PFNEXPANDTEXT pfnExpand) { s_pfnExpand = pfnExpand; }
  static PFNEXPANDTEXT GetTextExpander() { return s_pfnExpand; }

 protected:
  CString m_strCommand;

 private:
  static PFNEXPANDTEXT s_pfnExpand;
};

class CBCGUserToolsManager : public CObject {
 public:
  CBCGUserToolsManager(UINT uiCmdToolsDummy, UINT uiCmdFirst, UINT uiCmdLast, CRuntimeClass* pToolRTC,
                       UINT uArgMenuID = 0, UINT uInitDirMenuID = 0);
  ~CBCGUserToolsManager() override;

  // A new tool with the first free command, or NULL when the range is full.
  CBCGUserTool* CreateNewTool();
  BOOL RemoveTool(CBCGUserTool* pTool);  // deletes it
  BOOL MoveToolUp(CBCGUserTool* pTool);
  BOOL MoveToolDown(CBCGUserTool* pTool);
  BOOL IsUserToolCmd(UINT uiCmdId) const { return uiCmdId >= m_uiCmdFirst && uiCmdId <= m_uiCmdLast; }
  UINT GetToolsEntryCmd() const { return m_uiCmdToolsDummy; }
  CBCGUserTool* FindTool(UINT uiCmdId) const;
  // FALSE when no tool has the command or the tool fails.
  BOOL InvokeTool(UINT uiCmdId);
  const CObList& GetUserTools() const { return m_lstUserTools; }
  int GetMaxTools() const { return static_cast<int>(m_uiCmdLast - m_uiCmdFirst + 1); }
  CRuntimeClass* GetToolClass() const { return m_pToolRTC; }
  UINT GetArgumentsMenuID() const { return m_uiArgumentsMenuID; }
  UINT GetInitialDirMenuID() const { return m_uiInitialDirMenuID; }

  // The file chooser's filter and default extension in the customise dialog.
  void SetFilter(LPCTSTR lpszFilter) { m_strFilter = lpszFilter; }
  const CString& GetFilter() const { return m_strFilter; }
  void SetDefExt(LPCTSTR lpszDefExt) { m_strDefExt = lpszDefExt; }
  const CString& GetDefExt() const { return m_strDefExt; }

  // A list that cannot be read keeps the current tools.
  BOOL LoadState(LPCTSTR lpszProfileName = nullptr);
  BOOL SaveState(LPCTSTR lpszProfileName = nullptr);

 private:
  void DeleteTools();
  CObList m_lstUserTools;
  UINT m_uiCmdToolsDummy;
  UINT m_uiCmdFirst;
  UINT m_uiCmdLast;
  CRuntimeClass* m_pToolRTC;
  UINT m_uiArgumentsMenuID;
  UINT m_uiInitialDirMenuID;
  CString m_strFilter;
  CString m_strDefExt;
};

extern CBCGUserToolsManager* g_pUserToolsManager;
