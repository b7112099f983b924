// Skins: the list of skin folders and the choice it stores, the View > Skin
// menu with its check mark and commands, and skin files that cannot serve
// (not bitmaps, cut short, too small) giving way to the built-in pictures.
#include "../app/app_fixture.h"

#include <bcgpopupmenu.h>

#include <platform/testing/menu.h>

#include "core/SkinBitmaps.h"
#include "frame/MainFrameMenus.h"
#include "frame/SkinList.h"
#include "platform/testing/gdi.h"

namespace tw::testing {
namespace {

// A bitmap file of one colour.
std::string SolidBitmap(int width, int height, COLORREF colour) {
  BmpFixture bmp;
  bmp.width = width;
  bmp.height = height;
  // One colour throughout lets a test tell from a single pixel whether a picture came from the
  // skin file. The product is computed as int before the cast, which is ample for the sizes used
  // here.
  bmp.pixels.assign(static_cast<size_t>(width * height), colour);
  const std::vector<std::uint8_t> bytes = MakeBmp(bmp);
  return std::string(bytes.begin(), bytes.end());
}

// The View > Skin popup of a menu resource, NULL when there is none.
HMENU SkinPopup(HMENU hMenu) {
  // Searches depth first and returns the popup that holds ID_VIEW_SKIN directly, not the menu
  // above it. The handle still belongs to the menu passed in, so callers must not destroy it
  // separately.
  for (int i = 0; i < GetMenuItemCount(hMenu); ++i) {
    HMENU hSub = GetSubMenu(hMenu, i);
    // GetSubMenu gives NULL for a plain command or a separator.
    if (!hSub) continue;
    if (FindMenuCommand(hSub, ID_VIEW_SKIN) >= 0) return hSub;
    if (HMENU hFound = SkinPopup(hSub)) return hFound;
  }
  return nullptr;
}

class SkinListTest : public AppTest {};

TEST_F(SkinListTest, DefaultComesFirstThenEveryFolderAndTheChoiceIsTheSetting) {
  program.write("skins\\Red\\Skin.bmp", SolidBitmap(2, 2, RGB(255, 0, 0)));
  program.write("skins\\Blue\\Go.bmp", SolidBitmap(2, 2, RGB(0, 0, 255)));
  // Differs from the folder above in case alone and must count as a skin of its own. The names are
  // expected in byte order, capitals first: Blue, Red, blue.
  program.write("skins\\blue\\Go.bmp", SolidBitmap(2, 2, RGB(0, 0, 255)));
  program.write("skins\\UserImg.bmp", SolidBitmap(2, 2, RGB(0, 0, 0)));  // a file is no skin
  CString strSkin;
  // The list works on this very string: the test later changes strSkin and CurrentIndex follows,
  // and Select writes to it. The string therefore has to outlive the list.
  CSkinList list(strSkin);
  list.Build();
  ASSERT_EQ(4, list.GetCount());
  EXPECT_EQ((std::vector<CString>{"Default", "Blue", "Red", "blue"}), list.GetNames());
  EXPECT_EQ(CString("Red"), list.GetAt(2));
  // An index past the end or below zero yields an empty name.
  EXPECT_EQ(CString(), list.GetAt(4));
  EXPECT_EQ(CString(), list.GetAt(-1));

  struct Case {
    const char* setting;
    int current;
  };
  // Names are matched with their case, so "RED" does not find Red. Whatever is not found, the
  // empty setting included, falls back to index 0.
  const Case current[] = {
      {"", 0}, {"Blue", 1}, {"blue", 3}, {"Red", 2}, {"RED", 0}, {"Gone", 0}, {"Default", 0},
  };
  for (const Case& c : current) {
    SCOPED_TRACE(c.setting);
    strSkin = c.setting;
    EXPECT_EQ(c.current, list.CurrentIndex());
  }
  struct Choice {
    int index;
    const char* stored;
  };
  // Index 0 is stored as an empty string and not as "Default". Indexes out of range do the same
  // instead of leaving the old choice in place.
  const Choice choices[] = {{1, "Blue"}, {3, "blue"}, {0, ""}, {2, "Red"}, {4, ""}, {-1, ""}, {17, ""}};
  for (const Choice& c : choices) {
    SCOPED_TRACE(c.index);
    // A value no choice produces, so a Select that wrote nothing would be noticed.
    strSkin = "before";
    list.Select(c.index);
    EXPECT_EQ(CString(c.stored), strSkin);
  }
}

TEST_F(SkinListTest, WithoutASkinsFolderOnlyDefaultIsListed) {
  CString strSkin = "Blue";
  CSkinList list(strSkin);
  list.Build();
  EXPECT_EQ((std::vector<CString>{"Default"}), list.GetNames());
  EXPECT_EQ(0, list.CurrentIndex()) << "a skin that is gone checks Default";
}

class SkinMenuTest : public AppTest {
 protected:
  // The settings text is appended right after the [Generic] lines, so its keys land in that
  // section unless it opens another. The file has to be written before the application starts.
  bool Start(const std::string& settings) {
    ExpectFrame();
    program.write("Tarnwick.ini", "[Generic]\r\nAlertQuit=0\r\n" + settings);
    return runner.Start();
  }
  // The View > Skin popup as the kit shows it, with ids and check marks.
  std::string ShowSkinMenu() {
    HMENU hBar = LoadMenuA(nullptr, MAKEINTRESOURCEA(IDR_MAINFRAME));
    HMENU hSkins = SkinPopup(hBar);
    // Kept when the resource has no skin popup, so that the comparison in the test fails with a
    // readable text.
    std::string state = "<no skin menu>";
    if (hSkins) {
      PopupMenus popups;
      // Runs while the popup is open: it takes down the items as displayed, then queues Escape so
      // that the menu closes. It has to be installed before the menu is created.
      popups.Input([&state](HMENU hPopup) {
        state = MenuState(hPopup, MenuFormat{true, false});
        QueueKey(VK_ESCAPE);
      });
      (new CBCGPopupMenu)->Create(Frame(), 0, 0, hSkins);
      if (popups.shown().empty()) popups.Dismiss();
    }
    // Destroys the popups below the bar as well, hSkins among them, which is why this waits until
    // the menu has been shown.
    DestroyMenu(hBar);
    return state;
  }
  AppRunner runner{app};
};

TEST_F(SkinMenuTest, TheMenuListsTheSkinsAndAChoiceIsStoredWithTheRebootMessage) {
  program.write("skins\\Blue\\Go.bmp", SolidBitmap(16, 16, RGB(0, 0, 255)));
  program.write("skins\\Red\\Go.bmp", SolidBitmap(16, 16, RGB(255, 0, 0)));
  ASSERT_TRUE(Start(""));
  // Command ids are SKIN_FIRST_ID plus the index in the list, 17900 for Default up to 17902 for
  // Red.
  EXPECT_EQ("[x]&0: Default#17900|&1: Blue#17901|&2: Red#17902", ShowSkinMenu());

  // Choosing the checked skin does nothing.
  Frame()->SendMessage(WM_COMMAND, SKIN_FIRST_ID);
  EXPECT_TRUE(boxes.shown().empty());
  EXPECT_EQ(CString(), Frame()->GetSettings().SkinName);

  // The answer must be queued before the command is sent, because the message box opens and closes
  // inside SendMessage.
  boxes.Answer(IDOK, "Please reboot Tarnwick if you wanna apply this skin.");
  Frame()->SendMessage(WM_COMMAND, SKIN_FIRST_ID + 1);
  ASSERT_EQ(1u, boxes.shown().size());
  // The mask strips the button bits from the box type and leaves the icon.
  EXPECT_EQ(static_cast<UINT>(MB_ICONWARNING), boxes.shown()[0].type & MB_ICONMASK);
  EXPECT_EQ(CString("Blue"), Frame()->GetSettings().SkinName);
  // The check mark follows the stored name at once, although the pictures stay the same until the
  // next start.
  EXPECT_EQ("&0: Default#17900|[x]&1: Blue#17901|&2: Red#17902", ShowSkinMenu());
  // Nothing is reloaded: the toolbar keeps the pictures it started with.
  EXPECT_FALSE(Frame()->GetToolBar().IsMainFromSkin());

  // Default stores an empty name.
  boxes.Answer(IDOK, "reboot");
  Frame()->SendMessage(WM_COMMAND, SKIN_FIRST_ID);
  EXPECT_EQ(2u, boxes.shown().size());
  EXPECT_EQ(CString(), Frame()->GetSettings().SkinName);

  boxes.Answer(IDOK, "reboot");
  Frame()->SendMessage(WM_COMMAND, SKIN_FIRST_ID + 2);
  ASSERT_TRUE(runner.Close().has_value());
  // The file is read after closing, by which time the choice must have been saved. The line end in
  // the pattern rules out a longer name that begins with Red.
  EXPECT_NE(std::string::npos, program.read("Tarnwick.ini").find("SkinName=\"Red\"\r\n")) << program.read("Tarnwick.ini");
}

TEST_F(SkinMenuTest, ASkinThatIsGoneChecksDefault) {
  program.write("skins\\Blue\\Go.bmp", SolidBitmap(16, 16, RGB(0, 0, 255)));
  ASSERT_TRUE(Start("SkinName=Green\r\n"));
  EXPECT_EQ("[x]&0: Default#17900|&1: Blue#17901", ShowSkinMenu());
  ASSERT_TRUE(runner.Close().has_value());
}

TEST_F(SkinMenuTest, SkinFilesThatCannotServeGiveWayToTheBuiltInPictures) {
  constexpr COLORREF kSkin = RGB(0, 0, 200);
  // Exactly ten images of 14 x 14, side by side.
  const std::string good = SolidBitmap(140, 14, kSkin);
  struct Case {
    const char* name;
    std::string statusE;  // "StatusE.bmp": ten images of 14 x 14
    std::string toolbar;  // "TBarLN.bmp": fifteen images of 20 x 20
    bool used;
  };
  // A file serves when it is at least as wide and as high as the images needed. In "one image too
  // few", 126 is nine times 14 and 280 is fourteen times 20; in "too low", one row is missing. An
  // unusable file must not keep the application from starting.
  const Case cases[] = {
      {"files of the built-in sizes", good, SolidBitmap(300, 20, kSkin), true},
      {"larger files", SolidBitmap(200, 30, kSkin), SolidBitmap(400, 24, kSkin), true},
      {"not bitmaps", "GIF89a not a bitmap at all", "\x89PNG\r\n\x1a\n", false},
      {"cut short", good.substr(0, good.size() / 2), SolidBitmap(300, 20, kSkin).substr(0, 100), false},
      {"one image too few", SolidBitmap(126, 14, kSkin), SolidBitmap(280, 20, kSkin), false},
      {"too low", SolidBitmap(140, 13, kSkin), SolidBitmap(300, 19, kSkin), false},
      {"empty files", "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;  // a fresh program (and user) folder per row
    // Set before the application is built, so that the row's own settings and skin folder are
    // found. Being declared after the folder, it is undone before the folder goes.
    ScopedProgramFile file(folder.linux_of("tarnwick"));
    folder.write("skins\\Blue\\StatusE.bmp", c.statusE);
    folder.write("skins\\Blue\\TBarLN.bmp", c.toolbar);
    folder.write("Tarnwick.ini", "[Generic]\r\nSkinName=Blue\r\nLargeToolBar=1\r\nAlertQuit=0\r\n");
    CTestQuillmarApp rowApp;
    AppRunner rowRunner(rowApp);
    ASSERT_TRUE(rowRunner.Start());
    CMainFrame* pFrame = rowApp.GetMainFrame();
    // The status panes show an image either way; the skin's only when it serves.
    EXPECT_EQ(CSize(14, 14), pFrame->GetStatusBar().GetPaneIconSize(1));
    // Point (5, 5) lies inside the 14 x 14 icon. Comparing its colour with kSkin tells whose
    // picture is drawn, which the size alone cannot.
    EXPECT_EQ(c.used, pFrame->GetStatusBar().GetPaneIconPixel(1, 5, 5) == kSkin);
    EXPECT_EQ(c.used, pFrame->GetToolBar().IsMainFromSkin() != FALSE);
    // Every button keeps an image to draw.
    CSkinToolBar& bar = pFrame->GetToolBar();
    // An image index at or past the count would have nothing to draw. Buttons with id 0 are passed
    // over.
    for (int i = 0; i < bar.GetCount(); ++i)
      if (bar.GetButton(i)->m_nID) EXPECT_LT(bar.GetButton(i)->GetImage(), CBCGToolBar::GetImages()->GetCount()) << i;
    EXPECT_EQ(std::optional<int>(0), rowRunner.Close());
  }
}

TEST_F(SkinMenuTest, ASkinImageListHoldsTheSkinsImagesOrElseTheBuiltInOnes) {
  constexpr COLORREF kSkin = RGB(0, 0, 200);
  program.write("skins\\Blue\\WndList.bmp", SolidBitmap(96, 20, kSkin));  // six images, rows to spare
  program.write("skins\\Blue\\History.bmp", SolidBitmap(32, 16, kSkin));  // two where three are built in
  ASSERT_TRUE(Start("SkinName=Blue\r\n"));
  struct Case {
    const char* file;
    UINT resource;
    int count;
    int images;
    bool skin;
  };
  // The count column is the number of images the caller needs. WndList.bmp holds 96 / 16 = 6,
  // enough for 5, and all six are kept. History.bmp holds 32 / 16 = 2 where 3 are needed, so the
  // five of the resource are used. With neither file nor resource the list is empty but still
  // valid.
  const Case cases[] = {
      {"WndList.bmp", IDB_WINDOW_LIST, 5, 6, true},
      {"History.bmp", IDB_WINDOW_LIST, 3, 5, false},
      {"Missing.bmp", IDB_WINDOW_LIST, 5, 5, false},
      {"Missing.bmp", 0, 5, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // No skin name is passed: the folder follows from the SkinName=Blue the application was
    // started with.
    HIMAGELIST hList = LoadSkinImageList(c.file, c.resource, 16, 16, c.count);
    ASSERT_NE(nullptr, hList);
    int cx = 0, cy = 0;
    ImageList_GetIconSize(hList, &cx, &cy);
    EXPECT_EQ(16, cx);
    EXPECT_EQ(16, cy);
    EXPECT_EQ(c.images, ImageList_GetImageCount(hList));
    IMAGEINFO info = {};
    // An empty list has no image 0 to ask about. The bitmap in info belongs to the image list and
    // is not deleted here.
    if (c.images && ImageList_GetImageInfo(hList, 0, &info)) {
      HDC hdc = CreateCompatibleDC(nullptr);
      HGDIOBJ hOld = SelectObject(hdc, info.hbmImage);
      // Samples the middle of the first 16 x 16 image.
      EXPECT_EQ(c.skin, GetPixel(hdc, info.rcImage.left + 8, info.rcImage.top + 8) == kSkin);
      // The list's bitmap has to be taken out of the DC before the DC is deleted and the list
      // destroyed.
      SelectObject(hdc, hOld);
      DeleteDC(hdc);
    }
    ImageList_Destroy(hList);
  }
  ASSERT_TRUE(runner.Close().has_value());
}

}  // namespace
}  // namespace tw::testing
