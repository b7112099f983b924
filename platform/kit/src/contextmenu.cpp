// CBCGContextMenuManager: named context menus, shown with the platform's
// popup tracking, saved as their item lists.
#include <bcgcb.h>

#include <vector>

// Loads popup menus from resources, shows them by resource id and keeps their customised form in
// the kit's settings store. Each entry owns a top-level menu whose first popup is the one shown,
// and code that replaces an entry's menu keeps that shape. Saving flattens the popup into text
// lines, and loading rebuilds a menu from them. A digest of the resource's lines is stored
// alongside, so a load can drop a saved menu whose resource has changed. Menus must be added
// before a load, which walks the registered entries only.
CBCGContextMenuManager* g_pContextMenuManager = nullptr;

namespace {

// One line per item: depth, id, flags and text, tab separated; a popup's
// items follow it one level deeper.
void describe(HMENU menu, int depth, CStringArray& out) {
  const int count = ::GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    char text[256] = {};
    ::GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    const UINT state = ::GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    HMENU sub = ::GetSubMenu(menu, i);
    // GetMenuItemID gives -1 for an item that opens a popup, so 0 is written instead.
    const UINT id = sub ? 0 : ::GetMenuItemID(menu, i);
    CString line;
    line.Format("%d\t%u\t%u\t%s", depth, id, state & (MF_SEPARATOR | MF_GRAYED | MF_CHECKED | MF_POPUP), text);
    out.Add(line);
    if (sub) describe(sub, depth + 1, out);
  }
}

// A digest of the lines, so that a changed resource is noticed.
CString digest(const CStringArray& lines) {
  unsigned long h = 5381;
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
    const CString& l = lines[i];
    for (int k = 0; k < l.GetLength(); ++k) h = h * 33 + static_cast<unsigned char>(l[k]);
    // The line end is hashed too, so "ab", "c" and "a", "bc" give different digests.
    h = h * 33 + '\n';
  }
  CString s;
  // Only the low 32 bits count, so the text is the same whatever the width of long. No lines at
  // all give 5381, written "00001505".
  s.Format("%08lx", h & 0xFFFFFFFFul);
  return s;
}

// Rebuilds a menu from lines; NULL when they do not describe one.
HMENU build(const CStringArray& lines) {
  HMENU root = ::CreatePopupMenu();
  std::vector<HMENU> stack{root};
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
    CString rest = lines[i];
    CString field[4];
    // Only the first three tabs separate fields; the rest is the text, which may itself hold a tab
    // before a shortcut such as Ctrl+C.
    for (int f = 0; f < 3; ++f) {
      const int tab = rest.Find('\t');
      if (tab < 0) {
        ::DestroyMenu(root);
        return nullptr;
      }
      field[f] = rest.Left(tab);
      rest = rest.Mid(tab + 1);
    }
    field[3] = rest;
    const int depth = atoi(field[0]);
    // An item may sit at most one level below the popup before it. Destroying the root also frees
    // the popups already attached to it.
    if (depth < 0 || depth >= static_cast<int>(stack.size())) {
      ::DestroyMenu(root);
      return nullptr;
    }
    // Drops the popups that ended. After a popup at depth 0 and its item at depth 1, another line
    // at depth 0 cuts the stack from 2 to 1, and the root is the parent again.
    stack.resize(static_cast<size_t>(depth) + 1);
    const UINT flags = static_cast<UINT>(strtoul(field[2], nullptr, 10));
    HMENU parent = stack.back();
    // This test must come before the separator test. GetMenuState returns a popup's item count in
    // the high byte, so a popup of 8 items (0x0800) also carries the MF_SEPARATOR bit.
    if (flags & MF_POPUP) {
      HMENU sub = ::CreatePopupMenu();
      ::AppendMenuA(parent, MF_POPUP | (flags & MF_GRAYED), reinterpret_cast<UINT_PTR>(sub), field[3]);
      stack.push_back(sub);
    } else if (flags & MF_SEPARATOR) {
      ::AppendMenuA(parent, MF_SEPARATOR, 0, nullptr);
    } else {
      ::AppendMenuA(parent, MF_STRING | (flags & (MF_GRAYED | MF_CHECKED)), strtoul(field[1], nullptr, 10), field[3]);
    }
  }
  return root;
}

}  // namespace

CBCGContextMenuManager::CBCGContextMenuManager() = default;

CBCGContextMenuManager::~CBCGContextMenuManager() {
  for (auto& [name, entry] : m_menus) ::DestroyMenu(entry.hMenu);
}

BOOL CBCGContextMenuManager::AddMenu(LPCTSTR lpszName, UINT uiMenuResId) {
  // The resource id must be as unique as the name, because it finds the menu and names its key in
  // the store.
  if (!lpszName || !*lpszName || m_menus.count(lpszName) || GetMenuById(uiMenuResId)) return FALSE;
  HMENU menu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCE(uiMenuResId));
  if (!menu) return FALSE;
  if (!::GetSubMenu(menu, 0)) {
    ::DestroyMenu(menu);
    return FALSE;
  }
  m_menus[lpszName] = Entry{uiMenuResId, menu};
  return TRUE;
}

BOOL CBCGContextMenuManager::AddMenu(UINT uiMenuNameResId, UINT uiMenuResId) {
  CString name;
  if (!name.LoadString(uiMenuNameResId)) return FALSE;
  return AddMenu(name, uiMenuResId);
}

