// CBCGWorkspace: the kit's managers and the load / save of the kit's state.
#include <bcgcb.h>

#include "file/internal/profile_batch.h"

namespace {

// The workspace constructed last; its destructor clears this only if no later one has taken over.
CBCGWorkspace* g_pWorkspace = nullptr;

// Opens the key for reading; FALSE when it does not exist.
BOOL open_for_read(CBCGRegistry& reg, const CString& path) { return reg.Open(path); }

}  // namespace

CBCGWorkspace::CBCGWorkspace(BOOL bResourceSmartUpdate)
    : m_strRegSection("BCGWorkspace"), m_bResourceSmartUpdate(bResourceSmartUpdate) {
  g_pWorkspace = this;
}

CBCGWorkspace::~CBCGWorkspace() {
  // The managers are globals, not members, so destroying any workspace frees them even when
  // another is current.
  CleanUpManagers();
  if (g_pWorkspace == this) g_pWorkspace = nullptr;
}

CBCGWorkspace* CBCGWorkspace::GetInstance() { return g_pWorkspace; }

CWinApp* CBCGWorkspace::App() const { return AfxGetApp(); }

// A null or empty name selects the default section. The returned pointer refers to the member's
// own text, so it holds only until that member changes or the workspace goes.
LPCTSTR CBCGWorkspace::SetRegistryBase(LPCTSTR lpszSectionName) {
  m_strRegSection = lpszSectionName && *lpszSectionName ? lpszSectionName : "BCGWorkspace";
  return m_strRegSection;
}

// A null or empty section yields the root alone. Otherwise the section is appended directly to the
// root and closed with one backslash, so "Bars" and "Bars\" give the same path.
CString CBCGWorkspace::GetRegSectionPath(LPCTSTR lpszSectionAdd) const {
  CString path = GetKitSettingsRoot(nullptr, nullptr);
  if (lpszSectionAdd && *lpszSectionAdd) {
    path += lpszSectionAdd;
    if (path.Right(1) != "\\") path += "\\";
  }
  return path;
}

BOOL CBCGWorkspace::InitContextMenuManager() {
  // A second call keeps the existing manager and reports FALSE, so FALSE does not mean that there
  // is none.
  if (g_pContextMenuManager) return FALSE;
  g_pContextMenuManager = new CBCGContextMenuManager;
  return TRUE;
}

BOOL CBCGWorkspace::InitKeyboardManager() {
  if (g_pKeyboardManager) return FALSE;
  g_pKeyboardManager = new CBCGKeyboardManager;
  return TRUE;
}

BOOL CBCGWorkspace::EnableUserTools(UINT uiCmdToolsDummy, UINT uiCmdFirst, UINT uiCmdLast, CRuntimeClass* pToolRTC,
                                    UINT uArgMenuID, UINT uInitDirMenuID) {
  // The command range is inclusive: 100 to 100 is accepted as a single command, while 0 as the
  // first or a reversed range is refused.
  if (g_pUserToolsManager || uiCmdFirst == 0 || uiCmdLast < uiCmdFirst) return FALSE;
  if (!pToolRTC) pToolRTC = RUNTIME_CLASS(CBCGUserTool);
  if (!pToolRTC->IsDerivedFrom(RUNTIME_CLASS(CBCGUserTool))) return FALSE;
  g_pUserToolsManager =
      new CBCGUserToolsManager(uiCmdToolsDummy, uiCmdFirst, uiCmdLast, pToolRTC, uArgMenuID, uInitDirMenuID);
  return TRUE;
}

CBCGContextMenuManager* CBCGWorkspace::GetContextMenuManager() const { return g_pContextMenuManager; }
CBCGKeyboardManager* CBCGWorkspace::GetKeyboardManager() const { return g_pKeyboardManager; }
CBCGUserToolsManager* CBCGWorkspace::GetUserToolsManager() const { return g_pUserToolsManager; }

BOOL CBCGWorkspace::LoadState(LPCTSTR, CBCGMDIFrameWnd* pFrame) {
  // Runs before anything is read, whereas LoadCustomState runs last, even when a part has failed.
  PreLoadState();
  const CString root = GetRegSectionPath();
  BOOL ok = TRUE;
  // The &= does not short-circuit, so a failing part still lets the rest load. It also works
  // bitwise: a part must report success as 1, since 1 & 2 would count as failure.
  if (g_pContextMenuManager) ok &= g_pContextMenuManager->LoadState(root);
  if (g_pKeyboardManager) ok &= g_pKeyboardManager->LoadState(root, pFrame);
  if (g_pUserToolsManager) ok &= g_pUserToolsManager->LoadState(root);
  if (pFrame) {
    ok &= pFrame->LoadFramePlacement(root);
    ok &= pFrame->LoadBarsState(root);
  }
  LoadCustomState();
  return ok;
}

