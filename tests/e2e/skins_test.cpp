// Skins in the running browser: a skin folder of one-colour bitmaps is
// listed under View > Skin beside Default; choosing it says that it applies
// after a restart and stores it; the next start shows its colours on the
// standard toolbar, the status bar's panes, the explorer bar's tabs and the
// History panel's pictures.
#include "e2e_fixture.h"

#include <cstdio>

#include "platform/testing/gdi.h"
#include "png_pixels.h"

namespace tw::testing {
namespace {

// The skin's colours, as the snapshots read them (0xRRGGBB).
constexpr long kToolbarColour = 0x1020C0;
constexpr long kStatusColour = 0x2040D0;
constexpr long kTabsColour = 0x3060E0;
constexpr long kHistoryColour = 0x4080F0;
constexpr UINT kViewFavorites = 33069;
constexpr UINT kViewHistory = 33239;
constexpr int kHistoryPanelId = 15;
constexpr int kExplorerBarId = 32879;

std::string SolidBitmap(int width, int height, long rgb) {
  BmpFixture bmp;
  bmp.width = width;
  bmp.height = height;
  const COLORREF colour = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  bmp.pixels.assign(static_cast<size_t>(width * height), colour);
  const std::vector<std::uint8_t> bytes = MakeBmp(bmp);
  return std::string(bytes.begin(), bytes.end());
}

class SkinsTest : public TarnwickTest {
 protected:
  ControlClient Control() const { return program.Control(first); }
  // The window with the id, below a parent with parent_id when that is not 0.
  HWND WindowWithId(int id, int parent_id = 0) const {
    const std::vector<WindowLine> tree = Control().Tree();
    for (const WindowLine& w : tree) {
      if (w.id != id) continue;
      if (!parent_id) return w.hwnd;
      for (const WindowLine& p : tree)
        if (p.hwnd == w.parent && p.id == parent_id) return w.hwnd;
    }
    return nullptr;
  }
  // The items of the visible popup holding what, "" when none does.
  std::string PopupHolding(const std::string& what) const {
    for (const WindowLine& w : Control().Tree()) {
      if (w.cls != "#32768" || !w.visible) continue;
      const std::string items = Control().Describe(w.hwnd).text;
      if (items.find(what) != std::string::npos) return items;
    }
    return "";
  }
  // How many pixels of the window's snapshot inside the rectangle (its
  // client coordinates; all of it when empty) have the colour.
  int CountColour(HWND hwnd, long rgb, RECT rect = {}) const {
    const ControlAnswer shot = Control().Snapshot(hwnd);
    if (!shot) return -1;
    const SnapshotImage image = ReadSnapshot(shot.text);
    if (!image.ok()) return -1;
    if (rect.right <= rect.left) rect = RECT{0, 0, image.width, image.height};
    int n = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
      for (int x = rect.left; x < rect.right; ++x) n += image.Pixel(x, y) == rgb;
    return n;
  }
  // The rectangle after "key" on the description's line that holds what.
  static RECT RectIn(const std::string& description, const std::string& what, const std::string& key) {
    int l = 0, t = 0, r = 0, b = 0;
    const std::size_t line = description.find(what);
    const std::size_t at = line == std::string::npos ? line : description.find(key, line);
    if (at != std::string::npos)
      std::sscanf(description.c_str() + at + key.size(), "%d%*[ ,]%d%*[ ,]%d%*[ ,]%d", &l, &t, &r, &b);
    return RECT{l, t, r, b};
  }
  void WriteSkin() {
    for (const char* set : {"TBarLN.bmp", "TBarLH.bmp", "TBarLD.bmp"})
      program.Write(std::string("skins/Blue/") + set, SolidBitmap(15 * 20, 20, kToolbarColour));
    program.Write("skins/Blue/StatusE.bmp", SolidBitmap(140, 14, kStatusColour));
    program.Write("skins/Blue/StatusD.bmp", SolidBitmap(140, 14, kStatusColour));
    program.Write("skins/Blue/Explorer.bmp", SolidBitmap(5 * 16, 16, kTabsColour));
    program.Write("skins/Blue/History.bmp", SolidBitmap(3 * 16, 16, kHistoryColour));
  }
  void Settings(const std::string& more) {
    program.Write("Tarnwick.ini",
                  "[Generic]\r\nInitialize=0\r\nQueryDefaultBrowser=0\r\nAlertQuit=0\r\nLargeToolBar=1\r\n" + more);
  }
  HWND main = nullptr;
};

TEST_F(SkinsTest, AChosenSkinIsStoredAndItsColoursShowFromTheNextStart) {
  WriteSkin();
  Settings("");
  main = StartMain();
  ASSERT_TRUE(main) << program.Report();
  ASSERT_TRUE(Control().Idle());
  HWND toolbar = WindowWithId(0xE800);
  HWND status = WindowWithId(0xE801);
  ASSERT_TRUE(toolbar && status) << Control().TreeText().text;
  EXPECT_EQ(0, CountColour(toolbar, kToolbarColour)) << "the built-in look before the skin is chosen";
  // A visit, for the History panel of the next start.
  Control().SendCopyData(main, 0, 0, Page("Alpha") + '\0');
  ASSERT_TRUE(Control().WaitForView({}, [&](const ProgramView& v) {
    for (const WindowLine& w : v.tree)
      if (w.cls == "AfxFrameOrView" && w.text == "Alpha") return true;
    return false;
  }, 20000)) << Control().TreeText().text;

  // View > Skin lists Default, checked, and the skin folder.
  ASSERT_TRUE(Control().Keys("Alt+V"));
  ASSERT_TRUE(Control().Wait({"window class \"#32768\" visible"}, 10000));
  ASSERT_TRUE(Control().Keys("K"));
  std::string items;
  for (int i = 0; i < 100 && items.empty(); ++i) {
    Control().Wait({"idle"}, 1000);
    items = PopupHolding("id=17900");
  }
  ASSERT_FALSE(items.empty()) << Control().TreeText().text;
  EXPECT_NE(std::string::npos, items.find("item 0 \"&0: Default\" id=17900 ")) << items;
  EXPECT_NE(std::string::npos, items.find("item 1 \"&1: Blue\" id=17901 ")) << items;
  EXPECT_EQ(std::string::npos, items.find("item 2 ")) << items;
  ASSERT_TRUE(Control().Keys("1"));
  ASSERT_TRUE(Control().Wait({"window class \"#32770\" visible"}, 10000)) << Control().TreeText().text;
  const std::string box = Control().MessageBoxShown().text;
  EXPECT_NE(std::string::npos, box.find("\"Please reboot Tarnwick if you wanna apply this skin.\"")) << box;
  ASSERT_TRUE(Control().AnswerMessageBox(IDOK));
  ASSERT_TRUE(Control().Wait({"no-window class \"#32770\" visible"}, 10000));
  // Nothing changes before the restart.
  EXPECT_EQ(0, CountColour(toolbar, kToolbarColour));
  ASSERT_TRUE(Control().Post(main, WM_CLOSE, 0, 0));
  ASSERT_EQ(std::optional<int>(0), program.WaitForExit(first));
  EXPECT_NE(std::string::npos, ReadFileText(UserFile("Tarnwick.ini")).find("SkinName=\"Blue\"\r\n"));

  // The next start shows the skin.
  main = StartMain();
  ASSERT_TRUE(main) << program.Report();
  ASSERT_TRUE(Control().Idle());
  // The explorer bar as the last run left it; View > Favorites shows it.
  if (!Control().Wait({"window id 32879 visible"}, 1)) {
    ASSERT_TRUE(Control().Command(main, kViewFavorites));
    ASSERT_TRUE(Control().Wait({"window id 32879 visible", "idle"})) << Control().TreeText().text;
  }
  toolbar = WindowWithId(0xE800);
  status = WindowWithId(0xE801);
  ASSERT_TRUE(toolbar && status);
  // The buttons show their 20 x 20 images in the skin's colour.
  EXPECT_GT(CountColour(toolbar, kToolbarColour), 20 * 20 * 5) << Control().Describe(toolbar).text;
  // The offline pane shows the first image of "StatusE.bmp".
  const std::string panes = Control().Describe(status).text;
  const RECT offline = RectIn(panes, "pane-rect 1 ", "pane-rect 1 ");
  ASSERT_LT(offline.left, offline.right) << panes;
  EXPECT_GT(CountColour(status, kStatusColour, offline), 14 * 10) << panes;
  // The explorer bar's five tabs each show their image from "Explorer.bmp".
  HWND tabs = WindowWithId(10, kExplorerBarId);
  ASSERT_TRUE(tabs) << Control().TreeText().text;
  EXPECT_GE(CountColour(tabs, kTabsColour), 5 * 16 * 14) << Control().Describe(tabs).text;
  // The History panel's folder shows the first image of "History.bmp".
  ASSERT_TRUE(Control().Post(main, WM_COMMAND, kViewHistory, 0));
  HWND history = nullptr;
  const auto isHistory = [](const WindowLine& w) { return w.cls == "SysTreeView32" && w.id == kHistoryPanelId; };
  ASSERT_TRUE(Control().WaitForView(isHistory, [&](const ProgramView& v) {
    for (const WindowLine& w : v.tree)
      if (isHistory(w) && w.visible)
        if (const std::string* d = v.Description(w.hwnd); d && d->find("\"Today\"") != std::string::npos) {
          history = w.hwnd;
          return true;
        }
    return false;
  }, 20000)) << Control().TreeText().text;
  ASSERT_TRUE(Control().Idle());
  EXPECT_GE(CountColour(history, kHistoryColour), 16 * 14) << Control().Describe(history).text;
  ASSERT_TRUE(Control().Post(main, WM_CLOSE, 0, 0));
  EXPECT_EQ(std::optional<int>(0), program.WaitForExit(first));
}

}  // namespace
}  // namespace tw::testing
