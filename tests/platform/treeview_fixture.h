#pragma once
// A tree view in a parent that records the tree's notifications as short
// names ("selchanging mouse B", "click") and answers the ones a test sets.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <commctrl.h>

#include "platform/testing/commctrl.h"
#include "user_fixture.h"

namespace tw::testing {

class TreeViewTest : public UserTest {
 protected:
  static constexpr int kTreeId = 11;

  void SetUp() override {
    UserTest::SetUp();
    ASSERT_NE(0, Register("TreeParent", &ParentProc));
    parent = Top("Parent", RECT{0, 0, 300, 300}, WS_POPUP | WS_VISIBLE, "TreeParent");
    events().clear();
    answers().clear();
    hook() = nullptr;
  }

  HWND MakeTree(DWORD style, RECT r = RECT{10, 10, 210, 210}) {
    tree = Child(parent, kTreeId, r, WS_CHILD | WS_VISIBLE | style, WC_TREEVIEWA);
    return tree;
  }

  HTREEITEM Insert(const char* text, HTREEITEM parent_item = TVI_ROOT, HTREEITEM after = TVI_LAST, LPARAM data = 0) {
    TVINSERTSTRUCTA is{};
    is.hParent = parent_item;
    is.hInsertAfter = after;
    is.item.mask = TVIF_TEXT | TVIF_PARAM;
    is.item.pszText = const_cast<LPSTR>(text);
    is.item.lParam = data;
    return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&is)));
  }

  // "Fav(A B(C))": Fav with A and B under it, C under B; all collapsed.
  void Build(const std::string& shape);
  HTREEITEM Item(const std::string& path) const { return TreeItem(tree, path); }
  std::string State() const { return TreeState(tree); }
  std::string Text(HTREEITEM item) const;

  BOOL Expand(HTREEITEM item, UINT code) {
    return static_cast<BOOL>(SendMessageA(tree, TVM_EXPAND, code, reinterpret_cast<LPARAM>(item)));
  }
  BOOL Select(HTREEITEM item, UINT code = TVGN_CARET) {
    return static_cast<BOOL>(SendMessageA(tree, TVM_SELECTITEM, code, reinterpret_cast<LPARAM>(item)));
  }
  RECT ItemRect(HTREEITEM item, bool label = true) const {
    RECT r{};
    *reinterpret_cast<HTREEITEM*>(&r) = item;
    if (!SendMessageA(tree, TVM_GETITEMRECT, label, reinterpret_cast<LPARAM>(&r))) return RECT{-1, -1, -1, -1};
    return r;
  }
  // A screen point at a client point of the tree.
  POINT At(int x, int y) const { return ScreenPoint(tree, x, y); }
  POINT AtLabel(HTREEITEM item) const {
    const RECT r = ItemRect(item);
    return At((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }

  // What the parent heard since the last call, joined by ", ".
  static std::string Events();
  static std::vector<std::string>& events();
  // The parent's answer to a notification code (default 0).
  static std::map<UINT, LRESULT>& answers();
  // Text a TVN_ENDLABELEDIT carried ("<null>" for a cancel).
  static std::string& edited();
  // Runs first for every WM_NOTIFY the parent gets; true: the notification
  // is answered with result and neither recorded nor answered otherwise.
  using NotifyHook = std::function<bool(NMHDR* hdr, LRESULT& result)>;
  static NotifyHook& hook();

  HWND parent = nullptr;
  HWND tree = nullptr;

 private:
  static LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
};

}  // namespace tw::testing
