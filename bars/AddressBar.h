#pragma once
// CAddressBar: the band of the main rebar in which the user types an
// address. A plain child window holding the address combo (control id 1)
// and, with _ShowReBarIcon, a flat go-to button (id ID_ADDRESS_GO); it runs
// the user's address menu from "AddrMenu.ini".
//
// Enter in the combo's edit is not the bar's: the rebar's dialog-key
// handling turns it into IDOK for the main frame. The go-to button (when
// ExAddressMenu is off), the menu's "GO" command and, with
// OpenComboSelected, a pick from the history list send or post IDOK to the
// bar's parent in the same way.
//
// The bar owns its go-to button (which owns its picture, "Go.bmp" of the
// skin folder or the built-in one) and the menu list. The list is read on first use and again on reload; a
// failed read leaves no list, so the next use reads again. The searches of
// the menu's internal commands go to the search handler its owner sets;
// without one they do nothing. UI thread only.
#include <memory>

#include <afxwin.h>

#include "bars/AddressMenuItem.h"
#include "bars/URLCombo.h"

class CFlatButton;

// What the bar asks of its owner for the internal commands that search.
// bNewWindow: open the result in a new tab.
class IAddressBarSearch {
 public:
  virtual ~IAddressBarSearch() = default;
  virtual void OpenFavoriteByKeyword(LPCTSTR lpszKeyword, BOOL bNewWindow) = 0;
  virtual void SearchWithEngine(LPCTSTR lpszKeyword, BOOL bNewWindow) = 0;
  // nAction 1 highlight, 2 find in the page, with the text of pEdit; Shift
  // may invert the new-tab choice; the edit gets the focus back afterwards.
  virtual void DoSearchBarAction(int nAction, CWnd* pEdit, BOOL bShiftInverts, BOOL bFocusBack) = 0;
};

class CAddressBar : public CWnd {
 public:
  CAddressBar();
  ~CAddressBar() override;

  // The class name, title and style are ignored. FALSE when the bar, its
  // combo or its go-to button cannot be made.
  BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, CCreateContext* pContext = nullptr) override;

  // Shows the menu with its top-left corner at the screen point and runs
  // the chosen entry; with bReload (or no list yet) the file is read first.
  void ShowAddressMenu(BOOL bReload, int x, int y);
  // (Re)reads "AddrMenu.ini" from the user folder; FALSE, with string 144
  // shown and no list kept, when it is missing or yields no entry.
  BOOL LoadAddressMenu();
  // Runs the first entry marked '>' (reading the file first when no list is
  // loaded); FALSE when there is none or the file cannot be read.
  BOOL RunDefaultMenuItem();

  void RunMenuItem(const CAddressMenuItem& item);
  void RunInternalCommand(LPCTSTR lpszName);
  void RunApplication(LPCTSTR lpszCommandLine);
  void PostCommandToView(LPCTSTR lpszNumber);
  void OpenURLTemplate(LPCTSTR lpszTemplate, int nWindowMode);

  void SetSearchHandler(IAddressBarSearch* pSearch) { m_pSearch = pSearch; }
  // NULL while no list is loaded.
  const CAddressMenuList* GetAddressMenu() const { return m_pAddressMenu.get(); }
  CURLCombo& GetCombo() { return m_wndCombo; }
  CWnd* GetEdit() const;
  CString GetAddressText() const;
  // NULL when the bar was made without _ShowReBarIcon.
  CFlatButton* GetGoButton() const;
  CImageList& GetImageList() { return m_imageList; }

  // The combo's drop-down height: _ComboHeight, or the screen height less
  // 150 when that is 0 or less; at least 100. Shared by every bar of a run.
  static int ComputeDropDownHeight(int nComboHeight, int nScreenHeight);
  static int GetDropDownHeight() { return s_nDropDownHeight; }

  static constexpr UINT kComboID = 1;

 protected:
  void Layout();
  BOOL CreateCombo();
  void LoadImages();
  void SetComboFont();
  BOOL CreateGoButton();

  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnMove(int x, int y);
  afx_msg void OnDestroy();
  afx_msg void OnAddressGo();
  afx_msg void OnAddressMenu();
  afx_msg void OnComboSelChange();
  DECLARE_MESSAGE_MAP()

  CURLCombo m_wndCombo;
  CImageList m_imageList;
  CFont m_fontCombo;  // the combo's font, made by Create, kept as long as the bar
  CFlatButton* m_pGoButton = nullptr;  // owned; its window exists with _ShowReBarIcon only
  std::unique_ptr<CAddressMenuList> m_pAddressMenu;  // NULL until a read succeeded
  IAddressBarSearch* m_pSearch = nullptr;  // not owned

  static int s_nDropDownHeight;
};
