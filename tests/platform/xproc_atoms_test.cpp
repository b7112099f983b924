// Registered window messages and clipboard formats: one value per name on
// the whole desktop.
#include <string>

#include "xproc_fixture.h"

namespace tw::testing {
namespace {

class XprocAtoms : public XprocTest {};

TEST_F(XprocAtoms, ANameHasOneValueInEveryProcess) {
  // The child registers first; its value holds here too.
  ChildProcess child([](ChildProcess& me) {
    me.Tell(std::to_string(RegisterWindowMessageA("Xproc-Child-First")) + " " +
            std::to_string(RegisterWindowMessageA("BCGM_ONCHANGE_ACTIVE_TAB")));
    return 0;
  });
  EXPECT_EQ(0, child.Wait());
  const UINT first = RegisterWindowMessageA("xproc-child-FIRST");
  const UINT tab = RegisterWindowMessageA("BCGM_ONCHANGE_ACTIVE_TAB");
  EXPECT_EQ(std::to_string(first) + " " + std::to_string(tab), child.Hear());
  EXPECT_GE(first, 0xC000u);
  EXPECT_LE(first, 0xFFFFu);
  EXPECT_NE(first, tab);

  // Clipboard formats share the table and keep the first spelling.
  EXPECT_EQ(tab, RegisterClipboardFormatA("bcgm_onchange_active_tab"));
  char name[64] = {};
  EXPECT_EQ(17, GetClipboardFormatNameA(first, name, sizeof name));
  EXPECT_STREQ("Xproc-Child-First", name);
  const UINT format = RegisterClipboardFormatA("Exemplar-Favorite");
  EXPECT_EQ(format, RegisterWindowMessageA("EXEMPLAR-FAVORITE"));
}

TEST_F(XprocAtoms, BadNamesAreRefused) {
  struct Case {
    std::string_view name;
    std::string text;
    bool null;
  };
  const Case kCases[] = {
      {"null", "", true},
      {"empty", "", false},
      {"longer than 255 characters", std::string(256, 'x'), false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    SetLastError(0);
    EXPECT_EQ(0u, RegisterWindowMessageA(c.null ? nullptr : c.text.c_str()));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
  }
  EXPECT_NE(0u, RegisterWindowMessageA(std::string(255, 'x').c_str()));
}

}  // namespace
}  // namespace tw::testing
