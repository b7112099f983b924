// CBCGKeyboardManager: the frame's accelerator table, saved as its entries.
#include <bcgcb.h>

#include <map>
#include <set>
#include <vector>

CBCGKeyboardManager* g_pKeyboardManager = nullptr;

namespace {

// Tables this manager made; only these are ever destroyed.
std::set<HACCEL>& made_tables() {
  static std::set<HACCEL> tables;
  return tables;
}
// The table each frame had before the manager changed it.
std::map<HWND, HACCEL>& original_tables() {
  static std::map<HWND, HACCEL> tables;
  return tables;
}

// Without a frame given, the application's main window is used if it is a frame. The result can be
// null, so each caller has to test it.
CFrameWnd* frame_or_main(CFrameWnd* pFrame) {
  if (pFrame) return pFrame;
  CWnd* main = AfxGetMainWnd();
  return main && main->IsFrameWnd() ? static_cast<CFrameWnd*>(main) : nullptr;
}

void replace_table(CFrameWnd* frame, HACCEL table) {
  // try_emplace records only the first table seen for a frame, so later changes don't overwrite
  // the original that ResetAll restores.
  original_tables().try_emplace(frame->m_hWnd, frame->m_hAccelTable);
  HACCEL old = frame->m_hAccelTable;
  frame->m_hAccelTable = table;
  // The old table is destroyed only after the frame has let go of it, and only if it was in
  // made_tables; erase also drops it from the set, so the destructor won't destroy it again.
  if (old != table && made_tables().erase(old)) ::DestroyAcceleratorTable(old);
}

CString key_of(LPCTSTR lpszProfileName) {
  CString root = lpszProfileName && *lpszProfileName ? CString(lpszProfileName) : GetKitSettingsRoot(nullptr, nullptr);
  // No separator is put in between, so a given profile name must end with its own backslash.
  return root + "KeyboardManager";
}

}  // namespace

CBCGKeyboardManager::CBCGKeyboardManager() = default;

CBCGKeyboardManager::~CBCGKeyboardManager() {
  // Frames still alive get their own tables back before the made ones go.
  for (auto& [hwnd, table] : original_tables()) {
    // The map holds window handles rather than frame pointers, so a frame that is already gone is
    // simply not found.
    CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
    if (wnd && wnd->IsFrameWnd()) static_cast<CFrameWnd*>(wnd)->m_hAccelTable = table;
  }
  original_tables().clear();
  for (HACCEL t : made_tables()) ::DestroyAcceleratorTable(t);
  made_tables().clear();
}

BOOL CBCGKeyboardManager::SaveState(LPCTSTR lpszProfileName, CFrameWnd* pDefaultFrame) {
  CFrameWnd* frame = frame_or_main(pDefaultFrame);
  if (!frame || !frame->m_hAccelTable) return TRUE;
  // Called without a buffer, the function returns the number of entries. A frame with no table or
  // no entries has nothing to save, which counts as success.
  const int count = ::CopyAcceleratorTableA(frame->m_hAccelTable, nullptr, 0);
  if (count <= 0) return TRUE;
  std::vector<ACCEL> entries(static_cast<size_t>(count));
  ::CopyAcceleratorTableA(frame->m_hAccelTable, entries.data(), count);
  CBCGRegistrySP holder;
  CBCGRegistry& reg = holder.CreateKitStore(FALSE, FALSE);
  return reg.CreateKey(key_of(lpszProfileName)) &&
         reg.Write("Accelerators", reinterpret_cast<LPBYTE>(entries.data()),
                   static_cast<UINT>(entries.size() * sizeof(ACCEL)));
}

