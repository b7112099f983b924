#include "options/OptionPagesGesture.h"

#include <afxmenu.h>

#include "core/StringResource.h"
#include "res/resource.h"

std::vector<CommandCategory> g_commandTable;

void CollectMenuCommands(CMenu& popup, CommandCategory& category) {
  const int nCount = popup.GetMenuItemCount();
  for (int i = 0; i < nCount; ++i) {
    CString strText;
    popup.GetMenuString(static_cast<UINT>(i), strText, MF_BYPOSITION);
    const CString strName = CutMenuItemName(strText);
    if (strName.IsEmpty()) continue;
    const int nID = static_cast<int>(popup.GetMenuItemID(i));
    if (nID == -1) {
      if (CMenu* pSub = popup.GetSubMenu(i)) CollectMenuCommands(*pSub, category);
    } else if (nID > 0) {
      category.commands.push_back({strName, nID});
    }
  }
}

std::vector<CommandCategory> CollectCommandTable(CMenu& menu) {
  const int nCount = menu.GetMenuItemCount();
  std::vector<CommandCategory> table(nCount > 0 ? static_cast<std::size_t>(nCount) : 0);
  for (int i = 0; i < nCount; ++i) {
    CString strText;
    menu.GetMenuString(static_cast<UINT>(i), strText, MF_BYPOSITION);
    CommandCategory& category = table[static_cast<std::size_t>(i)];
    category.name = CutMenuItemName(strText);
    if (category.name.IsEmpty()) continue;
    if (CMenu* pPopup = menu.GetSubMenu(i)) CollectMenuCommands(*pPopup, category);
  }
  return table;
}

void BuildCommandTable() {
  if (!g_commandTable.empty()) return;
  CMenu menu;
  if (!menu.LoadMenu(IDR_TARNWICK_TYPE)) return;
  g_commandTable = CollectCommandTable(menu);
  menu.DestroyMenu();
}

// --- Mouse Gesture -----------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQVMouseGestureDlg, CSAPrefsSubDlg)

BEGIN_MESSAGE_MAP(CQVMouseGestureDlg, CSAPrefsSubDlg)
  ON_NOTIFY(LVN_ITEMCHANGED, 1188, &CQVMouseGestureDlg::OnGestureItemChanged)
  ON_CBN_SELCHANGE(1058, &CQVMouseGestureDlg::OnCategoryChanged)
  ON_BN_CLICKED(1185, &CQVMouseGestureDlg::OnUp)
  ON_BN_CLICKED(1186, &CQVMouseGestureDlg::OnDown)
  ON_BN_CLICKED(1190, &CQVMouseGestureDlg::OnLeft)
  ON_BN_CLICKED(1191, &CQVMouseGestureDlg::OnRight)
  ON_BN_CLICKED(1193, &CQVMouseGestureDlg::OnBackSpace)
  ON_BN_CLICKED(1138, &CQVMouseGestureDlg::OnAdd)
  ON_BN_CLICKED(1053, &CQVMouseGestureDlg::OnDelete)
END_MESSAGE_MAP()

CQVMouseGestureDlg::CQVMouseGestureDlg() : CSAPrefsSubDlg(IDD_OPTIONS_GESTURE), m_tokens(LoadGestureTokens()) {}

void CQVMouseGestureDlg::DoDataExchange(CDataExchange* pDX) {
  CSAPrefsSubDlg::DoDataExchange(pDX);
  DDX_Control(pDX, 1057, m_spin);
  DDX_Control(pDX, 1188, m_list);
  DDX_Control(pDX, 1059, m_cmbCommand);
  DDX_Control(pDX, 1058, m_cmbCategory);
  DDX_Check(pDX, 1044, m_EnableMouseGesture);
  DDX_Text(pDX, 1050, m_strGesture);
  DDX_Text(pDX, 1051, m_GestureRecognizedRange);
  DDV_MinMaxInt(pDX, m_GestureRecognizedRange, 3, 1024);
  DDX_Check(pDX, 1045, m_ShowGestureState);
  DDX_Check(pDX, 1046, m_GestureCompleteCompare);
}

BOOL CQVMouseGestureDlg::OnInitDialog() {
  CSAPrefsSubDlg::OnInitDialog();
  m_spin.SetRange32(3, 1024);
  // The field shows the stored value even where the spin cannot go.
  ::SetDlgItemInt(m_hWnd, 1051, static_cast<UINT>(m_GestureRecognizedRange), TRUE);
  m_list.InsertColumn(0, LoadStringResource(IDS_GESTURE_COLUMN), LVCFMT_LEFT, 110);
  m_list.InsertColumn(1, LoadStringResource(IDS_COMMAND_COLUMN), LVCFMT_LEFT, 185);
  BuildCommandTable();
  for (const CommandCategory& category : g_commandTable) m_cmbCategory.AddString(category.name);
  m_cmbCategory.SetCurSel(0);
  FillCommands(0);
  for (const CGestureEntry& entry : m_gestures) AddGestureRow(entry);
  return TRUE;
}

CGestureStroke CQVMouseGestureDlg::ParseGesture(LPCTSTR lpszText) const {
  CGestureStroke directions;
  ::ParseGesture(lpszText, m_tokens, directions);
  return directions;
}

CString CQVMouseGestureDlg::FormatGesture(const CGestureEntry& entry) const {
  return ::FormatGesture(entry.directions, m_tokens);
}

CString CQVMouseGestureDlg::GetCommandName(int nCommand) {
  for (const CommandCategory& category : g_commandTable)
    for (const MenuCommand& command : category.commands)
      if (command.id == nCommand) return command.name;
  CString strName;
  strName.Format("#%d", nCommand);
  return strName;
}

