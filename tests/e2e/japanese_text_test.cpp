// Started in Japanese (ANSI code page 932 and the Japanese resources), the
// menu bar, the address bar's label and a dialog read: every character of
// their texts shows a glyph in its cell of the snapshot, not an empty box,
// and on an X display the server's pixels show the same.
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>

#include "e2e_fixture.h"
#include "png_pixels.h"
#include "platform/testing/base.h"
#include "platform/testing/screen.h"

// Xlib last: its macros (Bool, None, Status) would clash with what comes before.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tw::testing {
namespace {

// Texts as the Japanese resources hold them, in code page 932.
constexpr const char* kFileMenu = "\x83t\x83@\x83" "C\x83\x8b";                 // "ファイル"
constexpr const char* kAddressLabel = "\x83" "A\x83h\x83\x8c\x83X";              // "アドレス"
constexpr const char* kTagline = "\x83^\x83u\x8c^\x83" "E\x83" "F\x83u \x83u\x83\x89\x83" "E\x83U";  // "タブ型ウェブ ブラウザ"

bool Dark(const SnapshotImage& image, int x, int y) {
  const long p = image.Pixel(x, y);
  return p >= 0 && ((p >> 16) & 0xFF) < 96 && ((p >> 8) & 0xFF) < 96 && (p & 0xFF) < 96;
}

// The left edge of the first dark pixel of the area; -1 when none.
int FirstInk(const SnapshotImage& image, RECT area) {
  for (int x = area.left; x < area.right; ++x)
    for (int y = area.top; y < area.bottom; ++y)
      if (Dark(image, x, y)) return x;
  return -1;
}

// Each character of text (code page 932), laid out from x as the layer's
// stock font measures it, shows a glyph inside its cell between top and
// bottom: dark pixels inside the bounding box of its ink, which a hollow
// box for a missing glyph never has. Spaces are skipped.
::testing::AssertionResult GlyphsInEachCell(const SnapshotImage& image, int x, int top, int bottom,
                                            const char* text) {
  ScopedCodePage cp(932);
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  ::testing::AssertionResult result = ::testing::AssertionSuccess();
  const std::size_t n = std::strlen(text);
  for (std::size_t i = 0; i < n;) {
    const std::size_t len = IsDBCSLeadByte(static_cast<BYTE>(text[i])) && i + 1 < n ? 2 : 1;
    SIZE before{}, with{};
    GetTextExtentPoint32A(dc, text, static_cast<int>(i), &before);
    GetTextExtentPoint32A(dc, text, static_cast<int>(i + len), &with);
    if (text[i] != ' ') {
      RECT ink{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
      for (int cx = x + before.cx; cx < x + with.cx; ++cx)
        for (int cy = top; cy < bottom; ++cy)
          if (Dark(image, cx, cy)) {
            ink.left = std::min<LONG>(ink.left, cx);
            ink.right = std::max<LONG>(ink.right, cx);
            ink.top = std::min<LONG>(ink.top, cy);
            ink.bottom = std::max<LONG>(ink.bottom, cy);
          }
      int inside = 0;
      for (int cx = ink.left + 1; cx < ink.right; ++cx)
        for (int cy = ink.top + 1; cy < ink.bottom; ++cy) inside += Dark(image, cx, cy);
      if (ink.left > ink.right || inside == 0) {
        result = ::testing::AssertionFailure() << "character " << i << " of the text at x " << x + before.cx << " to "
                                               << x + with.cx << " shows " << (ink.left > ink.right ? "nothing" : "a box");
        break;
      }
    }
    i += len;
  }
  DeleteDC(dc);
  return result;
}

// The client area of a window on the screen, as the channel puts it.
RECT ScreenClient(const ControlClient& control, HWND hwnd) {
  std::istringstream in(DescribedValue(control.Describe(hwnd).text, "screen-client").value_or(""));
  LONG x = 0, y = 0, w = 0, h = 0;
  in >> x >> y >> w >> h;
  return RECT{x, y, x + w, y + h};
}

// The pixels of an area of the screen as the X server holds them, in the
// form of a snapshot.
SnapshotImage FromServer(Display* d, RECT area) {
  SnapshotImage image;
  const int w = area.right - area.left, h = area.bottom - area.top;
  if (w <= 0 || h <= 0) return image;
  XImage* img = XGetImage(d, DefaultRootWindow(d), area.left, area.top, static_cast<unsigned>(w),
                          static_cast<unsigned>(h), AllPlanes, ZPixmap);
  if (!img) return image;
  for (int y = 0; y < h; ++y) {
    image.rows += '\0';
    for (int x = 0; x < w; ++x) {
      const unsigned long p = XGetPixel(img, x, y);
      image.rows += static_cast<char>((p >> 16) & 0xFF);
      image.rows += static_cast<char>((p >> 8) & 0xFF);
      image.rows += static_cast<char>(p & 0xFF);
    }
  }
  XDestroyImage(img);
  image.width = w;
  image.height = h;
  return image;
}

class JapaneseTextTest : public TarnwickTest {
 protected:
  void SetUp() override {
    program.SetEnv("TWPLATFORM_ACP", "932");
    program.Write("Japanese.ini", "");
    program.Write("Tarnwick.ini", "[Generic]\r\nInitialize=0\r\nQueryDefaultBrowser=0\r\n");
  }
  void Start() {
    main = StartMain();
    ASSERT_TRUE(main) << program.Report();
    ASSERT_TRUE(Control().Idle());
  }
  ControlClient Control() const { return program.Control(first); }
  SnapshotImage Shot(HWND hwnd) const {
    const ControlAnswer shot = Control().Snapshot(hwnd);
    EXPECT_TRUE(shot) << shot.text;
    return ReadSnapshot(shot.text);
  }

  // Checks the menu bar, the address band's label and the about box's
  // tagline in the images image(hwnd) gives of those windows.
  void CheckGlyphs(const std::function<SnapshotImage(HWND)>& image) {
    const std::vector<WindowLine> tree = Control().Tree();
    const WindowLine* rebar = FindLine(tree, "ReBarWindow32");
    const WindowLine* address = FindLine(tree, "Afx:208:0:0:0", "Tarnwick_AddressBar");
    const WindowLine* menu = nullptr;
    for (const WindowLine& w : tree)
      if (rebar && w.parent == rebar->hwnd && w.id == 59398) menu = &w;
    ASSERT_TRUE(rebar && address && menu) << Control().TreeText().text;

    // The menu bar's first item: its text is the first ink of the bar.
    const SnapshotImage bar = image(menu->hwnd);
    ASSERT_TRUE(bar.ok());
    const int file_x = FirstInk(bar, RECT{0, 0, bar.width, bar.height});
    ASSERT_GE(file_x, 0);
    EXPECT_TRUE(GlyphsInEachCell(bar, file_x - 1, 0, bar.height, kFileMenu));

    // The address band's label, left of the address bar in its row.
    const SnapshotImage bands = image(rebar->hwnd);
    ASSERT_TRUE(bands.ok());
    const RECT label{0, address->rect.top, address->rect.left, address->rect.bottom};
    const int label_x = FirstInk(bands, label);
    ASSERT_GE(label_x, 0);
    EXPECT_TRUE(GlyphsInEachCell(bands, label_x - 1, label.top, label.bottom, kAddressLabel));

    // The about box's tagline, a left-aligned static.
    ASSERT_TRUE(Control().Command(main, 57664));  // ID_APP_ABOUT
    const ControlAnswer shown =
        Control().Wait({"window class \"Static\" text " + QuoteText(kTagline) + " visible", "idle"});
    ASSERT_TRUE(shown) << shown.text;
    const WindowLine* tagline = nullptr;
    const std::vector<WindowLine> now = Control().Tree();
    for (const WindowLine& w : now)
      if (w.cls == "Static" && w.text == kTagline) tagline = &w;
    ASSERT_TRUE(tagline);
    const SnapshotImage text = image(tagline->hwnd);
    ASSERT_TRUE(text.ok());
    EXPECT_TRUE(GlyphsInEachCell(text, 0, 0, text.height, kTagline));
    if (const char* keep = std::getenv("TW_KEEP_SNAPSHOT"))
      std::ofstream(keep, std::ios::binary) << Control().Snapshot(tagline->parent).text;
  }

  HWND main = nullptr;
};

TEST_F(JapaneseTextTest, TheMenuBarTheAddressLabelAndADialogShowJapaneseGlyphs) {
  Start();
  CheckGlyphs([&](HWND hwnd) { return Shot(hwnd); });
}

TEST_F(JapaneseTextTest, TheXServerShowsTheJapaneseGlyphsToo) {
  XServer server;
  ASSERT_TRUE(server.Ok()) << server.Failure();
  std::unique_ptr<Display, int (*)(Display*)> peer(XOpenDisplay(server.Name().c_str()), XCloseDisplay);
  ASSERT_NE(nullptr, peer);
  program.SetEnv("DISPLAY", server.Name());
  program.SetEnv("TWPLATFORM_HEADLESS", "0");
  Start();
  // The server's pixels of each window, once what the program painted
  // is out: the request after the idle one sends it and waits for the
  // server to take it.
  CheckGlyphs([&](HWND hwnd) {
    EXPECT_TRUE(Control().Idle());
    return FromServer(peer.get(), ScreenClient(Control(), hwnd));
  });
}

}  // namespace
}  // namespace tw::testing
