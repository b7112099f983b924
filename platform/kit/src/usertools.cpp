// User tools and their manager: the list, the commands, the saved state.
#include <bcgcb.h>
#include <shellapi.h>

// Keeps a list of external programs, each tied to a command ID from a fixed range, and starts them
// by that ID. CreateNewTool hands out the IDs, InvokeTool finds the tool for one and runs it, and
// SaveState and LoadState store the list through the tools' Serialize. The manager owns the tools,
// so pointers to them end with RemoveTool, DeleteTools or a successful load.
IMPLEMENT_SERIAL(CBCGUserTool, CObject, 1)

CBCGUserToolsManager* g_pUserToolsManager = nullptr;
CBCGUserTool::PFNEXPANDTEXT CBCGUserTool::s_pfnExpand = nullptr;

BOOL CBCGUserTool::Invoke() {
  if (m_strCommand.IsEmpty()) return FALSE;
  const CString strCommand = s_pfnExpand ? s_pfnExpand(m_strCommand) : m_strCommand;
  const CString strArguments = s_pfnExpand ? s_pfnExpand(m_strArguments) : m_strArguments;
  CWnd* main = AfxGetMainWnd();
  HINSTANCE result = ::ShellExecuteA(main ? main->m_hWnd : nullptr, nullptr, strCommand,
                                     strArguments.IsEmpty() ? nullptr : static_cast<LPCTSTR>(strArguments),
                                     m_strInitialDirectory.IsEmpty() ? nullptr
                                                                     : static_cast<LPCTSTR>(m_strInitialDirectory),
                                     SW_SHOWNORMAL);
  return reinterpret_cast<INT_PTR>(result) > 32;
}

void CBCGUserTool::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    // Reading must follow this exact order. The ID is stored as a DWORD, so its saved size is
    // fixed.
    ar << m_strLabel << m_strCommand << m_strArguments << m_strInitialDirectory << static_cast<DWORD>(m_uiCmdId);
  } else {
    DWORD id = 0;
    ar >> m_strLabel >> m_strCommand >> m_strArguments >> m_strInitialDirectory >> id;
    m_uiCmdId = id;
  }
}

CBCGUserToolsManager::CBCGUserToolsManager(UINT uiCmdToolsDummy, UINT uiCmdFirst, UINT uiCmdLast,
                                           CRuntimeClass* pToolRTC, UINT uArgMenuID, UINT uInitDirMenuID)
    : m_uiCmdToolsDummy(uiCmdToolsDummy),
      m_uiCmdFirst(uiCmdFirst),
      m_uiCmdLast(uiCmdLast),
      m_pToolRTC(pToolRTC ? pToolRTC : RUNTIME_CLASS(CBCGUserTool)),
      m_uiArgumentsMenuID(uArgMenuID),
      m_uiInitialDirMenuID(uInitDirMenuID) {}

CBCGUserToolsManager::~CBCGUserToolsManager() { DeleteTools(); }

void CBCGUserToolsManager::DeleteTools() {
  for (POSITION pos = m_lstUserTools.GetHeadPosition(); pos;) delete m_lstUserTools.GetNext(pos);
  // RemoveAll frees the list nodes and not the objects, which is why the loop deletes the tools
  // first.
  m_lstUserTools.RemoveAll();
}

CBCGUserTool* CBCGUserToolsManager::CreateNewTool() {
  // Takes the lowest free ID: with 100 and 102 in use in a range from 100, the new tool gets 101.
  // Null means that the range is full or the class could not create an object.
  for (UINT id = m_uiCmdFirst; id <= m_uiCmdLast; ++id) {
    if (FindTool(id)) continue;
    auto* tool = static_cast<CBCGUserTool*>(m_pToolRTC->CreateObject());
    if (!tool) return nullptr;
    tool->m_uiCmdId = id;
    m_lstUserTools.AddTail(tool);
    return tool;
  }
  return nullptr;
}

BOOL CBCGUserToolsManager::RemoveTool(CBCGUserTool* pTool) {
  POSITION pos = m_lstUserTools.Find(pTool);
  if (!pos) return FALSE;
  m_lstUserTools.RemoveAt(pos);
  // The pointer is dead for the caller after a TRUE result.
  delete pTool;
  return TRUE;
}

