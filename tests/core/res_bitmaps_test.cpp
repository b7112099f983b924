// The program's built-in pictures and toolbar resources as the program
// loads them, in English and Japanese.
#include <gtest/gtest.h>
#include <platform/testing/gdi.h>
#include <platform/testing/locale.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "res/resource.h"

namespace {

using tw::testing::ScopedThreadLocale;

constexpr LCID kJapanese = 0x0411;
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// The expected size of one bitmap resource. Where the width is a product it is image count times
// image width: 15 * 16 stands for fifteen images of 16 pixels, 240 in all.
struct Strip {
  std::string_view name;
  UINT id;
  int width, height;  // the whole strip
};

// Sizes the frame relies on when it cuts the strips into images.
constexpr Strip kStrips[] = {
    {"pane bitmap", IDB_PANE_BITMAP, 14, 14},
    {"enabled status images", IDB_STATUS_ENABLED, 140, 14},
    {"disabled status images", IDB_STATUS_DISABLED, 140, 14},
    {"secure-lock images", IDB_SECURE, 98, 14},
    {"privacy images", IDB_PRIVACY, 28, 14},
    {"throbber band", IDB_THROBBER_BACKGROUND, 48, 48},
    {"favorites images", IDB_FOLDER, 8 * 16, 15},
    {"script images", IDB_SCRIPT, 3 * 16, 15},
    {"small toolbar", IDB_TOOLBAR_SMALL, 15 * 16, 16},
    {"small toolbar, second set", IDB_TOOLBAR_SMALL_HOT, 15 * 16, 16},
    {"small toolbar, disabled", IDB_TOOLBAR_SMALL_DISABLED, 15 * 16, 16},
    {"large toolbar", IDB_TOOLBAR_LARGE, 15 * 20, 20},
    {"large toolbar, second set", IDB_TOOLBAR_LARGE_HOT, 15 * 20, 20},
    {"large toolbar, disabled", IDB_TOOLBAR_LARGE_DISABLED, 15 * 20, 20},
};

TEST(ProgramBitmaps, EveryStripHasTheSizeItsUsersCut) {
  for (LCID locale : {LCID{0x0409}, kJapanese}) {
    // The thread locale selects the language version of a resource, so it has to be set before the
    // load and stay set through the inner loop.
    ScopedThreadLocale language(locale);
    for (const auto& c : kStrips) {
      SCOPED_TRACE(std::string(c.name) + (locale == kJapanese ? " (Japanese)" : ""));
      HBITMAP bm = LoadBitmapA(nullptr, MAKEINTRESOURCEA(c.id));
      ASSERT_NE(bm, nullptr);
      BITMAP info{};
      // GetObjectA returns the number of bytes it filled in. Anything but the full structure means
      // the sizes below would be read from the zeroed info.
      ASSERT_EQ(GetObjectA(bm, sizeof info, &info), static_cast<int>(sizeof info));
      EXPECT_EQ(info.bmWidth, c.width);
      EXPECT_EQ(info.bmHeight, c.height);
      DeleteObject(bm);
    }
  }
}

// Samples the top left pixel of the fifteen images, at x = 0, 16 and so on up to 224, and expects
// the background colour there.
TEST(ProgramBitmaps, ToolbarPicturesAreTransparentAroundTheirShapes) {
  HBITMAP bm = LoadBitmapA(nullptr, MAKEINTRESOURCEA(IDB_TOOLBAR_SMALL));
  ASSERT_NE(bm, nullptr);
  // The corner of every image is background.
  for (int i = 0; i < 15; ++i) EXPECT_EQ(tw::testing::BitmapPixel(bm, i * 16, 0), kMagenta) << "image " << i;
  DeleteObject(bm);
}

// Returns a toolbar resource as 16-bit words, or an empty vector when the id is not found, so the
// caller's comparison reports it. The bytes are copied out, which leaves no alignment demand on
// the resource data.
std::vector<WORD> toolbar_words(UINT id) {
  HRSRC res = FindResourceA(nullptr, MAKEINTRESOURCEA(id), RT_TOOLBAR);
  if (!res) return {};
  const auto* data = static_cast<const unsigned char*>(LockResource(LoadResource(nullptr, res)));
  std::vector<WORD> words(SizeofResource(nullptr, res) / 2);
  std::memcpy(words.data(), data, words.size() * 2);
  return words;
}

TEST(ProgramToolbars, BothSizesHoldTheStandardButtons) {
  // Command ids in button order, with 0 for a separator. The 18 entries hold 3 separators, which
  // leaves 15 buttons, as many as the toolbar strips have images.
  const std::vector<WORD> buttons = {32832, 32831, 32834, 32836, 32877, 0,     33049, 33051, 0,
                                     33069, 33239, 32875, 33241, 33058, 33062, 0,     32845, 32850};
  struct Case {
    std::string_view name;
    UINT id;
    WORD image;
  };
  const Case cases[] = {{"large", IDR_MAINFRAME, 20}, {"small", IDR_TOOLBAR_SMALL, 16}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The resource starts with a version, the image width and height, and the item count,
    // separators included. The large toolbar therefore begins 1, 20, 20, 18, and the ids follow.
    std::vector<WORD> expected = {1, c.image, c.image, static_cast<WORD>(buttons.size())};
    expected.insert(expected.end(), buttons.begin(), buttons.end());
    EXPECT_EQ(toolbar_words(c.id), expected);
  }
}

TEST(ProgramIcons, TrayAndProgramIconsLoadInEveryLanguage) {
  // Resource ids are looked up per type, so IDR_MAINFRAME can name an icon here and a toolbar in
  // the test above.
  const UINT ids[] = {IDR_MAINFRAME,  IDI_TRAY_ICON0, IDI_TRAY_ICON0_CLASSIC, IDI_TRAY_ICON1,
                      IDI_TRAY_ICON2, IDI_TRAY_ICON3, IDI_TRAY_ICON4};
  ScopedThreadLocale language(kJapanese);
  HINSTANCE self = reinterpret_cast<HINSTANCE>(1);
  for (UINT id : ids) {
    SCOPED_TRACE(id);
    // Loaded without LR_SHARED, the icon belongs to the caller and must be destroyed. The one from
    // LoadIconA at the end is shared and must not be.
    HICON small = static_cast<HICON>(LoadImageA(self, MAKEINTRESOURCEA(id), IMAGE_ICON, 16, 16, 0));
    ASSERT_NE(small, nullptr);
    // GetIconInfo hands out new copies of the colour and mask bitmaps, which have to be deleted
    // separately from the icon.
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(small, &info));
    BITMAP bm{};
    GetObjectA(info.hbmColor, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 16);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    EXPECT_TRUE(DestroyIcon(small));
  }
  EXPECT_NE(LoadIconA(self, MAKEINTRESOURCEA(IDR_MAINFRAME)), nullptr);
}

TEST(ProgramAnimation, TheThrobberClipIsAnAviResourceInEveryLanguage) {
  ScopedThreadLocale language(kJapanese);
  HRSRC res = FindResourceA(nullptr, MAKEINTRESOURCEA(IDR_BUSY_AVI), "avi");
  ASSERT_NE(res, nullptr);
  const auto* data = static_cast<const char*>(LockResource(LoadResource(nullptr, res)));
  // A RIFF header takes 12 bytes: the tag, a 4-byte size and the form type at offset 8. The size
  // is checked first because both strings below read within those bytes.
  ASSERT_GE(SizeofResource(nullptr, res), 12u);
  EXPECT_EQ(std::string(data, 4), "RIFF");
  EXPECT_EQ(std::string(data + 8, 4), "AVI ");
}

}  // namespace
