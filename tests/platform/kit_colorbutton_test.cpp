// The kit's colour button: the click told to the parent before the palette
// opens, the palette's entries chosen by click, Esc and the colour dialog.
#include <bcgcb.h>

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

}  // namespace
}  // namespace tw::testing
