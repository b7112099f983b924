// CBCGTabWnd: the hidden-tabs menu of the menu button.
#include "browser/TabWnd.h"
#include "core/StringResource.h"
#include "res/resource.h"

namespace {

constexpr int kMenuLabelBytes = 25;

}  // namespace

CString CBCGTabWnd::MakeMenuLabel(const CString& strLabel) {
  const int length = strLabel.GetLength();
  if (length < kMenuLabelBytes) return strLabel;
  // Walk whole characters from the start: a double-byte character is never
  // split, whatever its trail byte looks like.
  LPCTSTR text = strLabel;
  int cut = 0;
  while (cut < length) {
    const int step = ::IsDBCSLeadByte(static_cast<BYTE>(text[cut])) && cut + 1 < length ? 2 : 1;
    if (cut + step > kMenuLabelBytes) break;
    cut += step;
  }
  return strLabel.Left(cut) + "...";
}

// A screen too short for one entry gets no column breaks at all (0).
int CBCGTabWnd::MenuColumnLength(int nScreenHeight, int nItemHeight) {
  if (nItemHeight < 1) return 0;
  const int h = (nScreenHeight - 60) / nItemHeight;
  return h < 1 ? 0 : h;
}

HMENU CBCGTabWnd::BuildHiddenTabsMenu() const {
  return BuildHiddenTabsMenu(MenuColumnLength(::GetSystemMetrics(SM_CYFULLSCREEN), ::GetSystemMetrics(SM_CYMENUSIZE)));
}

// Hidden tabs in the main popup, the tabs in sight in one submenu placed
// where the first of them is. Item ids are tab indexes + 1.
HMENU CBCGTabWnd::BuildHiddenTabsMenu(int nColumnLength) const {
  if (m_nTabs == 0) return nullptr;
  const int width = m_rectTabArea.Width();
  auto inSight = [width](const CBCGTabInfo* tab) {
    const int middle = (tab->m_rect.left + tab->m_rect.right) / 2;
    return tab->m_bVisible && middle >= 0 && middle <= width;
  };
  int entries = 0;  // hidden tabs plus the submenu
  BOOL anyInSight = FALSE;
  for (const CBCGTabInfo* tab : m_arTabs) {
    if (inSight(tab))
      anyInSight = TRUE;
    else
      ++entries;
  }
  if (anyInSight) ++entries;

  HMENU menu = ::CreatePopupMenu();
  HMENU sub = anyInSight ? ::CreatePopupMenu() : nullptr;
  auto startsColumn = [nColumnLength](int j) { return nColumnLength > 0 && j > 0 && j % nColumnLength == 0; };
  int j = 0;
  BOOL subPlaced = FALSE;
  for (int i = 0; i < m_nTabs; ++i) {
    const CBCGTabInfo* tab = m_arTabs[i];
    const UINT check = i == m_nActiveTab ? MF_CHECKED : MF_UNCHECKED;
    if (inSight(tab)) {
      ::AppendMenuA(sub, MF_STRING | check, static_cast<UINT_PTR>(i) + 1, tab->m_strText);
      if (subPlaced) continue;
      subPlaced = TRUE;
      const BOOL first = j == 0 || startsColumn(j);
      const BOOL endsColumn = nColumnLength > 0 && (j + 1) % nColumnLength == 0;
      const BOOL last = j == entries - 1;
      if (!first) ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
      const UINT brk = startsColumn(j) ? MF_MENUBARBREAK : 0;
      ::AppendMenuA(menu, MF_POPUP | brk, reinterpret_cast<UINT_PTR>(sub), LoadStringResource(IDS_VISIBLE_TABS));
      if (!endsColumn && !last) ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
      ++j;
      continue;
    }
    const UINT brk = startsColumn(j) ? MF_MENUBARBREAK : 0;
    ::AppendMenuA(menu, MF_STRING | check | brk, static_cast<UINT_PTR>(i) + 1, MakeMenuLabel(tab->m_strText));
    ++j;
  }
  return menu;
}

void CBCGTabWnd::OnMenuButton() {
  HMENU menu = BuildHiddenTabsMenu();
  if (!menu) return;
  CRect button;
  m_btnMenu.GetWindowRect(&button);
  const UINT align = m_bLocationTop ? TPM_TOPALIGN : TPM_BOTTOMALIGN;
  const int y = m_bLocationTop ? button.bottom : button.top;
  const int chosen = static_cast<int>(
      ::TrackPopupMenu(menu, TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_RIGHTALIGN | align, button.right, y, 0, m_hWnd, nullptr));
  ::DestroyMenu(menu);
  if (chosen <= 0 || chosen > m_nTabs) return;
  SetActiveTab(chosen - 1);
  NotifyActiveChanged(chosen - 1);
}
