// The tree view's own tooltips (cut labels, the parent's info tips), its
// hot item, bold labels, callback texts read into the caller's buffer, and
// the focus notifications.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/testing/paint.h"
#include "treeview_fixture.h"

namespace tw::testing {
namespace {

// Checks the tree's tooltip window and how labels are drawn, how callback texts reach the caller,
// and how focus changes mix with a click. TreeTipsTest adds a narrow tree with one label that is
// cut and one that fits, plus helpers that read the tip and place the mouse. A tip test moves the
// mouse, advances the simulated clock past the delay and compares Shown(). Where the parent has to
// answer a notification, the test installs a hook that handles the codes it knows and returns
// false for the rest.
constexpr DWORD kPlus = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT;
constexpr const char* kLong = "A label much too long for this narrow tree";

class TreeTipsTest : public TreeViewTest {
 protected:
  // A tree 100 pixels wide with one label it cuts and one it does not.
  void MakeNarrow(DWORD style) {
    MakeTree(style, RECT{10, 10, 110, 210});
    // The lParam values 1 and 2 let the info tip hook tell the items apart.
    long_item = Insert(kLong, TVI_ROOT, TVI_LAST, 1);
    short_item = Insert("Short", TVI_ROOT, TVI_LAST, 2);
    Events();
  }
  HWND Tips() const { return reinterpret_cast<HWND>(SendMessageA(tree, TVM_GETTOOLTIPS, 0, 0)); }
  std::string Shown() const {
    HWND tip = Tips();
    // No tip window and an invisible one read the same, so a test that needs the window to exist
    // checks Tips() itself.
    if (!tip || !IsWindowVisible(tip)) return "(hidden)";
    char buf[256] = {};
    GetWindowTextA(tip, buf, sizeof buf);
    return buf;
  }
  // A point on the item's label inside the client area.
  POINT OnLabel(HTREEITEM item) const {
    const RECT r = ItemRect(item);
    // Measured from the left edge, because the long label's rectangle runs past the client area
    // and its centre could lie outside.
    return At(r.left + 5, (r.top + r.bottom) / 2);
  }
  // In the parent's coordinates the narrow tree ends at 110 and 210, so this point is well outside
  // it.
  void Away() { MoveMouse(ScreenPoint(parent, 250, 250)); }

