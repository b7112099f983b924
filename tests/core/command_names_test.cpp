// Every command of the main menu, which a gesture may bind, carries a string
// whose part after the line break is its short name, the menu's text without
// its mnemonic, accelerator or dots, in each language the menu has.
#include <gtest/gtest.h>
#include <platform/testing/base.h>
#include <platform/testing/locale.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/StringResource.h"
#include "res/resource.h"

namespace {

using tw::testing::ScopedCodePage;
using tw::testing::ScopedThreadLocale;

struct Item {
  UINT id;
  std::string text;
};

void Collect(HMENU hMenu, std::vector<Item>& items) {
  for (int i = 0; i < GetMenuItemCount(hMenu); ++i) {
    if (HMENU hSub = GetSubMenu(hMenu, i)) {
      Collect(hSub, items);
      continue;
    }
    const UINT id = GetMenuItemID(hMenu, i);
    char text[256] = {};
    GetMenuStringA(hMenu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    if (id != 0 && id != static_cast<UINT>(-1) && text[0]) items.push_back({id, text});
  }
}

std::string WithoutAmpersands(std::string s) {
  std::string out;
  for (char c : s)
    if (c != '&') out += c;
  return out;
}

TEST(CommandNames, EveryMenuCommandHasItsShortNameInBothLanguages) {
  struct Case {
    const char* name;
    LCID locale;
    UINT code_page;
  };
  const Case cases[] = {{"English", 0x0409, 1252}, {"Japanese", 0x0411, 932}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedCodePage cp(c.code_page);
    ScopedThreadLocale locale(c.locale);
    HMENU hMenu = LoadMenuA(nullptr, MAKEINTRESOURCEA(IDR_TARNWICK_TYPE));
    ASSERT_NE(nullptr, hMenu);
    std::vector<Item> items;
    Collect(hMenu, items);
    DestroyMenu(hMenu);
    ASSERT_GT(items.size(), 150u);
    for (const Item& item : items) {
      const std::string str(LoadStringResource(item.id));
      const std::size_t nl = str.find('\n');
      ASSERT_NE(std::string::npos, nl) << item.id << " " << item.text;
      const std::string name = str.substr(nl + 1);
      EXPECT_FALSE(name.empty()) << item.id;
      EXPECT_EQ(std::string::npos, name.find_first_of("&\t")) << item.id << " " << name;
      // The name is the menu's text, mnemonic marks aside, up to its end or
      // the mnemonic in parentheses, the accelerator or the dots.
      const std::string menu = WithoutAmpersands(item.text);
      EXPECT_EQ(0u, menu.find(name)) << item.id << " " << name << " / " << menu;
      const std::string rest = menu.substr(std::min(menu.size(), name.size()));
      EXPECT_TRUE(rest.empty() || rest[0] == '(' || rest[0] == '\t' || rest.rfind("...", 0) == 0)
          << item.id << " " << name << " / " << menu;
    }
  }
  // The trail's own example.
  ScopedThreadLocale english(0x0409);
  EXPECT_EQ("Close active window.\nClose", std::string(LoadStringResource(ID_FILE_CLOSE_TAB)));
}

}  // namespace
