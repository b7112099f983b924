// Building the address menu's popup from its entries.
#include "bars/AddressMenu.h"

#include <vector>

namespace {

struct OpenPopup {
  HMENU hMenu;
  const CString* pTitle;
};

void MarkDefault(HMENU hMenu, UINT nID) {
  MENUITEMINFOA info = {};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STATE;
  info.fState = MFS_DEFAULT;
  SetMenuItemInfoA(hMenu, nID, FALSE, &info);
}

// Appends the innermost open popup to its parent and closes it.
void ClosePopup(std::vector<OpenPopup>& stack) {
  const OpenPopup popup = stack.back();
  stack.pop_back();
  AppendMenuA(stack.back().hMenu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup.hMenu),
              *popup.pTitle);
}

}  // namespace

HMENU BuildAddressMenu(const CAddressMenuList& items) {
  HMENU hRoot = CreatePopupMenu();
  if (hRoot == nullptr) return nullptr;
  // The open popups, outermost first; built without recursion so that the
  // nesting of a file costs no stack.
  std::vector<OpenPopup> stack{{hRoot, nullptr}};
  int nFlattened = 0;  // begins passed over beyond the depth limit, not yet ended
  for (size_t i = 0; i < items.size(); ++i) {
    const CAddressMenuItem& item = items[i];
    HMENU hMenu = stack.back().hMenu;
    switch (item.m_nKind) {
      case ADDRMENU_SUBMENU_BEGIN:
        if (static_cast<int>(stack.size()) > kMaxAddressMenuDepth) {
          ++nFlattened;
        } else if (HMENU hPopup = CreatePopupMenu()) {
          stack.push_back({hPopup, &item.m_strText});
        } else {
          ++nFlattened;  // no popup to be had: its entries stay where they are
        }
        break;
      case ADDRMENU_SUBMENU_END:
        if (nFlattened > 0) {
          --nFlattened;
        } else if (stack.size() == 1) {
          return hRoot;  // an end at the top level ends the menu
        } else {
          ClosePopup(stack);
        }
        break;
      case ADDRMENU_SEPARATOR:
        AppendMenuA(hMenu, MF_SEPARATOR, 0, nullptr);
        break;
      case ADDRMENU_INTERNAL:
      case ADDRMENU_APPLICATION:
      case ADDRMENU_SENDMESSAGE:
      case ADDRMENU_URL:
        AppendMenuA(hMenu, MF_STRING, i + 1, item.m_strText);
        if (i == 0) MarkDefault(hMenu, 1);
        break;
      default:
        break;
    }
  }
  // Begins without their ends take everything that follows.
  while (stack.size() > 1) ClosePopup(stack);
  return hRoot;
}

const CAddressMenuItem* AddressMenuItemFromCommand(const CAddressMenuList& items, UINT nID) {
  if (nID == 0 || nID > items.size()) return nullptr;
  const CAddressMenuItem& item = items[nID - 1];
  if (item.m_nKind < ADDRMENU_INTERNAL || item.m_nKind > ADDRMENU_URL) return nullptr;
  return &item;
}