  HTREEITEM long_item = nullptr, short_item = nullptr;
};

TEST_F(TreeTipsTest, ACutLabelShowsWholeOverItselfAfterTheDelay) {
  MakeNarrow(kPlus);
  ASSERT_NE(nullptr, Tips());
  struct Step {
    const char* name;
    HTREEITEM over;  // nullptr: the mouse goes to the parent
    bool move;
    std::uint32_t advance;
    const char* shown;
  };
  // The steps share one clock and one mouse position. 499 and 1 add up to the initial delay of
  // 500, so the tip must appear exactly then. The advance of 0 shows that moving to another label
  // hides the tip at once, and coming back costs the full delay again.
  const Step steps[] = {
      {"the mouse comes to the cut label", long_item, true, 499, "(hidden)"},
      {"the initial delay passes", long_item, false, 1, kLong},
      {"a label that fits", short_item, true, 0, "(hidden)"},
      {"it never shows a tip", short_item, false, 2000, "(hidden)"},
      {"back on the cut label", long_item, true, 500, kLong},
      {"the mouse leaves the tree", nullptr, true, 100, "(hidden)"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    if (s.move) {
      if (s.over)
        MoveMouse(OnLabel(s.over));
      else
        Away();
    }
    clock.advance(s.advance);
    EXPECT_EQ(s.shown, Shown());
    // Compared as strings, since comparing the two pointers would not compare the text.
    if (std::string(s.shown) == kLong) {
      // The tip's text stands where the label's does: the label's text
      // begins 2 pixels in, the tip's 3 (border and margin).
      RECT tip{};
      GetWindowRect(Tips(), &tip);
      const POINT label = At(ItemRect(long_item).left + 2, ItemRect(long_item).top);
      // With the label at 19, for example, its text starts at 21 and the tip's left edge has to be
      // at 18.
      EXPECT_EQ(label.x - 3, tip.left);
      EXPECT_TRUE(GetWindowLongA(Tips(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    }
  }
}

TEST_F(TreeTipsTest, NoToolTipsMakesNone) {
  MakeNarrow(kPlus | TVS_NOTOOLTIPS);
  EXPECT_EQ(nullptr, Tips());
  MoveMouse(OnLabel(long_item));
  clock.advance(1000);
  HWND any = FindWindowA(TOOLTIPS_CLASSA, nullptr);
  // A tooltip window from elsewhere may turn up in the search, so it passes as long as it is not
  // visible.
  EXPECT_TRUE(!any || !IsWindowVisible(any));
}

TEST_F(TreeTipsTest, InfoTipsAskTheParentForEveryItem) {
  MakeNarrow(kPlus | TVS_INFOTIP);
  const HTREEITEM none = Insert("None", TVI_ROOT, TVI_LAST, 3);
  std::vector<std::string> given;  // what the parent found in the buffer
  hook() = [&](NMHDR* hdr, LRESULT&) {
    if (hdr->code != TVN_GETINFOTIPA) return false;
    auto* tip = reinterpret_cast<NMTVGETINFOTIPA*>(hdr);
    // The text is copied before the buffer is overwritten below. It holds the label when that is
    // cut and is empty when it fits.
    given.push_back(tip->pszText);
    EXPECT_EQ(1024, tip->cchTextMax);
    // For the item with lParam 3 the buffer is left empty, and an empty text must show no tip.
    if (tip->lParam != 3) {
      const std::string text = "Tip " + std::to_string(tip->lParam) + (given.back().empty() ? "" : ": " + given.back());
      std::strncpy(tip->pszText, text.c_str(), static_cast<std::size_t>(tip->cchTextMax) - 1);
    }
    return true;
  };
  MoveMouse(OnLabel(short_item));
  clock.advance(500);
  EXPECT_EQ("Tip 2", Shown());
  // An info tip shows below the cursor, not over the label.
  RECT r{};
  GetWindowRect(Tips(), &r);
  EXPECT_GE(r.top, OnLabel(short_item).y + 20);
  MoveMouse(OnLabel(long_item));
  clock.advance(500);
  EXPECT_EQ(std::string("Tip 1: ") + kLong, Shown());
  MoveMouse(OnLabel(none));
  clock.advance(1000);
  EXPECT_EQ("(hidden)", Shown());
  // One request for each item the mouse rested on, in that order.
  EXPECT_EQ((std::vector<std::string>{"", kLong, ""}), given);
}

// A window above the tree (the framework's tree class) sees the tip's
// notifications go to the tree and can act on them before the tree does.
struct Heard {
  static inline WNDPROC base = nullptr;
  static inline std::vector<UINT> codes;
  static inline HWND from = nullptr;
  // Notes each WM_NOTIFY and passes every message on to the tree's own procedure, without which
  // the tree would stop working. A window procedure carries no object, so the notes are static.
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NOTIFY) {
      const auto* hdr = reinterpret_cast<const NMHDR*>(lp);
      codes.push_back(hdr->code);
      from = hdr->hwndFrom;
    }
    return CallWindowProcA(base, hwnd, msg, wp, lp);
  }
};

TEST_F(TreeTipsTest, TheTreeHearsItsTipsNotificationsAndTheTipGoesWithIt) {
  MakeNarrow(kPlus);
  // The list is static and would keep codes from an earlier use.
  Heard::codes.clear();
  Heard::base = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(tree, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Heard::Proc)));
  MoveMouse(OnLabel(long_item));
  clock.advance(500);
  ASSERT_EQ(kLong, Shown());
  // The tip asks for its text first and then announces that it shows; the exact list also rules
  // out further notifications.
  EXPECT_EQ((std::vector<UINT>{TTN_GETDISPINFOA, TTN_SHOW}), Heard::codes);
  EXPECT_EQ(Tips(), Heard::from);
  // The handle is fetched now, because Tips() asks the tree and the tree is about to go.
  HWND tip = Tips();
  DestroyWindow(tree);
  tree = nullptr;
  EXPECT_FALSE(IsWindow(tip));
}

TEST_F(TreeTipsTest, TheHotItemIsUnderlinedAndGoesWhenTheMouseLeaves) {
  MakeTree(kPlus | TVS_TRACKSELECT);
  Build("F L");
  MoveMouse(AtLabel(Item("L")));
  ASSERT_EQ(Item("L"), TreeHotItem(tree));
  PaintPending();
  const RECT l = ItemRect(Item("L"));
  // Two pixels above the label's bottom is where the underline runs, in the hot colour.
  EXPECT_EQ(GetSysColor(COLOR_HOTLIGHT), WindowPixel(tree, l.left + 3, l.bottom - 2));
  Away();
  EXPECT_EQ(nullptr, TreeHotItem(tree));
  PaintPending();
  EXPECT_NE(GetSysColor(COLOR_HOTLIGHT), WindowPixel(tree, l.left + 3, l.bottom - 2));
}

// Counts the pixels that have exactly the window text colour, with the right and bottom edges left
// out as usual for a RECT. Blended edge pixels do not count.
int InkIn(HWND hwnd, RECT r) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) n += WindowPixel(hwnd, x, y) == GetSysColor(COLOR_WINDOWTEXT);
  return n;
}

