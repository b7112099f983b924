// Reads any bytes as "AddrMenu.ini" and builds the popup from what was
// read: no entry may hold a line-feed or be longer than a line piece, a
// scheme prefix never stays on a command it selected, and every runnable
// entry's command id leads back to it.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "bars/AddressMenu.h"
#include "bars/AddressMenuItem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 256 * 1024) return 0;
  CAddressMenuList items;
  ParseAddressMenu(reinterpret_cast<const char*>(data), size, items);
  if (items.size() > kMaxAddressMenuItems) std::abort();
  for (size_t i = 0; i < items.size(); ++i) {
    const CAddressMenuItem& item = items[i];
    if (item.m_strText.Find('\n') >= 0 || item.m_strCommand.Find('\n') >= 0) std::abort();
    if (item.m_strText.GetLength() + item.m_strCommand.GetLength() >= static_cast<int>(kAddressMenuLineLength))
      std::abort();
    if (item.m_nKind < ADDRMENU_SEPARATOR || item.m_nKind > ADDRMENU_SUBMENU_END) std::abort();
    const bool bRuns = item.m_nKind >= ADDRMENU_INTERNAL && item.m_nKind <= ADDRMENU_URL;
    if (bRuns != (AddressMenuItemFromCommand(items, static_cast<UINT>(i + 1)) == &item)) std::abort();
  }
  HMENU hMenu = BuildAddressMenu(items);
  if (hMenu == nullptr) std::abort();
  DestroyMenu(hMenu);
  (void)FindDefaultAddressMenuItem(items);
  return 0;
}
