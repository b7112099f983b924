// What the edit, list box and combo box show: their text, selection, caret
// and buttons as pixels, read after the paint the message loop would send.
#include <cstring>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/testing/paint.h"
#include "user_fixture.h"

namespace tw::testing {
namespace {

// Checks the pixels of edits, list boxes and combo boxes as their text, selection, focus and drop
// state change. The fixture creates a parent with a blue background; Control and List put controls
// on it, and helpers count exact colours or dark ink and measure the control's font, so that
// positions can be derived from text. ParentProc gives the parent's side of the exchange: it can
// supply a list background through g_list_brush and records owner-draw requests in g_drawn. Both
// globals outlive a window and are cleared after each test.
constexpr COLORREF kFace = RGB(192, 192, 192);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kHighlight = RGB(0, 0, 128);
constexpr COLORREF kGreen = RGB(0, 160, 0);

HBRUSH g_list_brush = nullptr;  // what the parent answers WM_CTLCOLORLISTBOX with
std::vector<DRAWITEMSTRUCT> g_drawn;  // the WM_DRAWITEM the parent was asked for

LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // Answers just when a test has set a brush; otherwise the default background applies.
  if (msg == WM_CTLCOLORLISTBOX && g_list_brush) return reinterpret_cast<LRESULT>(g_list_brush);
  if (msg == WM_DRAWITEM) {
    // Copied because the pointer is good only while the message is handled. The context handle in
    // the copy must not be used later.
    g_drawn.push_back(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
    return TRUE;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

class PaintTextControlsTest : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ParentProc;
    wc.hbrBackground = CreateSolidBrush(RGB(0, 0, 255));
    wc.lpszClassName = "TextPaintParent";
    ASSERT_NE(0, RegisterClassExA(&wc));
    parent = Top("p", {0, 0, 300, 200}, WS_POPUP | WS_VISIBLE, "TextPaintParent");
  }
  void TearDown() override {
    g_list_brush = nullptr;
    g_drawn.clear();
  }

  HWND Control(const char* cls, const char* text, DWORD style, RECT r, DWORD ex = 0) {
    // With WS_EX_CLIENTEDGE the border takes two pixels on each side, so an edit 80 wide has a
    // client area 76 wide. The tests' rectangles are in those client coordinates.
    return CreateWindowExA(ex, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, parent, reinterpret_cast<HMENU>(100), nullptr, nullptr);
  }
  HWND List(const char* cls, DWORD style, RECT r, std::initializer_list<const char*> items) {
    HWND h = Control(cls, "", style, r);
    // Any class name other than exactly "ListBox" is taken for a combo box, as the two use
    // different messages for adding an item.
    const UINT add = std::string(cls) == "ListBox" ? LB_ADDSTRING : CB_ADDSTRING;
    for (const char* item : items) SendMessageA(h, add, 0, reinterpret_cast<LPARAM>(item));
    return h;
  }
  // Pixels of the colour inside rect of a window's client area.
  static int Count(HWND hwnd, RECT r, COLORREF colour) {
    // Draws the area as text with an x for each pixel of the colour, then counts the x's.
    const std::string art = WindowArt(hwnd, r, {{colour, 'x'}});
    return static_cast<int>(std::count(art.begin(), art.end(), 'x'));
  }
  // Pixels of dark ink inside rect: black text, whose smoothed edges take
  // mixed colours, but not grey text.
  static int Dark(HWND hwnd, RECT r) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        const COLORREF c = WindowPixel(hwnd, x, y);
        // All three channels must be below 96. Grey text at 128 fails on each of them, and the
        // navy highlight fails on blue.
        n += GetRValue(c) < 96 && GetGValue(c) < 96 && GetBValue(c) < 96;
      }
    return n;
  }
  // The height of a line of a control's font.
  static int LineHeight(HWND hwnd) {
    HDC dc = GetDC(hwnd);
    // A null answer means the control uses the system font, which a fresh context already has, so
    // nothing is selected. Otherwise the old font goes back before the context is released.
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageA(hwnd, WM_GETFONT, 0, 0));
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    if (old) SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return tm.tmHeight;
  }
  // The width of text in a control's font.
  static LONG Extent(HWND hwnd, const char* text) {
    HDC dc = GetDC(hwnd);
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageA(hwnd, WM_GETFONT, 0, 0));
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    SIZE size{0, 0};
    // The length leaves out the terminating zero. The result is the advance of the whole string,
    // which also gives the caret's distance from the start of the text.
    GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
    if (old) SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return size.cx;
  }
  HWND parent = nullptr;
};