HMENU CBCGContextMenuManager::GetMenuByName(LPCTSTR lpszName, UINT* puiOrigResID) const {
  auto it = lpszName ? m_menus.find(lpszName) : m_menus.end();
  if (it == m_menus.end()) return nullptr;
  if (puiOrigResID) *puiOrigResID = it->second.resId;
  // The handle still belongs to the manager: callers must not destroy it, nor keep it across
  // LoadState or ResetState, which may replace the menu.
  return ::GetSubMenu(it->second.hMenu, 0);
}

HMENU CBCGContextMenuManager::GetMenuById(UINT uiMenuResId) const {
  for (const auto& [name, entry] : m_menus)
    if (entry.resId == uiMenuResId) return ::GetSubMenu(entry.hMenu, 0);
  return nullptr;
}

void CBCGContextMenuManager::GetMenuNames(CStringList& listOfNames) const {
  listOfNames.RemoveAll();
  for (const auto& [name, entry] : m_menus) listOfNames.AddTail(name);
}

UINT CBCGContextMenuManager::TrackPopupMenu(HMENU hmenuPopup, int x, int y, CWnd* pWndOwner) {
  if (!hmenuPopup) return 0;
  CWnd* owner = pWndOwner ? pWndOwner : AfxGetMainWnd();
  // TPM_RETURNCMD makes the result the chosen command id, 0 when nothing was chosen, and no
  // WM_COMMAND is sent.
  return static_cast<UINT>(::TrackPopupMenu(hmenuPopup, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
                                            x, y, 0, owner ? owner->m_hWnd : nullptr, nullptr));
}

BOOL CBCGContextMenuManager::ShowPopupMenu(UINT uiMenuResId, int x, int y, CWnd* pWndOwner, BOOL bOwnMessage) {
  HMENU popup = GetMenuById(uiMenuResId);
  if (!popup) return FALSE;
  CWnd* target = bOwnMessage && pWndOwner ? pWndOwner : AfxGetMainWnd();
  if (!target) target = pWndOwner;
  if (!target) return FALSE;
  // Without TPM_RETURNCMD the choice reaches the target as WM_COMMAND, and the result only tells
  // whether the tracking worked.
  return ::TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON, x, y, 0, target->m_hWnd, nullptr);
}

CString CBCGContextMenuManager::KeyOf(LPCTSTR lpszProfileName) const {
  CString root = lpszProfileName && *lpszProfileName ? CString(lpszProfileName) : GetKitSettingsRoot(nullptr, nullptr);
  // The name is joined directly, so a profile name passed in has to end with its own backslash.
  return root + "ContextMenuManager";
}

BOOL CBCGContextMenuManager::SaveState(LPCTSTR lpszProfileName) {
  CBCGRegistrySP holder;
  CBCGRegistry& reg = holder.CreateKitStore(FALSE, FALSE);
  BOOL ok = TRUE;
  for (auto& [name, entry] : m_menus) {
    CStringArray lines, original;
    describe(::GetSubMenu(entry.hMenu, 0), 0, lines);
    HMENU resource = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCE(entry.resId));
    if (resource) {
      describe(::GetSubMenu(resource, 0), 0, original);
      ::DestroyMenu(resource);
    }
    CString key;
    key.Format("%s\\%u", static_cast<LPCTSTR>(KeyOf(lpszProfileName)), entry.resId);
    // A failed step skips the remaining writes of this menu only; the loop goes on and the result
    // stays FALSE.
    ok &= reg.CreateKey(key) && reg.Write("Items", lines) && reg.Write("ResourceDigest", digest(original));
  }
  return ok;
}

BOOL CBCGContextMenuManager::LoadState(LPCTSTR lpszProfileName) {
  const CBCGWorkspace* workspace = CBCGWorkspace::GetInstance();
  const BOOL smart = workspace && workspace->IsResourceSmartUpdate();
  for (auto& [name, entry] : m_menus) {
    CBCGRegistrySP holder;
    CBCGRegistry& reg = holder.CreateKitStore(FALSE, TRUE);
    CString key;
    key.Format("%s\\%u", static_cast<LPCTSTR>(KeyOf(lpszProfileName)), entry.resId);
    CStringArray lines;
    CString saved_digest;
    if (!reg.Open(key) || !reg.Read("Items", lines) || lines.GetSize() == 0) continue;
    if (smart) {
      CStringArray original;
      describe(::GetSubMenu(entry.hMenu, 0), 0, original);
      // The digest is taken from the menu held now, so this comparison relies on the entry still
      // being as its resource gave it. A missing digest counts as changed.
      if (!reg.Read("ResourceDigest", saved_digest) || saved_digest != digest(original)) continue;
    }
    // The new popup is built before the old menu is destroyed, so an unreadable list leaves the
    // entry as it was.
    HMENU popup = build(lines);
    if (!popup) continue;
    // The wrapper restores the shape of a loaded resource, since the lookups take submenu 0 of the
    // entry's menu.
    HMENU holder_menu = ::CreateMenu();
    ::AppendMenuA(holder_menu, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), name);
    ::DestroyMenu(entry.hMenu);
    entry.hMenu = holder_menu;
  }
  return TRUE;
}

BOOL CBCGContextMenuManager::ResetState() {
  for (auto& [name, entry] : m_menus) {
    HMENU menu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCE(entry.resId));
    // An entry whose resource cannot be loaded keeps its present menu, and the result is still
    // TRUE.
    if (!menu) continue;
    ::DestroyMenu(entry.hMenu);
    entry.hMenu = menu;
  }
  return TRUE;
}