BOOL CBCGUserToolsManager::MoveToolUp(CBCGUserTool* pTool) {
  POSITION pos = m_lstUserTools.Find(pTool);
  if (!pos || pos == m_lstUserTools.GetHeadPosition()) return FALSE;
  POSITION prev = pos;
  // The neighbour is found before the removal, because pos is no longer valid afterwards.
  m_lstUserTools.GetPrev(prev);
  m_lstUserTools.RemoveAt(pos);
  m_lstUserTools.InsertBefore(prev, pTool);
  return TRUE;
}

BOOL CBCGUserToolsManager::MoveToolDown(CBCGUserTool* pTool) {
  POSITION pos = m_lstUserTools.Find(pTool);
  if (!pos || pos == m_lstUserTools.GetTailPosition()) return FALSE;
  POSITION next = pos;
  m_lstUserTools.GetNext(next);
  m_lstUserTools.RemoveAt(pos);
  m_lstUserTools.InsertAfter(next, pTool);
  return TRUE;
}

CBCGUserTool* CBCGUserToolsManager::FindTool(UINT uiCmdId) const {
  for (POSITION pos = m_lstUserTools.GetHeadPosition(); pos;) {
    auto* tool = static_cast<CBCGUserTool*>(m_lstUserTools.GetNext(pos));
    if (tool->m_uiCmdId == uiCmdId) return tool;
  }
  return nullptr;
}

BOOL CBCGUserToolsManager::InvokeTool(UINT uiCmdId) {
  CBCGUserTool* tool = FindTool(uiCmdId);
  return tool && tool->Invoke();
}

namespace {
CString tools_key(LPCTSTR lpszProfileName) {
  // A given profile name is used as the key prefix just as it stands, so it needs its own trailing
  // separator; without one the default settings root applies.
  CString root = lpszProfileName && *lpszProfileName ? CString(lpszProfileName) : GetKitSettingsRoot(nullptr, nullptr);
  return root + "UserToolsManager";
}
}  // namespace

BOOL CBCGUserToolsManager::SaveState(LPCTSTR lpszProfileName) {
  CBCGRegistrySP holder;
  CBCGRegistry& reg = holder.CreateKitStore(FALSE, FALSE);
  return reg.CreateKey(tools_key(lpszProfileName)) && reg.Write("Tools", m_lstUserTools);
}

BOOL CBCGUserToolsManager::LoadState(LPCTSTR lpszProfileName) {
  CBCGRegistrySP holder;
  CBCGRegistry& reg = holder.CreateKitStore(FALSE, TRUE);
  // A missing key counts as success and leaves the tools unchanged.
  if (!reg.Open(tools_key(lpszProfileName))) return TRUE;
  CObList loaded;
  if (!reg.Read("Tools", loaded)) {
    // A failed read can leave some objects in the list, and the list does not delete them itself.
    for (POSITION pos = loaded.GetHeadPosition(); pos;) delete loaded.GetNext(pos);
    return TRUE;  // nothing saved, or damaged: the tools stay
  }
  // Only tools of a tool class with a command of the range are taken.
  CObList kept;
  for (POSITION pos = loaded.GetHeadPosition(); pos;) {
    CObject* obj = loaded.GetNext(pos);
    auto* tool = obj && obj->IsKindOf(RUNTIME_CLASS(CBCGUserTool)) ? static_cast<CBCGUserTool*>(obj) : nullptr;
    bool duplicate = false;
    if (tool)
      for (POSITION k = kept.GetHeadPosition(); k;)
        duplicate |= static_cast<CBCGUserTool*>(kept.GetNext(k))->m_uiCmdId == tool->m_uiCmdId;
    if (tool && IsUserToolCmd(tool->m_uiCmdId) && !duplicate)
      kept.AddTail(tool);
    else
      delete obj;
  }
  // The old tools go after the new list has been read and filtered. The pointers then move over
  // from kept, and the manager owns them.
  DeleteTools();
  for (POSITION pos = kept.GetHeadPosition(); pos;) m_lstUserTools.AddTail(kept.GetNext(pos));
  return TRUE;
}
