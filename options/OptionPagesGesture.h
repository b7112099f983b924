#pragma once
// The Mouse Gesture page: the bindings of gestures to commands, a composer
// of gestures from direction buttons, and the commands to bind offered by
// category as the main menu holds them. The Options command hands the page
// a copy of the frame's bindings and takes the page's back after OK.
#include <vector>

#include <afxwin.h>

#include "core/GestureText.h"
#include "core/MouseGesture.h"
#include "options/SAPrefsSubDlg.h"

class CMenu;

struct MenuCommand {
  CString name;
  int id = 0;
};

struct CommandCategory {
  CString name;
  std::vector<MenuCommand> commands;
};

// The commands of the main menu (IDR_TARNWICK_TYPE), one category per
// top-level item in menu order; built once per run of the program by the
// first Mouse Gesture page that opens, and shared by every later one.
extern std::vector<CommandCategory> g_commandTable;

// Fills g_commandTable from the main menu resource unless it holds
// categories already.
void BuildCommandTable();
// The categories of a menu: one per top-level position, named by the item's
// text cut before its last '(' (CutMenuItemName). A position whose name is
// empty keeps an empty category; the others collect their popup's commands.
std::vector<CommandCategory> CollectCommandTable(CMenu& menu);
// Appends the commands of a popup menu in menu order: items without text
// and separators are skipped, nested popups are taken into the same
// category where they stand.
void CollectMenuCommands(CMenu& popup, CommandCategory& category);

class CQVMouseGestureDlg : public CSAPrefsSubDlg {
  DECLARE_DYNCREATE(CQVMouseGestureDlg)

 public:
  CQVMouseGestureDlg();
  DECLARE_OPTION_PAGE_KEYS()
  // The bindings are edited in place: OK has nothing more to take.
  void OnOK() override { CSAPrefsSubDlg::OnOK(); }

  // The bindings; the page edits them in place.
  CGestureList m_gestures;

 protected:
  CSpinButtonCtrl m_spin;
  CListCtrl m_list;
  CComboBox m_cmbCommand;
  CComboBox m_cmbCategory;

 public:
  int m_EnableMouseGesture = 0;
  // The gesture being composed, in the tokens of the current language.
  CString m_strGesture;
  int m_GestureRecognizedRange = 0;
  int m_ShowGestureState = 0;
  int m_GestureCompleteCompare = 0;

  CGestureStroke ParseGesture(LPCTSTR lpszText) const;
  CString FormatGesture(const CGestureEntry& entry) const;
  // The name of the first command of the table with the id, "#<id>" when
  // the menu has none.
  static CString GetCommandName(int nCommand);
  // A list row for the entry, placed where the list's order puts it.
  void AddGestureRow(const CGestureEntry& entry);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnGestureItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnCategoryChanged();
  afx_msg void OnUp();
  afx_msg void OnDown();
  afx_msg void OnLeft();
  afx_msg void OnRight();
  afx_msg void OnBackSpace();
  afx_msg void OnAdd();
  afx_msg void OnDelete();
  DECLARE_MESSAGE_MAP()

 private:
  void AppendToken(GestureDirection direction);
  void FillCommands(int nCategory);
  // The first entry whose gesture text is the text, or -1.
  int FindEntry(const CString& strGesture) const;
  int FindRow(const CString& strGesture) const;

  CGestureTokens m_tokens;
};