TEST_F(PaintTextControlsTest, EditSelectionShowsWhileFocusedOrWithNoHideSel) {
  struct Case {
    const char* name;
    DWORD style;
    bool focused;
    bool highlighted;
  };
  const Case cases[] = {
      {"unfocused hides it", 0, false, false},
      {"focused shows it", 0, true, true},
      {"ES_NOHIDESEL shows it unfocused", ES_NOHIDESEL, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND edit = Control("Edit", "Hello world", ES_AUTOHSCROLL | c.style, {10, 10, 150, 30}, WS_EX_CLIENTEDGE);
    SendMessageA(edit, EM_SETSEL, 0, 5);
    // The unfocused cases give the focus to the parent explicitly instead of relying on where it
    // was.
    SetFocus(c.focused ? edit : parent);
    const RECT hello{1, 1, 36, 14}, world{43, 1, 78, 14};
    // Comparing the flag with the test on the count covers both outcomes in one line. The first
    // word's rectangle holds 35 x 13 = 455 pixels, so 100 is far more than stray matches and well
    // below a filled background.
    EXPECT_EQ(c.highlighted, Count(edit, hello, kHighlight) > 100);
    // Highlighted text is itself white, so a few white pixels remain; without the highlight most
    // of the area would be white.
    EXPECT_EQ(c.highlighted, Count(edit, hello, kWhite) < 100) << "the selected text in the highlight text colour";
    // The selection ends after five characters, so the second word is never highlighted.
    EXPECT_EQ(0, Count(edit, world, kHighlight));
    EXPECT_GT(Count(edit, world, kBlack), 0) << "the unselected text";
    EXPECT_EQ(kWhite, WindowPixel(edit, 120, 8));
    DestroyWindow(edit);
  }
}

TEST_F(PaintTextControlsTest, EditCaretIsABarWhileFocused) {
  HWND edit = Control("Edit", "", ES_AUTOHSCROLL, {10, 10, 150, 30}, WS_EX_CLIENTEDGE);
  // A bar as high as a line, at the caret's place.
  const int h = LineHeight(edit);
  const RECT bar{1, 1, 2, 1 + h};
  EXPECT_EQ(0, Count(edit, bar, kBlack));
  SetFocus(edit);
  // Exactly h pixels in a column one pixel wide: the bar is solid, and the next check shows that
  // it is no wider.
  EXPECT_EQ(h, Count(edit, bar, kBlack));
  EXPECT_EQ(0, Count(edit, {2, 1, 20, 1 + h}, kBlack));
  TypeText("ab");
  // The text starts at x = 1, so the caret moves to that margin plus the width of what was typed.
  const LONG after = 1 + Extent(edit, "ab");
  EXPECT_EQ(h, Count(edit, {after, 1, after + 1, 1 + h}, kBlack)) << "after the two characters";
  SetFocus(parent);
  EXPECT_EQ(0, Count(edit, {after, 1, after + 1, 1 + h}, kBlack));
}

TEST_F(PaintTextControlsTest, EditScrollsToKeepTheCaretInView) {
  // A wide letter at each end of a text longer than the edit.
  const std::string text = "W" + std::string(30, ' ') + "W";
  struct Case {
    const char* name;
    int caret;
    RECT ink, blank;
  };
  const Case cases[] = {
      {"caret at the start", 0, {0, 0, 10, 14}, {40, 0, 76, 14}},
      {"caret at the end", static_cast<int>(text.size()), {60, 0, 76, 14}, {0, 0, 40, 14}},
  };
  // One edit serves both cases, so the second has to scroll away from where the first left it.
  HWND edit = Control("Edit", text.c_str(), ES_AUTOHSCROLL, {10, 10, 90, 30}, WS_EX_CLIENTEDGE);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Equal start and end move the caret without selecting anything, so no highlight disturbs the
    // ink.
    SendMessageA(edit, EM_SETSEL, c.caret, c.caret);
    // Counts dark ink and not pure black, because the slanted strokes of a W may be smoothed
    // throughout.
    EXPECT_GT(Dark(edit, c.ink), 0);
    EXPECT_EQ(0, Dark(edit, c.blank));
  }
}

