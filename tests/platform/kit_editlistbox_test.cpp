// The kit's edit-list box: items, its buttons and keys, in-place editing,
// and the hooks in the order the kit calls them.
#include <bcgcb.h>

#include <string>
#include <vector>

#include "mfc_fixture.h"
#include "platform/testing/kit.h"
#include "platform/testing/user.h"

namespace tw::testing {
namespace {

// Records every hook with the items as they are when it runs; refuses the
// removal of an item named "keep".
class CLoggingList : public CEditListBox {
 public:
  std::vector<std::string> log;

 protected:
  std::string State() const {
    std::string s;
    for (int i = 0; i < GetCount(); ++i) s += (i ? "," : "") + std::string(GetItemText(i));
    return "[" + s + "] sel " + std::to_string(GetSelItem());
  }
  void OnAfterAddItem(int i) override { log.push_back("add " + std::to_string(i) + " " + State()); }
  void OnAfterRenameItem(int i) override { log.push_back("rename " + std::to_string(i) + " " + State()); }
  BOOL OnBeforeRemoveItem(int i) override {
    log.push_back("remove? " + std::to_string(i) + " " + State());
    return GetItemText(i) != "keep";
  }
  void OnAfterMoveItemUp(int i) override { log.push_back("up " + std::to_string(i) + " " + State()); }
  void OnAfterMoveItemDown(int i) override { log.push_back("down " + std::to_string(i) + " " + State()); }
  void OnSelectionChanged() override { log.push_back("selection " + State()); }
};

class KitEditListBoxTest : public MfcTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "Page", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr,
                                nullptr));
    HWND placeholder = CreateWindowExA(0, "Static", "Proxy List", WS_CHILD | WS_VISIBLE, 10, 10, 150, 200,
                                       parent.GetSafeHwnd(), reinterpret_cast<HMENU>(1119), nullptr, nullptr);
    ASSERT_NE(nullptr, placeholder);
    ASSERT_TRUE(box.CreateOnPlaceHolder(&parent, 1119));
    ASSERT_TRUE(box.SetStandardButtons(15));
    for (const char* name : {"a", "b", "c"}) box.AddItem(name);
    box.log.clear();
  }
  void TearDown() override { parent.DestroyWindow(); }
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(box.log);
    return out;
  }
  void Key(int vk, unsigned modifiers = kNoModifiers) {
    PressKey(vk, modifiers);
    PumpMessages();
  }
  void ClickButton(UINT bit) {
    CWnd* button = box.GetButton(bit);
    ASSERT_NE(nullptr, button);
    RECT r;
    ::GetWindowRect(button->GetSafeHwnd(), &r);
    Click(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    PumpMessages();
  }
  CWnd parent;
  CLoggingList box;
};

TEST_F(KitEditListBoxTest, TakesThePlaceHoldersPlaceAndShowsItsItems) {
  EXPECT_EQ(box.GetSafeHwnd(), ::GetDlgItem(parent.GetSafeHwnd(), 1119));
  RECT r;
  ::GetWindowRect(box.GetSafeHwnd(), &r);
  EXPECT_EQ(150, r.right - r.left);
  EXPECT_EQ(200, r.bottom - r.top);
  EXPECT_EQ(CString("Proxy List"), box.GetCaption());
  EXPECT_EQ(3, box.GetCount());
  EXPECT_EQ(-1, box.GetSelItem());
  EXPECT_EQ(0, box.AddItem("first", 7, 0));
  EXPECT_EQ(CString("first"), box.GetItemText(0));
  EXPECT_EQ(7u, box.GetItemData(0));
  EXPECT_EQ(CString(""), box.GetItemText(9));
  const std::string described = DescribeKitWindow(box.GetSafeHwnd());
  EXPECT_NE(std::string::npos, described.find("kind editlistbox\ncaption \"Proxy List\"\nbuttons new=0x")) << described;
  EXPECT_NE(std::string::npos, described.find("item 1 \"a\" selected=0\n")) << described;
  for (UINT bit : {1u, 2u, 4u, 8u}) EXPECT_NE(nullptr, box.GetButton(bit));
  EXPECT_EQ(CString("Move Item Up (Alt+Up)"), CEditListBox::GetButtonTip(BGCEDITLISTBOX_BTN_UP));
  // The box is a tab stop that hands the focus to its list.
  EXPECT_TRUE(box.GetStyle() & WS_TABSTOP);
  box.SetFocus();
  EXPECT_EQ(box.GetListWindow().GetSafeHwnd(), ::GetFocus());
  EXPECT_TRUE(box.SetStandardButtons(BGCEDITLISTBOX_BTN_NEW));
  EXPECT_EQ(nullptr, box.GetButton(BGCEDITLISTBOX_BTN_DELETE));
}