TEST_F(TreeTipsTest, BoldItemsAreMeasuredAndDrawnInABoldFont) {
  MakeTree(0);
  const HTREEITEM plain = Insert("Heavy words");
  // The same text as the plain item, so a difference in width or ink can come only from the font.
  const HTREEITEM bold = Insert("Heavy words");
  TVITEMA set{};
  set.mask = TVIF_STATE;
  set.hItem = bold;
  set.state = TVIS_BOLD;
  set.stateMask = TVIS_BOLD;
  ASSERT_TRUE(SendMessageA(tree, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&set)));
  const RECT p = ItemRect(plain), b = ItemRect(bold);
  EXPECT_GT(b.right - b.left, p.right - p.left);
  PaintPending();
  EXPECT_GT(InkIn(tree, b), InkIn(tree, p) + 10);
}

TEST_F(TreeTipsTest, CallbackTextsAreWrittenIntoTheCallersBufferCutAndEnded) {
  MakeTree(0);
  TVINSERTSTRUCTA is{};
  is.hParent = TVI_ROOT;
  is.hInsertAfter = TVI_LAST;
  is.item.mask = TVIF_TEXT | TVIF_PARAM;
  // LPSTR_TEXTCALLBACKA stores no text: the tree asks the parent whenever it needs the label. The
  // lParam values 1 to 3 pick the way the hook answers.
  is.item.pszText = LPSTR_TEXTCALLBACKA;
  HTREEITEM items[3];
  for (int i = 0; i < 3; ++i) {
    is.item.lParam = i + 1;
    items[i] = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&is)));
  }
  struct Ask {
    LPSTR buffer;
    int size;
  };
  std::vector<Ask> asked;
  static char own[] = "From a pointer";
  hook() = [&](NMHDR* hdr, LRESULT&) {
    if (hdr->code != TVN_GETDISPINFOA) return false;
    auto* di = reinterpret_cast<NMTVDISPINFOA*>(hdr);
    if (!(di->item.mask & TVIF_TEXT)) return true;
    // Recorded before the answer, which may replace the pointer.
    asked.push_back({di->item.pszText, di->item.cchTextMax});
    switch (di->item.lParam) {
      case 1: {
        // Filled to the buffer's end, no terminator where it is too short.
        const char caption[] = "Caption";
        // With a size of 4 this copies "Capt" and no terminator. The tree has to put one in the
        // last place, giving "Cap"; with a size of 1 nothing but the terminator is left.
        std::memcpy(di->item.pszText, caption, std::min<std::size_t>(sizeof caption, static_cast<std::size_t>(di->item.cchTextMax)));
        break;
      }
      // The parent may point to its own text instead, and the tree copies that into the caller's
      // buffer. The array is static so that it still exists after the hook returns.
      case 2: di->item.pszText = own; break;
      default:
        std::strcpy(di->item.pszText, "Kept");
        // This flag makes the tree keep the text, so the parent is not asked for this item again.
        di->item.mask |= TVIF_DI_SETITEM;
        break;
    }
    return true;
  };
  struct Case {
    int item;
    int size;
    const char* text;
  };
  // The order matters for the last item. "Kept" needs 5 bytes and the hook copies it without a
  // check, so the request with 64 must come first; by the time of the 3-byte one the tree has the
  // text and cuts it to "Ke".
  const Case cases[] = {{0, 4, "Cap"}, {0, 64, "Caption"}, {0, 1, ""}, {1, 5, "From"}, {1, 64, "From a pointer"},
                        {2, 64, "Kept"}, {2, 3, "Ke"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.item) + " " + std::to_string(c.size));
    char buffer[80];
    std::memset(buffer, '#', sizeof buffer);
    TVITEMA get{};
    get.mask = TVIF_TEXT;
    get.hItem = items[c.item];
    get.pszText = buffer;
    get.cchTextMax = c.size;
    asked.clear();
    ASSERT_TRUE(SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&get)));
    EXPECT_STREQ(c.text, buffer);
    EXPECT_EQ('#', buffer[c.size]);  // nothing past the buffer
    // The parent is asked with the caller's buffer until it keeps a text.
    if (c.item < 2 || &c == &cases[5]) {
      // The sixth case is the first request for the item whose text is then kept. It is recognised
      // by its address, so the loop has to take the cases by reference.
      ASSERT_EQ(1u, asked.size());
      EXPECT_EQ(buffer, asked[0].buffer);
      EXPECT_EQ(c.size, asked[0].size);
    } else {
      EXPECT_TRUE(asked.empty());
    }
  }
}