TEST_F(PaintTextControlsTest, EditBackgroundFollowsItsState) {
  struct Case {
    const char* name;
    DWORD style;
    const char* text;
    COLORREF back;
    // Whether dark text is expected. Disabled text is drawn in grey, which Dark ignores, so that
    // case expects none. Four spaces leave ink only when they are masked.
    bool ink;
  };
  const Case cases[] = {
      {"editable", 0, "Text", kWhite, true},
      {"read-only takes the static colours", ES_READONLY, "Text", kFace, true},
      {"disabled takes the static colours", WS_DISABLED, "Text", kFace, false},
      {"password masks spaces too", ES_PASSWORD, "    ", kWhite, true},
      {"spaces unmasked", 0, "    ", kWhite, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND edit = Control("Edit", c.text, c.style, {10, 10, 150, 30}, WS_EX_CLIENTEDGE);
    // Well to the right of the short text, so this reads pure background.
    EXPECT_EQ(c.back, WindowPixel(edit, 100, 8));
    EXPECT_EQ(c.ink, Dark(edit, {0, 0, 30, 14}) > 0);
    DestroyWindow(edit);
  }
}

TEST_F(PaintTextControlsTest, MultiLineEditDrawsEachLine) {
  session.ExpectFixme("Edit ES_MULTILINE (edits as one line)");
  HWND edit = Control("Edit", "A\r\n\r\nB", ES_MULTILINE, {10, 10, 150, 60}, WS_EX_CLIENTEDGE);
  const int h = LineHeight(edit);
  auto line = [h](int i, int right) { return RECT{0, 1 + i * h, right, 1 + (i + 1) * h}; };
  EXPECT_GT(Count(edit, line(0, 10), kBlack), 0);
  EXPECT_EQ(0, Count(edit, line(1, 140), kBlack)) << "the empty line";
  EXPECT_GT(Count(edit, line(2, 10), kBlack), 0);
  // Each letter fits in the first ten columns, so any black beyond them would be the carriage
  // return or line feed drawn as characters.
  EXPECT_EQ(0, Count(edit, {10, 0, 140, 1 + 3 * h}, kBlack)) << "no line break drawn";
}

TEST_F(PaintTextControlsTest, ListBoxHighlightsTheSelectedRowFromTheTopIndex) {
  HWND box = List("ListBox", 0, {10, 10, 110, 80}, {"One", "Two", "Three"});
  // Assumes rows 13 pixels high: row 1 is {0, 13, 100, 26}, or 1300 pixels, so more than 1000
  // highlighted ones mean the whole width is filled, less the text.
  const auto row = [](int i) { return RECT{0, i * 13, 100, i * 13 + 13}; };
  EXPECT_EQ(0, Count(box, {0, 0, 100, 70}, kHighlight));
  EXPECT_GT(Count(box, row(0), kBlack), 0);
  SendMessageA(box, LB_SETCURSEL, 1, 0);
  EXPECT_EQ(0, Count(box, row(0), kHighlight));
  EXPECT_GT(Count(box, row(1), kHighlight), 1000);
  EXPECT_EQ(0, Count(box, row(1), kBlack)) << "the selected text in the highlight text colour";
  // Scrolls the first item out: the selected "Two" moves to row 0, "Three" to row 1, and row 2 is
  // left empty.
  SendMessageA(box, LB_SETTOPINDEX, 1, 0);
  EXPECT_GT(Count(box, row(0), kHighlight), 1000);
  EXPECT_EQ(0, Count(box, row(2), kBlack)) << "nothing after the last item";
  EXPECT_EQ(kWhite, WindowPixel(box, 50, 60));

  HBRUSH green = CreateSolidBrush(kGreen);
  g_list_brush = green;
  // The brush is asked for while painting, so the box needs a new paint to pick up the parent's
  // changed answer.
  InvalidateRect(box, nullptr, TRUE);
  EXPECT_EQ(kGreen, WindowPixel(box, 50, 60));
  DestroyWindow(box);
  DeleteObject(green);
}

TEST_F(PaintTextControlsTest, OwnerDrawnListBoxAsksTheParentForEachRow) {
  // With LBS_HASSTRINGS the box stores the strings itself and leaves the item data free for the
  // value set below.
  HWND box = List("ListBox", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, {10, 10, 110, 80}, {"One", "Two"});
  SendMessageA(box, LB_SETITEMDATA, 1, 77);
  SendMessageA(box, LB_SETCURSEL, 1, 0);
  // Forgets requests made while the box was being filled, so what is counted comes from one
  // complete paint.
  g_drawn.clear();
  PaintPending();
  // Fatal on purpose: the loop below indexes two entries.
  ASSERT_EQ(2u, g_drawn.size());
  const int height = static_cast<int>(SendMessageA(box, LB_GETITEMHEIGHT, 0, 0));
  for (UINT i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const DRAWITEMSTRUCT& d = g_drawn[i];
    EXPECT_EQ(static_cast<UINT>(ODT_LISTBOX), d.CtlType);
    EXPECT_EQ(100u, d.CtlID);
    EXPECT_EQ(i, d.itemID);
    EXPECT_EQ(box, d.hwndItem);
    // Rows are stacked from the top without gaps, so row i starts at i times the item height.
    EXPECT_EQ(static_cast<LONG>(i) * height, d.rcItem.top);
    // Compared as a whole value, so any further state bit, such as the focus, would fail. The box
    // has not been given the focus.
    EXPECT_EQ(i == 1 ? static_cast<UINT>(ODS_SELECTED) : 0u, d.itemState);
    EXPECT_EQ(i == 1 ? 77u : 0u, d.itemData);
  }
}

TEST_F(PaintTextControlsTest, DropDownListShowsTheSelectionAndItsButton) {
  HWND combo = List("ComboBox", CBS_DROPDOWNLIST, {10, 10, 130, 100}, {"Alpha", "Beta"});
  const RECT text{2, 2, 50, 18};
  // Adding items selects none, so the field starts without text.
  EXPECT_EQ(0, Count(combo, text, kBlack));
  EXPECT_EQ(kFace, WindowPixel(combo, 106, 5)) << "the button's face";
  EXPECT_GT(Count(combo, {106, 7, 116, 13}, kBlack), 0) << "the arrow";
  EXPECT_EQ(RGB(128, 128, 128), WindowPixel(combo, 0, 0)) << "the sunken field";
  // Closed, the box is as tall as its field: the parent shows below it.
  RECT r;
  GetWindowRect(combo, &r);
  EXPECT_EQ(20, r.bottom - r.top);
  // The combo was created to reach from y = 10 to 100, but closed it ends at 30, so the parent's
  // (70, 70) is uncovered.
  EXPECT_EQ(RGB(0, 0, 255), WindowPixel(GetParent(combo), 70, 70)) << "closed: the parent shows below";

  SendMessageA(combo, CB_SETCURSEL, 1, 0);
  EXPECT_GT(Count(combo, text, kBlack), 0);
  SetFocus(combo);
  EXPECT_GT(Count(combo, text, kHighlight), 100) << "focused: the text is highlighted";

  SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
  // The list starts just under the field, which is 20 high, with one pixel for its border. Rows of
  // 13 then run from 21 to 34 and from 34 to 47.
  const RECT alpha{1, 21, 100, 34}, beta{1, 34, 100, 47};
  EXPECT_GT(Count(combo, alpha, kBlack), 0);
  EXPECT_GT(Count(combo, beta, kHighlight), 1000) << "the current row";
  // Below the two rows the dropped list is empty but still white.
  EXPECT_EQ(kWhite, WindowPixel(combo, 60, 60));
  GetWindowRect(combo, &r);
  EXPECT_EQ(90, r.bottom - r.top) << "dropped: the height it was given";
  SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
  GetWindowRect(combo, &r);
  EXPECT_EQ(20, r.bottom - r.top);
  // The same point was under the open list, so closing it must also have made the parent repaint
  // there.
  EXPECT_EQ(RGB(0, 0, 255), WindowPixel(GetParent(combo), 70, 70));
}

TEST_F(PaintTextControlsTest, DropDownAndSimpleBoxesLeaveTheFieldToTheirEdit) {
  struct Case {
    const char* name;
    DWORD style;
    bool button;
    bool list;
  };
  const Case cases[] = {
      {"drop-down", CBS_DROPDOWN, true, false},
      {"simple", CBS_SIMPLE, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND combo = List("ComboBox", c.style, {10, 10, 130, 100}, {"Alpha", "Beta"});
    // Text set on these two styles goes to the edit inside the combo, which is read through its
    // own window below.
    SetWindowTextA(combo, "Typed");
    HWND edit = GetWindow(combo, GW_CHILD);
    // Fatal, since the pixel reads that follow need a real window.
    ASSERT_NE(nullptr, edit);
    EXPECT_GT(Count(edit, {0, 0, 40, 14}, kBlack), 0) << "the edit's text";
    // Each style must show one of the two and lack the other: a drop-down has the arrow and a
    // closed list, a simple box has an open list and no arrow.
    EXPECT_EQ(c.button, Count(combo, {106, 7, 116, 13}, kBlack) > 0) << "the arrow";
    EXPECT_EQ(c.list, Count(combo, {1, 21, 100, 34}, kBlack) > 0) << "the list's first row";
    DestroyWindow(combo);
  }
}

}  // namespace
}  // namespace tw::testing
