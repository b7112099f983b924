// What the address and search edits take from a drop: a file, a text or a
// URL replaces the text; anything else is refused.
#include <cstring>

#include "bars/ComboDropTarget.h"
#include "controls_fixture.h"
#include "platform/testing/oledrag.h"

namespace tw::testing {
namespace {

// Drops prepared data objects on a real edit registered as a drop target, then compares the
// reported effect and the edit's text. The fixture creates and registers the edit, and each case
// offers a set of formats through DragOnto. This helper builds the file list format: a header
// whose pFiles gives the offset of the first path, then each path with its NUL, and one more NUL
// to end the list. The zeroed header leaves fWide off, so the paths are read as narrow text.
std::string DropBlock(std::initializer_list<const char*> paths) {
  DROPFILES head{};
  head.pFiles = sizeof head;
  std::string block(reinterpret_cast<const char*>(&head), sizeof head);
  for (const char* p : paths) block += std::string(p) + '\0';
  return block + '\0';
}

class DropTargetTest : public ControlsTest {
 protected:
  void SetUp() override {
    StartApp();
    // The edit needs its window before it can be registered. A failed assertion here keeps the
    // test body from running.
    ASSERT_TRUE(edit.Create("EDIT", "before", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 20), &host, 300));
    ASSERT_TRUE(target.Register(&edit));
  }
  CWnd edit;
  CComboDropTarget target;
};

TEST_F(DropTargetTest, TheFirstFileTheTextOrTheURLReplacesTheText) {
  const CLIPFORMAT url = CComboDropTarget::URLFormat();
  struct Case {
    const char* name;
    std::map<CLIPFORMAT, std::string> data;
    DWORD effect;
    const char* text;
  };
  // The explicit lengths count the closing NUL, so 6 for "words", because the data has to carry
  // its own terminator. Files win over text when both are offered, but only if the list names at
  // least one.
  const Case cases[] = {
      {"several files", {{CF_HDROP, DropBlock({"Z:\\a\\one.htm", "Z:\\b\\two.htm"})}}, DROPEFFECT_COPY,
       "Z:\\a\\one.htm"},
      {"files before text", {{CF_HDROP, DropBlock({"Z:\\f.txt"})}, {CF_TEXT, std::string("words\0", 6)}},
       DROPEFFECT_COPY, "Z:\\f.txt"},
      {"an empty file list gives way to the text",
       {{CF_HDROP, DropBlock({})}, {CF_TEXT, std::string("words\0", 6)}}, DROPEFFECT_COPY, "words"},
      {"text", {{CF_TEXT, std::string("http://t.test/\0", 15)}}, DROPEFFECT_COPY, "http://t.test/"},
      {"a URL", {{url, std::string("http://u.test/\0", 15)}}, DROPEFFECT_COPY, "http://u.test/"},
      {"nothing it knows", {{CF_BITMAP, std::string("xx")}}, DROPEFFECT_NONE, "before"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Resetting the text lets a refused drop show as "before" instead of the previous case's
    // result.
    edit.SetWindowText("before");
    IDataObject* data = MakeDataObject(c.data);
    EXPECT_EQ(c.effect, DragOnto(edit.m_hWnd, POINT{5, 5}, data));
    data->Release();
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(c.text, std::string(text));
  }
}

TEST_F(DropTargetTest, ARevokedEditTakesNoDrops) {
  target.Revoke();
  IDataObject* data = MakeDataObject({{CF_TEXT, std::string("x\0", 2)}});
  // The same kind of text is accepted while the edit is registered, so the refusal comes from the
  // revoke alone.
  EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), DragOnto(edit.m_hWnd, POINT{5, 5}, data));
  data->Release();
  CString text;
  edit.GetWindowText(text);
  EXPECT_EQ("before", std::string(text));
}

}  // namespace
}  // namespace tw::testing