BOOL CBCGWorkspace::SaveState(LPCTSTR, CBCGMDIFrameWnd* pFrame) {
  // What goes to the framework's profile file is written once, at the end.
  tw::detail::ProfileWriteBatch batch;
  const CString root = GetRegSectionPath();
  BOOL ok = TRUE;
  if (g_pContextMenuManager) ok &= g_pContextMenuManager->SaveState(root);
  if (g_pKeyboardManager) ok &= g_pKeyboardManager->SaveState(root, pFrame);
  if (g_pUserToolsManager) ok &= g_pUserToolsManager->SaveState(root);
  if (pFrame) {
    ok &= pFrame->SaveFramePlacement(root);
    ok &= pFrame->SaveBarsState(root);
  }
  SaveCustomState();
  return ok;
}

BOOL CBCGWorkspace::CleanState(LPCTSTR) {
  CBCGRegistrySP holder;
  CBCGRegistry& reg = holder.CreateKitStore(FALSE, FALSE);
  BOOL ok = TRUE;
  // A key that does not exist is passed over without failing the call, so cleaning twice still
  // returns TRUE. Values stored directly in the root or under other section names stay.
  for (LPCTSTR part : {"ContextMenuManager", "KeyboardManager", "UserToolsManager", "MainFrame", "ControlBars"})
    if (reg.VerifyKey(GetRegSectionPath(part))) ok &= reg.DeleteKey(GetRegSectionPath(part));
  return ok;
}

// The save result is dropped, so a failed save does not hold up closing.
void CBCGWorkspace::OnClosingMainFrame(CBCGMDIFrameWnd* pFrame) { SaveState(nullptr, pFrame); }

int CBCGWorkspace::GetSectionInt(LPCTSTR lpszSubSection, LPCTSTR lpszEntry, int nDefault) {
  CBCGRegistrySP holder;
  CBCGRegistry& reg = holder.CreateKitStore(FALSE, TRUE);
  int value = nDefault;
  // A missing key and an unreadable entry both end in the default, so callers cannot tell them
  // apart from a stored value equal to it.
  if (!open_for_read(reg, GetRegSectionPath(lpszSubSection)) || !reg.Read(lpszEntry, value)) return nDefault;
  return value;
}

CString CBCGWorkspace::GetSectionString(LPCTSTR lpszSubSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) {
  CBCGRegistrySP holder;
  CBCGRegistry& reg = holder.CreateKitStore(FALSE, TRUE);
  CString value;
  if (!open_for_read(reg, GetRegSectionPath(lpszSubSection)) || !reg.Read(lpszEntry, value))
    return CString(lpszDefault);
  return value;
}

BOOL CBCGWorkspace::WriteSectionInt(LPCTSTR lpszSubSection, LPCTSTR lpszEntry, int nValue) {
  CBCGRegistrySP holder;
  CBCGRegistry& reg = holder.CreateKitStore(FALSE, FALSE);
  // Creates the section on first use; when that fails, the write is not attempted and the result
  // is FALSE.
  return reg.CreateKey(GetRegSectionPath(lpszSubSection)) && reg.Write(lpszEntry, nValue);
}

BOOL CBCGWorkspace::WriteSectionString(LPCTSTR lpszSubSection, LPCTSTR lpszEntry, LPCTSTR lpszValue) {
  CBCGRegistrySP holder;
  CBCGRegistry& reg = holder.CreateKitStore(FALSE, FALSE);
  return reg.CreateKey(GetRegSectionPath(lpszSubSection)) && reg.Write(lpszEntry, lpszValue);
}

// The empty subsection makes GetRegSectionPath return the bare root, so these four shortcuts keep
// their values there.
int CBCGWorkspace::GetInt(LPCTSTR lpszEntry, int nDefault) { return GetSectionInt("", lpszEntry, nDefault); }
CString CBCGWorkspace::GetString(LPCTSTR lpszEntry, LPCTSTR lpszDefault) {
  return GetSectionString("", lpszEntry, lpszDefault);
}
BOOL CBCGWorkspace::WriteInt(LPCTSTR lpszEntry, int nValue) { return WriteSectionInt("", lpszEntry, nValue); }
BOOL CBCGWorkspace::WriteString(LPCTSTR lpszEntry, LPCTSTR lpszValue) {
  return WriteSectionString("", lpszEntry, lpszValue);
}

// Runs from both BCGCBCleanUp and the destructor. Nulling each pointer turns the second pass into
// deletes of null and lets the Init calls and EnableUserTools create managers again.
void CBCGWorkspace::CleanUpManagers() {
  delete g_pContextMenuManager;
  g_pContextMenuManager = nullptr;
  delete g_pKeyboardManager;
  g_pKeyboardManager = nullptr;
  delete g_pUserToolsManager;
  g_pUserToolsManager = nullptr;
}

void BCGCBCleanUp() {
  // Without a workspace the three managers are left alone, but the visual manager is destroyed
  // either way. The workspace object itself is not deleted here.
  if (g_pWorkspace) g_pWorkspace->CleanUpManagers();
  CBCGVisualManager::DestroyInstance();
}