TEST_F(KitEditListBoxTest, NewItemsAreEditedAndAddedWhenNamed) {
  box.SelectItem(0);
  Take();
  ClickButton(BGCEDITLISTBOX_BTN_NEW);
  EXPECT_EQ(3, box.GetEditedItem());
  EXPECT_TRUE(box.IsNewItemEdited());
  EXPECT_EQ(std::vector<std::string>{"selection [a,b,c,] sel 3"}, Take());
  TypeText("Work");
  Key(VK_RETURN);
  EXPECT_EQ(-1, box.GetEditedItem());
  EXPECT_EQ(std::vector<std::string>{"add 3 [a,b,c,Work] sel 3"}, Take());

  // Insert in the list; an edit left empty takes the item away again.
  box.GetListWindow().SetFocus();
  Key(VK_INSERT);
  EXPECT_EQ(4, box.GetEditedItem());
  Key(VK_RETURN);
  EXPECT_EQ((std::vector<std::string>{"selection [a,b,c,Work,] sel 4", "selection [a,b,c,Work] sel 3"}), Take());
  // Esc drops a typed name too.
  box.GetListWindow().SetFocus();
  Key(VK_INSERT);
  TypeText("x");
  Key(VK_ESCAPE);
  EXPECT_EQ(4, box.GetCount());
  Take();
  // Leaving the edit keeps its text.
  ClickButton(BGCEDITLISTBOX_BTN_NEW);
  TypeText("Home");
  box.GetListWindow().SetFocus();
  PumpMessages();
  EXPECT_EQ((std::vector<std::string>{"selection [a,b,c,Work,] sel 4", "add 4 [a,b,c,Work,Home] sel 4"}), Take());
}

TEST_F(KitEditListBoxTest, RenamingInPlace) {
  box.SelectItem(1);
  box.GetListWindow().SetFocus();
  Take();
  Key(VK_F2);
  ASSERT_EQ(1, box.GetEditedItem());
  EXPECT_FALSE(box.IsNewItemEdited());
  CString text;
  box.GetEditWindow()->GetWindowText(text);
  EXPECT_EQ(CString("b"), text);
  TypeText("bee");
  Key(VK_RETURN);
  EXPECT_EQ(std::vector<std::string>{"rename 1 [a,bee,c] sel 1"}, Take());
  // The same text, an empty one or Esc rename nothing.
  for (const char* typed : {"bee", "", "other"}) {
    SCOPED_TRACE(typed);
    box.EditItem(1);
    box.GetEditWindow()->SetWindowText(typed);
    Key(std::string(typed) == "other" ? VK_ESCAPE : VK_RETURN);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(CString("bee"), box.GetItemText(1));
  }
}

TEST_F(KitEditListBoxTest, DeleteAsksThenSelectsTheNext) {
  struct Case {
    const char* name;
    int selected;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {"middle", 1, {"remove? 1 [a,b,c] sel 1", "selection [a,c] sel 1"}},
      {"last", 2, {"remove? 2 [a,b,c] sel 2", "selection [a,b] sel 1"}},
      {"none selected", -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    box.RemoveAllItems();
    for (const char* name : {"a", "b", "c"}) box.AddItem(name);
    box.SelectItem(c.selected);
    box.GetListWindow().SetFocus();
    Take();
    Key(VK_DELETE);
    EXPECT_EQ(c.log, Take());
  }
  // A refused removal keeps the item; the last one going leaves no selection.
  box.RemoveAllItems();
  box.AddItem("keep");
  box.SelectItem(0);
  Take();
  ClickButton(BGCEDITLISTBOX_BTN_DELETE);
  EXPECT_EQ(1, box.GetCount());
  EXPECT_EQ(std::vector<std::string>{"remove? 0 [keep] sel 0"}, Take());
  box.SetItemText(0, "go");
  ClickButton(BGCEDITLISTBOX_BTN_DELETE);
  EXPECT_EQ((std::vector<std::string>{"remove? 0 [go] sel 0", "selection [] sel -1"}), Take());
}

TEST_F(KitEditListBoxTest, MovingKeepsTheItemSelectedAndCarriesItsData) {
  box.SetItemData(1, 42);
  box.SelectItem(1);
  box.GetListWindow().SetFocus();
  Take();
  Key(VK_UP, kAlt);
  EXPECT_EQ((std::vector<std::string>{"selection [b,a,c] sel 0", "up 0 [b,a,c] sel 0"}), Take());
  EXPECT_EQ(42u, box.GetItemData(0));
  Key(VK_UP, kAlt);  // at the top: nothing
  EXPECT_TRUE(Take().empty());
  ClickButton(BGCEDITLISTBOX_BTN_DOWN);
  ClickButton(BGCEDITLISTBOX_BTN_DOWN);
  EXPECT_EQ((std::vector<std::string>{"selection [a,b,c] sel 1", "down 1 [a,b,c] sel 1", "selection [a,c,b] sel 2",
                                      "down 2 [a,c,b] sel 2"}),
            Take());
  box.GetListWindow().SetFocus();
  Key(VK_DOWN, kAlt);  // at the bottom: nothing
  EXPECT_TRUE(Take().empty());
  ClickButton(BGCEDITLISTBOX_BTN_UP);
  EXPECT_EQ((std::vector<std::string>{"selection [a,b,c] sel 1", "up 1 [a,b,c] sel 1"}), Take());
  // Plain arrows move the selection only.
  box.GetListWindow().SetFocus();
  Key(VK_DOWN);
  EXPECT_EQ(std::vector<std::string>{"selection [a,b,c] sel 2"}, Take());
}

}  // namespace
}  // namespace tw::testing
