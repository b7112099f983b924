// The kit's keyboard map: the frame's accelerator table as rows of command
// texts (menu item, string prompt, number) and keys, shown in the kit's
// dialog from its resources in the thread's language.
#include <bcgcb.h>

#include <winnls.h>

#include <string>
#include <vector>

#include "mfc_fixture.h"
#include "platform/testing/dialog.h"
#include "platform/testing/paint.h"

namespace tw::testing {
namespace {

// Commands of the tests' frame; 40010 and 40011 have strings in the tests'
// resources, 40012 has none.
constexpr WORD kNewTab = 40001, kSaveClose = 40002, kFresh = 40010, kTipOnly = 40011, kBare = 40012, kFind = 40013;

class KitKeyMapTest : public MfcTest {
 protected:
  // Builds a menu two levels deep and an accelerator table that together cover the sources of a
  // row's text and the kinds of key. The commands from kFresh on are in no menu, so their rows
  // cannot take a menu item's text.
  void SetUp() override {
    frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Exemplar", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    HMENU file = ::CreatePopupMenu();
    ::AppendMenuA(file, MF_STRING, kNewTab, "&New Tab\tCtrl+T");
    HMENU deeper = ::CreatePopupMenu();
    ::AppendMenuA(deeper, MF_STRING, kSaveClose, "Save && &Close");
    ::AppendMenuA(file, MF_POPUP, reinterpret_cast<UINT_PTR>(deeper), "&More");
    HMENU bar = ::CreateMenu();
    ::AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    frame->m_hMenuDefault = bar;
    // The rows follow the first entry of each command: kNewTab stands first and fourth and gives
    // the single row "Ctrl+T, F5". Entries without FVIRTKEY hold a character code, so 'a' is shown
    // as it is and 6 as Ctrl+F, F being the sixth letter.
    const ACCEL table[] = {
        {FVIRTKEY | FCONTROL, 'T', kNewTab},
        {FVIRTKEY | FCONTROL | FSHIFT, 'W', kSaveClose},
        {FVIRTKEY | FALT, VK_LEFT, kFresh},
        {FVIRTKEY, VK_F5, kNewTab},
        {FVIRTKEY, VK_DELETE, kTipOnly},
        {FVIRTKEY | FCONTROL, VK_OEM_COMMA, kBare},
        {0, 'a', kBare},
        {FVIRTKEY | FSHIFT, VK_NUMPAD0 + 3, kFind},
        {0, 6, kFind},
    };
    frame->m_hAccelTable = ::CreateAcceleratorTableA(const_cast<LPACCEL>(table), static_cast<int>(std::size(table)));
  }
  // The thread goes back to English because the dialog test ends in Japanese. A table made with
  // CreateAcceleratorTable has to be destroyed explicitly, and the frame's handle is cleared
  // before its window is destroyed.
  void TearDown() override {
    ::SetThreadLocale(MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT), SORT_DEFAULT));
    if (frame->m_hAccelTable) ::DestroyAcceleratorTable(frame->m_hAccelTable);
    frame->m_hAccelTable = nullptr;
    frame->DestroyWindow();
  }

  CFrameWnd* frame = nullptr;
};

// A menu text loses its mnemonic mark and whatever follows its tab, while "&&" becomes one
// ampersand, so "Save && &Close" reads "Save & Close". kTipOnly shows its number although it has a
// string.
TEST_F(KitKeyMapTest, EachCommandOnceWithItsTextAndAllItsKeys) {
  EXPECT_EQ(CBCGKeyboardMapDlg::GetRows(frame), (std::vector<std::string>{
                                                    "New Tab\tCtrl+T, F5",
                                                    "Save & Close\tCtrl+Shift+W",
                                                    "Opens a fresh page\tAlt+Left",
                                                    "40011\tDel",
                                                    "40012\tCtrl+,, a",
                                                    "40013\tShift+Num 3, Ctrl+F",
                                                }));
  // Without a table there is nothing to show.
  HACCEL table = frame->m_hAccelTable;
  frame->m_hAccelTable = nullptr;
  EXPECT_TRUE(CBCGKeyboardMapDlg::GetRows(frame).empty());
  // Put back so that TearDown finds the table and destroys it; it skips a null handle.
  frame->m_hAccelTable = table;
}

TEST_F(KitKeyMapTest, TheDialogListsTheRowsAndCloses) {
  struct Case {
    const char* name;
    LANGID language;
    const char* caption;
    bool by_escape;
  };
  const Case cases[] = {
      {"English, Close", MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT), "Help Keyboard", false},
      {"Japanese, Esc", MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT), "\x83\x4c\x81\x5b\x83\x7b\x81\x5b\x83\x68 \x83\x77\x83\x8b\x83\x76", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Captions are compared byte by byte, so the code page has to match the language: 932 for
    // Japanese, 1252 for English.
    ScopedCodePage cp(c.language == MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT) ? 932 : 1252);
    ::SetThreadLocale(MAKELCID(c.language, SORT_DEFAULT));
    Dialogs dialogs;
    std::string caption;
    std::vector<std::string> items;
    // Registered before DoModal, which returns only once the dialog has closed. Caption and items
    // are copied out here because the controls are gone by then.
    dialogs.Expect(BCGKEYMAP_IDD, [&](DialogDriver& d) {
      caption = d.Caption();
      items = d.Items(BCGKEYMAP_IDC_LIST);
      if (c.by_escape)
        d.Key(VK_ESCAPE);
      else
        d.Press(IDCANCEL);
    });
    CBCGKeyboardMapDlg dlg(frame);
    // Windows turns Esc in a dialog into IDCANCEL, so both ways of closing give the same result.
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ(c.caption, caption);
    EXPECT_EQ(CBCGKeyboardMapDlg::GetRows(frame), items);
  }
}

TEST_F(KitKeyMapTest, RowsAreDrawnInTwoColumns) {
  // The keys stand right of the text, each in its own column, never the
  // tab that joins them in the list's strings.
  Dialogs dialogs;
  dialogs.Expect(BCGKEYMAP_IDD, [&](DialogDriver& d) {
    HWND list = d.Item(BCGKEYMAP_IDC_LIST);
    ASSERT_NE(nullptr, list);
    EXPECT_TRUE(::GetWindowLongA(list, GWL_STYLE) & LBS_OWNERDRAWFIXED);
    // The pixels read below exist only once the list has been painted.
    PaintPending();
    RECT row{};
    ::SendMessageA(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    // The key column starts at three fifths of the row: a row 300 pixels wide splits at 180.
    const int split = row.left + (row.right - row.left) * 3 / 5;
    // Counts the pixels of the first row, from one x up to but not including another, that have
    // exactly the window text colour.
    auto ink = [&](int from, int to) {
      int n = 0;
      for (int y = row.top; y < row.bottom; ++y)
        for (int x = from; x < to; ++x) n += WindowPixel(list, x, y) == ::GetSysColor(COLOR_WINDOWTEXT);
      return n;
    };
    // Stops four pixels short of the split, so that marks right at the boundary do not count as
    // text.
    EXPECT_GT(ink(row.left, split - 4), 0);
    EXPECT_GT(ink(split, row.right), 0);
    d.Press(IDCANCEL);
  });
  CBCGKeyboardMapDlg dlg(frame);
  dlg.DoModal();
}

}  // namespace
}  // namespace tw::testing
