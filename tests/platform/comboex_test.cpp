// The extended combo box: items with images, the child combo's messages
// and notifications through the control, and the images it draws.
#include <afxwin.h>

#include "imagelist_fixture.h"
#include "mfc_fixture.h"
#include "platform/testing/paint.h"

namespace tw::testing {
namespace {

using namespace imagelist_test;

class Parent : public CWnd {
 public:
  CallLog log;
  BOOL Make() {
    return CreateEx(0, AfxRegisterWndClass(0), "Parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr);
  }

 protected:
  // The low word is the control's id and the high word the notification code. Comparing lParam
  // with control 1167 shows whether the notice came from the extended control or from the combo
  // inside it. TRUE marks the command as handled.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    log.Add(Fmt("command %u code %u from ex %d", LOWORD(wParam), HIWORD(wParam),
                reinterpret_cast<HWND>(lParam) == GetDlgItem(1167)->GetSafeHwnd() ? 1 : 0));
    return TRUE;
  }
};

class ComboBoxExTest : public MfcTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent.Make());
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_TABSTOP, CRect(10, 10, 160, 150), &parent, 1167));
    // Thirteen 16 x 16 images, image i of its own colour: 4 blue, 9 red.
    list = ImageList_Create(16, 16, ILC_COLOR32, 13, 0);
    for (int i = 0; i < 13; ++i) {
      // Only images 4 and 9 get colours that the tests look for; each row is sixteen equal pixels.
      std::vector<std::string> rows(16, std::string(16, i == 9 ? 'R' : i == 4 ? 'B' : 'K'));
      HBITMAP bm = Pixels({rows[0].c_str(), rows[1].c_str(), rows[2].c_str(), rows[3].c_str(), rows[4].c_str(),
                           rows[5].c_str(), rows[6].c_str(), rows[7].c_str(), rows[8].c_str(), rows[9].c_str(),
                           rows[10].c_str(), rows[11].c_str(), rows[12].c_str(), rows[13].c_str(), rows[14].c_str(),
                           rows[15].c_str()});
      ImageList_Add(list, bm, nullptr);
      // The image list has copied the pixels, so the bitmap can go.
      DeleteObject(bm);
    }
    images.Attach(list);
    combo.SetImageList(&images);
    const char* const names[] = {"Default", "Red", "Purple", "Blue", "Water", "Green", "White", "Gray", "Black"};
    for (int i = 0; i < 9; ++i) {
      COMBOBOXEXITEM item{};
      item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE;
      item.iItem = i;
      item.pszText = const_cast<LPSTR>(names[i]);
      // Item i uses image i + 4: "Default" gets 4, the blue one, and "Green", item 5, gets 9, the
      // red one. The last item uses 12, hence thirteen images.
      item.iImage = item.iSelectedImage = i + 4;
      ASSERT_EQ(i, combo.InsertItem(&item));
    }
  }
  void TearDown() override {
    // The wrapper gives the handle up first; otherwise it would destroy the list a second time.
    images.Detach();
    ImageList_Destroy(list);
    parent.DestroyWindow();
  }
  Parent parent;
  CComboBoxEx combo;
  HIMAGELIST list = nullptr;
  CImageList images;
};

TEST_F(ComboBoxExTest, ItemsKeepTheirImagesAndTheChildTakesTheComboMessages) {
  EXPECT_EQ(9, combo.GetCount());
  // Inserting items selects none of them.
  EXPECT_EQ(CB_ERR, combo.GetCurSel());
  EXPECT_EQ(5, combo.SetCurSel(5));
  EXPECT_EQ(5, combo.GetCurSel());
  EXPECT_EQ(5, combo.GetComboBoxCtrl()->GetCurSel());
  char text[16];
  COMBOBOXEXITEM item{};
  item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE;
  item.iItem = -1;  // the field's item
  // Both GetItem calls below write into this buffer, so each check must follow its own call.
  item.pszText = text;
  item.cchTextMax = sizeof text;
  ASSERT_TRUE(combo.GetItem(&item));
  EXPECT_STREQ("Green", text);
  EXPECT_EQ(9, item.iImage);
  EXPECT_EQ(9, item.iSelectedImage);
  // A CBS_DROPDOWNLIST combo has no edit field.
  EXPECT_EQ(nullptr, combo.GetEditCtrl());
  COMBOBOXEXITEM far{};
  far.iItem = 42;
  // Position 42 lies past the nine items, so nothing is inserted.
  EXPECT_EQ(-1, combo.InsertItem(&far));
  // Returns the count that is left. The selected item moves up from 5 to 4 but stays selected.
  EXPECT_EQ(8, combo.DeleteItem(0));
  ASSERT_TRUE(combo.GetItem(&item));
  EXPECT_STREQ("Green", text) << "the field keeps its item";
  EXPECT_EQ(4, combo.GetCurSel());
}

