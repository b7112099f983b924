// One setting read from "Tarnwick.ini" before the settings are loaded: the
// same value a whole load gives, for plain, clamped and missing keys.
#include <gtest/gtest.h>
#include <platform/testing/base.h>

#include <string>
#include <string_view>

#include "core/Settings.h"

namespace {

using tw::testing::TempFolder;

TEST(SettingsReadStoredInt, GivesWhatALoadGives) {
  struct Case {
    std::string_view name;
    const char* ini;  // NULL: no file
    int CSettings::*member;
    int expected;
  };
  const Case cases[] = {
      // A plain key, set, unset and without a file.
      {"set", "[Generic]\r\nEnableScript=1\r\n", &CSettings::EnableScript, 1},
      {"another value", "[Generic]\r\nEnableScript=7\r\n", &CSettings::EnableScript, 7},
      {"absent key", "[Generic]\r\nTabCount=3\r\n", &CSettings::EnableScript, 0},
      {"no file", nullptr, &CSettings::EnableScript, 0},
      {"other section", "[Other]\r\nEnableScript=1\r\n", &CSettings::EnableScript, 0},
      // A key with limits is brought into them, as a load does.
      {"below the limits", "[Generic]\r\n_ExplorerBarAutoVisibleTime=3\r\n", &CSettings::_ExplorerBarAutoVisibleTime, 50},
      {"above the limits", "[Generic]\r\n_ExplorerBarAutoVisibleTime=99999\r\n",
       &CSettings::_ExplorerBarAutoVisibleTime, 10000},
      {"default of a limited key", "[Generic]\r\n", &CSettings::_ExplorerBarAutoVisibleTime, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    TempFolder dir;
    if (c.ini) dir.write("Tarnwick.ini", c.ini);
    EXPECT_EQ(c.expected, CSettings::ReadStoredInt(dir.win_path().c_str(), c.member));
    CSettings loaded;
    loaded.LoadFrom(dir.win_path().c_str());
    EXPECT_EQ(loaded.*c.member, CSettings::ReadStoredInt(dir.win_path().c_str(), c.member));
  }
}

}  // namespace