void CQVMouseGestureDlg::AddGestureRow(const CGestureEntry& entry) {
  const int nRow = m_list.InsertItem(m_list.GetItemCount(), FormatGesture(entry));
  if (nRow >= 0) m_list.SetItemText(nRow, 1, GetCommandName(entry.command));
}

void CQVMouseGestureDlg::FillCommands(int nCategory) {
  m_cmbCommand.ResetContent();
  if (nCategory < 0 || static_cast<std::size_t>(nCategory) >= g_commandTable.size()) return;
  for (const MenuCommand& command : g_commandTable[static_cast<std::size_t>(nCategory)].commands)
    m_cmbCommand.AddString(command.name);
  m_cmbCommand.SetCurSel(0);
}

int CQVMouseGestureDlg::FindEntry(const CString& strGesture) const {
  for (std::size_t i = 0; i < m_gestures.size(); ++i)
    if (FormatGesture(m_gestures[i]) == strGesture) return static_cast<int>(i);
  return -1;
}

int CQVMouseGestureDlg::FindRow(const CString& strGesture) const {
  for (int i = 0; i < m_list.GetItemCount(); ++i)
    if (m_list.GetItemText(i, 0) == strGesture) return i;
  return -1;
}

void CQVMouseGestureDlg::OnGestureItemChanged(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  const NMLISTVIEW* pView = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
  if (pView->iItem < 0 || !(pView->uChanged & LVIF_STATE) || !(pView->uNewState & LVIS_SELECTED) ||
      (pView->uOldState & LVIS_SELECTED))
    return;
  const CString strText = m_list.GetItemText(pView->iItem, 0);
  const int nEntry = FindEntry(strText);
  if (nEntry < 0) return;
  const int nCommand = m_gestures[static_cast<std::size_t>(nEntry)].command;
  if (nCommand == -1) return;
  int nCategory = -1;
  int nPosition = -1;
  for (std::size_t j = 0; j < g_commandTable.size() && nCategory < 0; ++j) {
    const std::vector<MenuCommand>& commands = g_commandTable[j].commands;
    for (std::size_t k = 0; k < commands.size(); ++k) {
      if (commands[k].id == nCommand) {
        nCategory = static_cast<int>(j);
        nPosition = static_cast<int>(k);
        break;
      }
    }
  }
  m_cmbCategory.SetCurSel(nCategory);
  if (nCategory >= 0) FillCommands(nCategory);
  m_cmbCommand.SetCurSel(nPosition);
  if (!UpdateData(TRUE)) return;
  m_strGesture = strText;
  UpdateData(FALSE);
}

void CQVMouseGestureDlg::OnCategoryChanged() { FillCommands(m_cmbCategory.GetCurSel()); }

void CQVMouseGestureDlg::AppendToken(GestureDirection direction) {
  if (!UpdateData(TRUE)) return;
  const CString& strToken = m_tokens.text[direction];
  // One direction is never drawn twice in a row.
  if (m_strGesture.GetLength() > 1 && m_strGesture.Right(2) == strToken) return;
  m_strGesture += strToken;
  UpdateData(FALSE);
}

void CQVMouseGestureDlg::OnUp() { AppendToken(GESTURE_UP); }
void CQVMouseGestureDlg::OnDown() { AppendToken(GESTURE_DOWN); }
void CQVMouseGestureDlg::OnLeft() { AppendToken(GESTURE_LEFT); }
void CQVMouseGestureDlg::OnRight() { AppendToken(GESTURE_RIGHT); }

void CQVMouseGestureDlg::OnBackSpace() {
  if (!UpdateData(TRUE)) return;
  if (m_strGesture.GetLength() > 1) m_strGesture = m_strGesture.Left(m_strGesture.GetLength() - 2);
  UpdateData(FALSE);
}

void CQVMouseGestureDlg::OnAdd() {
  if (!UpdateData(TRUE)) return;
  const CGestureStroke directions = ParseGesture(m_strGesture);
  if (directions.empty()) return;
  // The command comes first: without one nothing is added, so nothing is
  // replaced either and the old binding stays.
  const int nCategory = m_cmbCategory.GetCurSel();
  const int nCommand = m_cmbCommand.GetCurSel();
  if (nCategory < 0 || nCommand < 0 || static_cast<std::size_t>(nCategory) >= g_commandTable.size()) return;
  const std::vector<MenuCommand>& commands = g_commandTable[static_cast<std::size_t>(nCategory)].commands;
  if (static_cast<std::size_t>(nCommand) >= commands.size()) return;
  const int nRow = FindRow(m_strGesture);
  if (nRow >= 0) {
    if (AfxMessageBox(IDS_GESTURE_OVERWRITE, MB_ICONWARNING | MB_YESNO) != IDYES) return;
    const int nEntry = FindEntry(m_list.GetItemText(nRow, 0));
    if (nEntry >= 0) m_gestures.erase(m_gestures.begin() + nEntry);
    m_list.DeleteItem(nRow);
  }
  CGestureEntry entry;
  entry.directions = directions;
  entry.command = commands[static_cast<std::size_t>(nCommand)].id;
  m_gestures.push_back(entry);
  AddGestureRow(entry);
  m_strGesture.Empty();
  UpdateData(FALSE);
}

void CQVMouseGestureDlg::OnDelete() {
  const int nRow = m_list.GetNextItem(-1, LVNI_SELECTED);
  if (nRow < 0) return;
  const int nEntry = FindEntry(m_list.GetItemText(nRow, 0));
  if (nEntry >= 0) m_gestures.erase(m_gestures.begin() + nEntry);
  m_list.DeleteItem(nRow);
}
