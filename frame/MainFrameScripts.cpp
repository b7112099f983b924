// The main frame's Script menu: the scripts' tree for the menu, running a
// script, Reload Script, Edit Script and New Script.
#include <shellapi.h>

#include "core/Paths.h"
#include "core/StringResource.h"
#include "frame/MainFrame.h"
#include "frame/MainFrameMenus.h"
#include "frame/MainFrameOwner.h"
#include "options/NewScriptDlg.h"
#include "res/resource.h"

namespace {

void AddScriptEntries(const CScriptMenuFolder& folder, std::vector<ScriptMenuEntry>& entries) {
  for (const auto& pNode : folder.m_children) {
    ScriptMenuEntry entry;
    if (pNode->IsItem()) {
      const auto& item = static_cast<const CScriptMenuItem&>(*pNode);
      entry.strName = ScriptDisplayName(item.m_strPath);
      entry.nIndex = item.m_nNumber;
    } else {
      const auto& sub = static_cast<const CScriptMenuFolder&>(*pNode);
      entry.strName = sub.m_strName;
      entry.bFolder = TRUE;
      AddScriptEntries(sub, entry.children);
    }
    entries.push_back(std::move(entry));
  }
}

// A new file, never one that exists; FALSE when it cannot be made.
BOOL CreateEmptyFile(const CString& strPath) {
  HANDLE h = CreateFile(strPath, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return FALSE;
  CloseHandle(h);
  return TRUE;
}

}  // namespace

CScriptMenu* CMainFrame::GetScriptMenu() const {
  CMainFrameOwner* pOwner = GetMainFrameOwner();
  return pOwner ? &pOwner->GetScriptMenu() : nullptr;
}

void CMainFrame::BuildScriptMenu() {
  if (CScriptMenu* pScripts = GetScriptMenu()) pScripts->Build(GetScriptPath());
}

std::vector<ScriptMenuEntry> CMainFrame::GetScriptMenuEntries() const {
  std::vector<ScriptMenuEntry> entries;
  if (const CScriptMenu* pScripts = GetScriptMenu()) AddScriptEntries(pScripts->GetRoot(), entries);
  return entries;
}

void CMainFrame::OnScriptCommand(UINT nID) {
  CScriptMenu* pScripts = GetScriptMenu();
  const int n = static_cast<int>(nID - SCRIPT_FIRST_ID);
  if (pScripts && n < pScripts->GetCount()) pScripts->Run(n);
}

void CMainFrame::OnUpdateScriptCommands(CCmdUI* pCmdUI) { pCmdUI->Enable(m_settings.EnableScript != 0); }

void CMainFrame::OnScriptReloadScript() { BuildScriptMenu(); }

void CMainFrame::OnScriptEditScript() {
  ShellExecute(m_hWnd, "open", GetScriptPath(), nullptr, nullptr, SW_SHOWNORMAL);
}

void CMainFrame::OnScriptNewScript() {
  CNewScriptDlg dlg(this);
  dlg.m_strName = LoadStringResource(IDS_NEW_SCRIPT_NAME);
  dlg.m_nType = m_nNewScriptType;
  if (dlg.DoModal() != IDOK || dlg.m_strName.IsEmpty()) return;
  m_nNewScriptType = dlg.m_nType;
  const BOOL bJavaScript = dlg.m_nType == 1;
  const CString strFolder = GetScriptPath();
  const CString strPath = strFolder + dlg.m_strName + (bJavaScript ? ".js" : ".vbs");
  if (FileExists(strPath)) {
    AfxMessageBox(LoadStringResource(IDS_SCRIPT_EXISTS), MB_ICONERROR);
    return;
  }
  // The template of the type, when there is one, made writable in its
  // copy; else an empty file. Neither replaces a file.
  const CString strTemplate = strFolder + (bJavaScript ? "template_js" : "template_vbs");
  BOOL bMade = FALSE;
  if (FileExists(strTemplate)) {
    bMade = CopyFile(strTemplate, strPath, TRUE);
    if (bMade) SetFileAttributes(strPath, FILE_ATTRIBUTE_NORMAL);
  } else {
    bMade = CreateEmptyFile(strPath);
  }
  if (!bMade) {
    AfxMessageBox(LoadStringResource(IDS_SCRIPT_CREATE_FAILED), MB_ICONERROR);
    return;
  }
  Sleep(50);
  BuildScriptMenu();
  ShellExecute(m_hWnd, "edit", strPath, nullptr, nullptr, SW_SHOWNORMAL);
}
