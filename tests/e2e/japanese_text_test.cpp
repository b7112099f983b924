// Started in Japanese (ANSI code page 932 and the Japanese resources), the
// menu bar, the address bar's label and a dialog read: every character of
// their texts shows a glyph in its cell of the snapshot, not an empty box.
#include <climits>
#include <cstdlib>
#include <cstring>

#include "e2e_fixture.h"
#include "png_pixels.h"
#include "platform/testing/base.h"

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

class JapaneseTextTest : public TarnwickTest {
 protected:
  void SetUp() override {
    program.SetEnv("TWPLATFORM_ACP", "932");
    program.Write("Japanese.ini", "");
    program.Write("Tarnwick.ini", "[Generic]\r\nInitialize=0\r\nQueryDefaultBrowser=0\r\n");
    main = StartMain();
    ASSERT_TRUE(main) << program.Report();
  }
  ControlClient Control() const { return program.Control(first); }
  SnapshotImage Shot(HWND hwnd) const {
    const ControlAnswer shot = Control().Snapshot(hwnd);
    EXPECT_TRUE(shot) << shot.text;
    return ReadSnapshot(shot.text);
  }

  HWND main = nullptr;
};

TEST_F(JapaneseTextTest, TheMenuBarTheAddressLabelAndADialogShowJapaneseGlyphs) {
  ASSERT_TRUE(Control().Idle());
  const std::vector<WindowLine> tree = Control().Tree();
  const WindowLine* rebar = FindLine(tree, "ReBarWindow32");
  const WindowLine* address = FindLine(tree, "Afx:208:0:0:0", "Tarnwick_AddressBar");
  const WindowLine* menu = nullptr;
  for (const WindowLine& w : tree)
    if (rebar && w.parent == rebar->hwnd && w.id == 59398) menu = &w;
  ASSERT_TRUE(rebar && address && menu) << Control().TreeText().text;

  // The menu bar's first item: its text is the first ink of the bar.
  const SnapshotImage bar = Shot(menu->hwnd);
  ASSERT_TRUE(bar.ok());
  const int file_x = FirstInk(bar, RECT{0, 0, bar.width, bar.height});
  ASSERT_GE(file_x, 0);
  EXPECT_TRUE(GlyphsInEachCell(bar, file_x - 1, 0, bar.height, kFileMenu));

  // The address band's label, left of the address bar in its row.
  const SnapshotImage bands = Shot(rebar->hwnd);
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
  const SnapshotImage text = Shot(tagline->hwnd);
  ASSERT_TRUE(text.ok());
  EXPECT_TRUE(GlyphsInEachCell(text, 0, 0, text.height, kTagline));
  if (const char* keep = std::getenv("TW_KEEP_SNAPSHOT")) std::ofstream(keep, std::ios::binary) << Control().Snapshot(tagline->parent).text;
}

}  // namespace
}  // namespace tw::testing
