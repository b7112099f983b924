// The kit's colour button: the click told to the parent before the palette
// opens, the palette's entries chosen by click, Esc and the colour dialog.
#include <bcgcb.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "mfc_fixture.h"
#include "platform/testing/dialog.h"
#include "platform/testing/user.h"

namespace tw::testing {
namespace {

class ColorParent : public CWnd {
 public:
  std::vector<std::string> heard;
  BOOL Make() {
    return CreateEx(0, AfxRegisterWndClass(0), "Page", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr);
  }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (HIWORD(wParam) == BN_CLICKED) {
      HWND palette = FindWindowA("BCGColorPalette", nullptr);
      heard.push_back("clicked " + std::to_string(LOWORD(wParam)) + (palette ? " with palette" : ""));
    }
    return CWnd::OnCommand(wParam, lParam);
  }
};

class KitColorButtonTest : public MfcTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent.Make());
    HWND hButton = CreateWindowExA(0, "Button", "", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 60, 22,
                                   parent.GetSafeHwnd(), reinterpret_cast<HMENU>(1178), nullptr, nullptr);
    ASSERT_TRUE(button.SubclassWindow(hButton));
    button.EnableAutomaticButton("Automatic", RGB(212, 208, 200));
    button.EnableOtherButton("Other");
    button.SetColumnsNumber(10);
  }
  void TearDown() override {
    button.UnsubclassWindow();
    parent.DestroyWindow();
  }
  HWND OpenPalette() {
    Click(ScreenPoint(button.GetSafeHwnd(), 5, 5));
    PumpMessages();
    return button.GetPaletteWnd();
  }
  // A click on the palette at its client point.
  void ClickPalette(HWND palette, int x, int y) { Click(ScreenPoint(palette, x, y)); }
  ColorParent parent;
  CBCGColorButton button;
};

TEST_F(KitColorButtonTest, TheParentHearsTheClickThenThePaletteOpensBelowTheButton) {
  HWND palette = OpenPalette();
  ASSERT_NE(nullptr, palette);
  EXPECT_EQ((std::vector<std::string>{"clicked 1178"}), parent.heard);
  RECT b{}, p{};
  ::GetWindowRect(button.GetSafeHwnd(), &b);
  ::GetWindowRect(palette, &p);
  EXPECT_EQ(b.left, p.left);
  EXPECT_EQ(b.bottom, p.top);
}

TEST_F(KitColorButtonTest, AClickOnAnEntryChoosesItAndEscChoosesNothing) {
  EXPECT_EQ(static_cast<COLORREF>(-1), button.GetColor()) << "automatic until a colour is chosen";
  // Ten columns of 18-pixel squares under the automatic entry: the second
  // row's first square is the eleventh colour.
  HWND palette = OpenPalette();
  ASSERT_NE(nullptr, palette);
  ClickPalette(palette, 4 + 9, 4 + 22 + 4 + 18 + 9);
  EXPECT_EQ(nullptr, button.GetPaletteWnd()) << "a choice closes the palette";
  EXPECT_EQ(button.GetColors()[10], button.GetColor());

  palette = OpenPalette();
  ASSERT_NE(nullptr, palette);
  PressKey(VK_ESCAPE);
  EXPECT_EQ(nullptr, button.GetPaletteWnd());
  EXPECT_EQ(button.GetColors()[10], button.GetColor()) << "Esc keeps the colour";

  palette = OpenPalette();
  ClickPalette(palette, 30, 10);
  EXPECT_EQ(static_cast<COLORREF>(-1), button.GetColor()) << "the automatic entry";
}