TEST_F(ComboBoxExTest, AUsersChoiceReachesTheParentFromTheControl) {
  combo.SetCurSel(0);
  // The inner combo handles the keys, so the focus goes there and not to the outer control.
  combo.GetComboBoxCtrl()->SetFocus();
  PressKey(VK_DOWN);
  EXPECT_EQ(1, combo.GetCurSel());
  const std::string heard = parent.log.Take();
  // Code 1 is CBN_SELCHANGE. The log is searched because focus and key handling may send other
  // notices too.
  EXPECT_NE(std::string::npos, heard.find("command 1167 code 1 from ex 1")) << heard;
}

TEST_F(ComboBoxExTest, TheFieldShowsTheSelectedImage) {
  combo.SetCurSel(5);
  // The selection is drawn by a paint message, so pending painting must run before a pixel is
  // read.
  PaintPending();
  HWND child = combo.GetComboBoxCtrl()->GetSafeHwnd();
  EXPECT_EQ(kRed, WindowPixel(child, 8, 10));
  combo.SetCurSel(0);
  PaintPending();
  EXPECT_EQ(kBlue, WindowPixel(child, 8, 10));
}

}  // namespace
}  // namespace tw::testing

namespace tw::testing {
namespace {

using TreeCtrlTest = MfcTest;

TEST_F(TreeCtrlTest, MembersReachTheControl) {
  Parent parent;
  ASSERT_TRUE(parent.Make());
  CTreeCtrl tree;
  ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_EDITLABELS,
                          CRect(0, 0, 200, 150), &parent, 11));
  const HTREEITEM fav = tree.InsertItem("Favorites", 2, 2);
  // The mask names only text and data, so the zeros for image and state are ignored and 77 is the
  // item's data.
  const HTREEITEM a = tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "A", 0, 0, 0, 0, 77, fav, TVI_LAST);
  const HTREEITEM links = tree.InsertItem("Links", 3, 3);
  EXPECT_EQ(3u, tree.GetCount());
  EXPECT_EQ(fav, tree.GetRootItem());
  EXPECT_EQ(links, tree.GetNextSiblingItem(fav));
  EXPECT_EQ(a, tree.GetChildItem(fav));
  EXPECT_EQ(fav, tree.GetParentItem(a));
  EXPECT_TRUE(tree.ItemHasChildren(fav));
  EXPECT_EQ(77u, tree.GetItemData(a));
  // Three hundred characters must come back whole, not cut at a shorter buffer.
  EXPECT_TRUE(tree.SetItemText(a, std::string(300, 'x').c_str()));
  EXPECT_EQ(std::string(300, 'x'), std::string(tree.GetItemText(a)));
  int image = -1, selected = -1;
  EXPECT_TRUE(tree.GetItemImage(links, image, selected));
  EXPECT_EQ(3, image);
  EXPECT_TRUE(tree.Expand(fav, TVE_EXPAND));
  EXPECT_EQ(static_cast<UINT>(TVIS_EXPANDED), tree.GetItemState(fav, TVIS_EXPANDED));
  CRect r;
  // TRUE asks for the label's rectangle only, so a point just inside its corner must hit the
  // label. It is read after expanding, since the child's row pushes "Links" down.
  ASSERT_TRUE(tree.GetItemRect(links, &r, TRUE));
  UINT flags = 0;
  EXPECT_EQ(links, tree.HitTest(CPoint(r.left + 2, r.top + 2), &flags));
  EXPECT_EQ(static_cast<UINT>(TVHT_ONITEMLABEL), flags);
  EXPECT_TRUE(tree.SelectItem(links));
  EXPECT_EQ(links, tree.GetSelectedItem());
  EXPECT_TRUE(tree.SelectDropTarget(fav));
  EXPECT_EQ(fav, tree.GetDropHilightItem());
  // Setting a colour returns the previous one, here the default.
  EXPECT_EQ(CLR_DEFAULT, tree.SetInsertMarkColor(RGB(255, 0, 0)));
  EXPECT_EQ(RGB(255, 0, 0), tree.GetInsertMarkColor());
  // In-place editing works only because the tree was created with TVS_EDITLABELS.
  CEdit* edit = tree.EditLabel(links);
  ASSERT_NE(nullptr, edit);
  EXPECT_EQ(edit, tree.GetEditControl());
  // TRUE cancels the edit, and the edit control is gone afterwards.
  EXPECT_TRUE(tree.EndEditLabelNow(TRUE));
  EXPECT_EQ(nullptr, tree.GetEditControl());
  // Deleting "Favorites" takes its child along, so the count falls from 3 to 1.
  EXPECT_TRUE(tree.DeleteItem(fav));
  EXPECT_EQ(1u, tree.GetCount());
  EXPECT_TRUE(tree.DeleteAllItems());
  EXPECT_EQ(0u, tree.GetCount());
  parent.DestroyWindow();
}

}  // namespace
}  // namespace tw::testing
