#pragma once
// The kit's customise sheet and its window manager, both modal dialogs of
// the kit's own (their templates are built in memory, the caption is what a
// test names them by).
//
// CBCGToolbarCustomize ("Customize"): while DoModal runs the kit is in
// customise mode (CBCGToolBar::IsCustomizeMode). It lists the frame's user
// toolbars; with user-defined toolbars enabled (EnableUserDefinedToolbars)
// "New" makes one named by the name edit ("Custom N" when it is empty, N
// its place in the range from 1) and "Delete" removes the selected one;
// "Close" ends the sheet. What it makes stays in the frame and goes into
// the kit's saved state with the frame's bars.
//
// CBCGWindowsManagerDlg ("Windows"): the frame's MDI children by title in
// their order (multiple selection). "Activate" activates the first
// selected child and ends the dialog; "Close Window(s)" sends each selected
// child WM_CLOSE and lists the children again; "OK" ends it.
#include <afxdlg.h>

#include <vector>

class CBCGMDIFrameWnd;

// Options of the customise sheet (kept; they change nothing drawn here).
#define BCGCUSTOMIZE_MENU_SHADOWS 0x0001
#define BCGCUSTOMIZE_TEXT_LABELS 0x0002
#define BCGCUSTOMIZE_LOOK_2000 0x0004
#define BCGCUSTOMIZE_MENU_ANIMATIONS 0x0008

// The sheet's controls.
#define BCGCUSTOMIZE_IDC_TOOLBARS 0x3F0  // list box of the user toolbars
#define BCGCUSTOMIZE_IDC_NAME 0x3F1      // edit: the new toolbar's name
#define BCGCUSTOMIZE_IDC_NEW 0x3F2
#define BCGCUSTOMIZE_IDC_DELETE 0x3F3

// The window manager's controls.
#define BCGWINDOWS_IDC_LIST 0x3F8
#define BCGWINDOWS_IDC_ACTIVATE 0x3F9
#define BCGWINDOWS_IDC_CLOSE 0x3FA

class CBCGToolbarCustomize : public CDialog {
  DECLARE_DYNAMIC(CBCGToolbarCustomize)

 public:
  // bAutoSetFromMenus: the commands offered are read from the frame's
  // menus (kept).
  CBCGToolbarCustomize(CFrameWnd* pWndParentFrame, BOOL bAutoSetFromMenus = FALSE, UINT uiFlags = 0);
  ~CBCGToolbarCustomize() override;

  void EnableUserDefinedToolbars(BOOL bEnable = TRUE) { m_bUserToolbars = bEnable; }
  BOOL AreUserDefinedToolbarsEnabled() const { return m_bUserToolbars; }
  UINT GetFlags() const { return m_uiFlags; }
  BOOL IsAutoSetFromMenus() const { return m_bAutoSetFromMenus; }

  INT_PTR DoModal() override;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void FillList();
  CBCGMDIFrameWnd* KitFrame() const;
  CFrameWnd* m_pFrame;
  BOOL m_bAutoSetFromMenus;
  UINT m_uiFlags;
  BOOL m_bUserToolbars = FALSE;
};

class CBCGWindowsManagerDlg : public CDialog {
  DECLARE_DYNAMIC(CBCGWindowsManagerDlg)

 public:
  explicit CBCGWindowsManagerDlg(CBCGMDIFrameWnd* pMDIFrame, BOOL bHelpButton = FALSE);
  ~CBCGWindowsManagerDlg() override;
  INT_PTR DoModal() override;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void FillList();
  CBCGMDIFrameWnd* m_pFrame;
  std::vector<HWND> m_children;  // in the list's order
};