TEST_F(KitColorButtonTest, OtherOpensTheColourDialogOnTheCurrentColour) {
  button.SetColor(RGB(1, 2, 3));
  Dialogs dialogs;
  dialogs.Expect("Colors", [](DialogDriver& d) {
    EXPECT_EQ("1", d.Text(BCGCOLORDLG_IDC_RED));
    EXPECT_EQ("3", d.Text(BCGCOLORDLG_IDC_BLUE));
    d.SetText(BCGCOLORDLG_IDC_GREEN, "200");
    d.Press(IDOK);
  });
  HWND palette = OpenPalette();
  ASSERT_NE(nullptr, palette);
  RECT r{};
  ::GetClientRect(palette, &r);
  ClickPalette(palette, r.right / 2, r.bottom - 10);
  EXPECT_EQ(RGB(1, 200, 3), button.GetColor());
}

// The centre of a described entry's rectangle ("entry 10 ... rect=L,T,R,B").
POINT EntryCentre(const std::string& described, const std::string& entry) {
  std::smatch m;
  const std::regex line("entry " + entry + " [^\n]*rect=(-?\\d+),(-?\\d+),(-?\\d+),(-?\\d+)");
  if (!std::regex_search(described, m, line)) return POINT{-1, -1};
  return POINT{(std::stoi(m[1]) + std::stoi(m[3])) / 2, (std::stoi(m[2]) + std::stoi(m[4])) / 2};
}

TEST_F(KitColorButtonTest, TheChannelTellsTheColourAndWhereEachEntryLies) {
  const std::string closed = ChannelDescription(button.GetSafeHwnd());
  EXPECT_NE(std::string::npos, closed.find("kind push\n")) << "the button's own lines stay: " << closed;
  EXPECT_NE(std::string::npos,
            closed.find("colour automatic 0x00C8D0D4\nautomatic \"Automatic\"\nother \"Other\"\n"
                        "columns 10 colours 40\npalette 0x00000000\n"))
      << closed;

  HWND palette = OpenPalette();
  ASSERT_NE(nullptr, palette);
  char handle[16];
  std::snprintf(handle, sizeof handle, "0x%08X", static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(palette)));
  EXPECT_NE(std::string::npos, ChannelDescription(button.GetSafeHwnd()).find(std::string("palette ") + handle));
  const std::string entries = ChannelDescription(palette);
  EXPECT_NE(std::string::npos, entries.find("entry automatic \"Automatic\" rect=4,4,")) << entries;
  EXPECT_NE(std::string::npos, entries.find(" chosen=1\nentry 0 0x00000000 ")) << "automatic is the choice";
  EXPECT_NE(std::string::npos, entries.find("entry 39 0x00FFFFFF ")) << entries;

  // A click at the centre the channel gives chooses that entry.
  const POINT eleventh = EntryCentre(entries, "10");
  ClickPalette(palette, eleventh.x, eleventh.y);
  char colour[40];
  std::snprintf(colour, sizeof colour, "colour 0x%08X\n", static_cast<unsigned>(button.GetColors()[10]));
  EXPECT_NE(std::string::npos, ChannelDescription(button.GetSafeHwnd()).find(colour));

  Dialogs dialogs;
  dialogs.Expect("Colors", [](DialogDriver& d) {
    d.SetText(BCGCOLORDLG_IDC_RED, "7");
    d.Press(IDOK);
  });
  palette = OpenPalette();
  ASSERT_NE(nullptr, palette);
  const POINT other = EntryCentre(ChannelDescription(palette), "other");
  ClickPalette(palette, other.x, other.y);
  std::snprintf(colour, sizeof colour, "colour 0x%08X\n",
                static_cast<unsigned>((button.GetColors()[10] & 0xFFFF00) | 7));
  EXPECT_NE(std::string::npos, ChannelDescription(button.GetSafeHwnd()).find(colour));

  palette = OpenPalette();
  ASSERT_NE(nullptr, palette);
  const POINT automatic = EntryCentre(ChannelDescription(palette), "automatic");
  ClickPalette(palette, automatic.x, automatic.y);
  EXPECT_NE(std::string::npos, ChannelDescription(button.GetSafeHwnd()).find("colour automatic 0x00C8D0D4\n"));
}

}  // namespace
}  // namespace tw::testing