TEST_F(TreeTipsTest, AClickSelectsWhenTheParentSendsTheFocusElsewhere) {
  MakeTree(kPlus);
  Build("F L");
  HWND other = Child(parent, 12, RECT{220, 10, 290, 40});
  hook() = [&](NMHDR* hdr, LRESULT&) {
    if (hdr->code == NM_SETFOCUS) {
      events().push_back("setfocus");
      // Moving the focus inside the notification makes the tree lose it at once, so "killfocus" is
      // logged before the click goes on.
      SetFocus(other);
      return true;
    }
    if (hdr->code == NM_KILLFOCUS) {
      events().push_back("killfocus");
      return true;
    }
    return false;
  };
  Click(AtLabel(Item("L")));
  EXPECT_EQ("setfocus, killfocus, click, selchanging mouse ->L, selchanged mouse ->L", Events());
  // The click does not take the focus back, yet the selection is still made.
  EXPECT_EQ(other, GetFocus());
  EXPECT_EQ("F *L", State());
}

}  // namespace
}  // namespace tw::testing

namespace tw::testing {
namespace {

bool HasLine(const std::string& text, const std::string& line) {
  // The newline put in front lets the first line match too. The whole line must be equal: one that
  // goes on with " hot" does not match without it. The text's last line needs its own newline.
  return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

TEST_F(TreeTipsTest, TheDescriptionTellsCallbackTextsHotItemAndTheTipShown) {
  MakeNarrow(kPlus | TVS_TRACKSELECT);
  TVINSERTSTRUCTA is{};
  is.hParent = TVI_ROOT;
  is.hInsertAfter = TVI_LAST;
  is.item.mask = TVIF_TEXT | TVIF_PARAM;
  is.item.pszText = LPSTR_TEXTCALLBACKA;
  is.item.lParam = 9;
  SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&is));
  hook() = [](NMHDR* hdr, LRESULT&) {
    if (hdr->code != TVN_GETDISPINFOA) return false;
    auto* di = reinterpret_cast<NMTVDISPINFOA*>(hdr);
    // The quotes in the text check that the description escapes them.
    if (di->item.mask & TVIF_TEXT) std::strncpy(di->item.pszText, "Page \"9\"", static_cast<std::size_t>(di->item.cchTextMax));
    return true;
  };
  char tips[16];
  std::snprintf(tips, sizeof tips, "0x%08X", static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(Tips())));
  std::string d = TreeDescription(tree);
  EXPECT_TRUE(HasLine(d, "item 2 depth=0 callback \"Page \\\"9\\\"\" image=0 selimage=0")) << d;
  EXPECT_TRUE(HasLine(d, std::string("tooltip ") + tips + " shown 0 text \"\"")) << d;
  MoveMouse(OnLabel(long_item));
  clock.advance(500);
  d = TreeDescription(tree);
  EXPECT_TRUE(HasLine(d, std::string("tooltip ") + tips + " shown 1 text \"" + kLong + "\"")) << d;
  // The same move that brought up the tip also made the item hot, because the tree has
  // TVS_TRACKSELECT.
  EXPECT_TRUE(HasLine(d, std::string("item 0 depth=0 \"") + kLong + "\" image=0 selimage=0 hot")) << d;
}

}  // namespace
}  // namespace tw::testing

namespace tw::testing {
namespace {

TEST_F(TreeTipsTest, TheTipShowsTheLabelAsItIsWhenItShows) {
  MakeNarrow(kPlus);
  MoveMouse(OnLabel(long_item));
  clock.advance(200);
  const char renamed[] = "Another label, just as long as the first one was";
  TVITEMA set{};
  set.mask = TVIF_TEXT;
  set.hItem = long_item;
  set.pszText = const_cast<LPSTR>(renamed);
  ASSERT_TRUE(SendMessageA(tree, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&set)));
  // 200 and 300 make up the delay of 500: the rename neither restarts it nor leaves the old text
  // in the tip. The new label is long as well, since one that fits would get no tip.
  clock.advance(300);
  EXPECT_EQ(renamed, Shown());
}

}  // namespace
}  // namespace tw::testing
