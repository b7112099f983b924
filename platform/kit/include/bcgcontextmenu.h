#pragma once
// CBCGContextMenuManager: context menus registered by name, each a popup
// menu resource (its first popup is the menu shown). The manager owns the
// menus it loaded; handles it returns stay valid until the manager ends or
// ResetState.
//
// ShowPopupMenu tracks the menu with the platform's TrackPopupMenu: with
// bOwnMessage the chosen command is sent to pWndOwner; without it, to the
// main window (the frame routes it). Saved state: each menu's items as the
// user customised them, with a digest of its resource; with resource smart
// update, a saved menu whose resource changed is dropped.
#include <map>

#include <afxwin.h>

class CBCGContextMenuManager : public CObject {
 public:
  CBCGContextMenuManager();
  ~CBCGContextMenuManager() override;

  // FALSE when the resource has no popup or the name or id is taken.
  BOOL AddMenu(LPCTSTR lpszName, UINT uiMenuResId);
  BOOL AddMenu(UINT uiMenuNameResId, UINT uiMenuResId);
  // The popup shown for the name / resource id, or NULL.
  HMENU GetMenuByName(LPCTSTR lpszName, UINT* puiOrigResID = nullptr) const;
  HMENU GetMenuById(UINT uiMenuResId) const;
  void GetMenuNames(CStringList& listOfNames) const;

  // FALSE when no such menu is registered or tracking fails.
  virtual BOOL ShowPopupMenu(UINT uiMenuResId, int x, int y, CWnd* pWndOwner, BOOL bOwnMessage = FALSE);
  // Tracks hmenuPopup and returns the chosen command (0: none), sending nothing.
  virtual UINT TrackPopupMenu(HMENU hmenuPopup, int x, int y, CWnd* pWndOwner);

  virtual BOOL LoadState(LPCTSTR lpszProfileName = nullptr);
  virtual BOOL SaveState(LPCTSTR lpszProfileName = nullptr);
  // Every menu back to its resource.
  BOOL ResetState();

 private:
  struct Entry {
    UINT resId;
    HMENU hMenu;      // the whole menu loaded from the resource (owned)
  };
  std::map<CString, Entry> m_menus;  // by name
  CString KeyOf(LPCTSTR lpszProfileName) const;
};

// The manager of the application's workspace, or NULL.
extern CBCGContextMenuManager* g_pContextMenuManager;