BOOL CBCGKeyboardManager::LoadState(LPCTSTR lpszProfileName, CFrameWnd* pDefaultFrame) {
  CFrameWnd* frame = frame_or_main(pDefaultFrame);
  if (!frame) return TRUE;
  CBCGRegistrySP holder;
  CBCGRegistry& reg = holder.CreateKitStore(FALSE, TRUE);
  BYTE* data = nullptr;
  UINT bytes = 0;
  // Nothing saved is not an error: the frame keeps its present table.
  if (!reg.Open(key_of(lpszProfileName)) || !reg.Read("Accelerators", &data, &bytes)) return TRUE;
  // A block that is not whole entries is not a table.
  BOOL ok = FALSE;
  // An ACCEL takes 6 bytes, so 18 bytes are three entries, while 20 bytes are refused and the
  // result is FALSE.
  if (bytes >= sizeof(ACCEL) && bytes % sizeof(ACCEL) == 0) ok = UpdateAcellTable(nullptr, reinterpret_cast<LPACCEL>(data), static_cast<int>(bytes / sizeof(ACCEL)), frame);
  delete[] data;
  return ok;
}

void CBCGKeyboardManager::ResetAll() {
  CFrameWnd* frame = frame_or_main(nullptr);
  if (!frame) return;
  auto it = original_tables().find(frame->m_hWnd);
  if (it != original_tables().end()) replace_table(frame, it->second);
}

BOOL CBCGKeyboardManager::UpdateAcellTable(void*, LPACCEL lpAccel, int nSize, CFrameWnd* pDefaultFrame) {
  CFrameWnd* frame = frame_or_main(pDefaultFrame);
  if (!frame || !lpAccel || nSize < 1) return FALSE;
  HACCEL table = ::CreateAcceleratorTableA(lpAccel, nSize);
  if (!table) return FALSE;
  // Recording the table as made here is what lets replace_table or the destructor destroy it
  // later.
  made_tables().insert(table);
  replace_table(frame, table);
  return TRUE;
}

BOOL CBCGKeyboardManager::UpdateAcellTable(void*, HACCEL hAccelNew, CFrameWnd* pDefaultFrame) {
  CFrameWnd* frame = frame_or_main(pDefaultFrame);
  if (!frame || !hAccelNew) return FALSE;
  // The caller's table is not put in made_tables, so the manager never destroys it; it has to stay
  // valid while the frame uses it.
  replace_table(frame, hAccelNew);
  return TRUE;
}

BOOL CBCGKeyboardManager::FindDefaultAccelerator(UINT uiCmd, CString& str, CFrameWnd* pWndFrame, BOOL) {
  str.Empty();
  CFrameWnd* frame = frame_or_main(pWndFrame);
  if (!frame || !frame->m_hAccelTable) return FALSE;
  const int count = ::CopyAcceleratorTableA(frame->m_hAccelTable, nullptr, 0);
  std::vector<ACCEL> entries(static_cast<size_t>(count > 0 ? count : 0));
  if (count > 0) ::CopyAcceleratorTableA(frame->m_hAccelTable, entries.data(), count);
  for (const ACCEL& a : entries) {
    // The first entry for the command gives the text; further ones are not looked at.
    if (a.cmd != uiCmd) continue;
    if (a.fVirt & FCONTROL) str += "Ctrl+";
    if (a.fVirt & FSHIFT) str += "Shift+";
    if (a.fVirt & FALT) str += "Alt+";
    // Character entries hold the character itself, and the virtual key codes of digits and capital
    // letters equal their ASCII codes, so both can be appended directly.
    if (!(a.fVirt & FVIRTKEY) || (a.key >= '0' && a.key <= '9') || (a.key >= 'A' && a.key <= 'Z')) {
      str += static_cast<char>(a.key);
    } else if (a.key >= VK_F1 && a.key <= VK_F1 + 23) {
      CString f;
      f.Format("F%d", a.key - VK_F1 + 1);
      str += f;
    } else {
      CString k;
      // Any other virtual key is given by number: VK_DELETE becomes "#46".
      k.Format("#%d", a.key);
      str += k;
    }
    return TRUE;
  }
  return FALSE;
}
