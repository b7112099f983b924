// Snapshots of another process's windows through the control channel: PNG
// files whose size is the window's and whose pixels are what it shows.
#include "control_describe_fixture.h"

#include "platform/testing/gdi.h"

namespace tw::testing {
namespace {

std::uint32_t Be32(const std::string& s, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(s[at])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 2])) << 8 |
         static_cast<unsigned char>(s[at + 3]);
}

// The RGB pixels of a PNG made of stored deflate blocks, as the layer writes
// them; checks every chunk's CRC and the stream's layout on the way.
struct Decoded {
  int width = 0, height = 0;
  std::string rows;  // filter byte + RGB per row
  COLORREF at(int x, int y) const {
    const std::size_t p = static_cast<std::size_t>(y) * (1 + 3 * width) + 1 + 3 * x;
    return RGB(static_cast<unsigned char>(rows[p]), static_cast<unsigned char>(rows[p + 1]),
               static_cast<unsigned char>(rows[p + 2]));
  }
};

::testing::AssertionResult Decode(const std::string& png, Decoded& out) {
  if (png.compare(0, 8, "\x89PNG\r\n\x1A\n", 8) != 0) return ::testing::AssertionFailure() << "no signature";
  std::string idat;
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::uint32_t len = Be32(png, at);
    const std::string type = png.substr(at + 4, 4);
    if (at + 12 + len > png.size()) return ::testing::AssertionFailure() << "short chunk " << type;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(png.data() + at + 4);
    if (PngCrc32(bytes, len + 4) != Be32(png, at + 8 + len)) return ::testing::AssertionFailure() << "CRC of " << type;
    if (type == "IHDR") {
      out.width = static_cast<int>(Be32(png, at + 8));
      out.height = static_cast<int>(Be32(png, at + 12));
    }
    if (type == "IDAT") idat += png.substr(at + 8, len);
    at += 12 + len;
  }
  for (std::size_t at = 2; at + 5 <= idat.size();) {
    const std::size_t n = static_cast<unsigned char>(idat[at + 1]) | static_cast<unsigned char>(idat[at + 2]) << 8;
    out.rows += idat.substr(at + 5, n);
    const bool last = idat[at] & 1;
    at += 5 + n;
    if (last) break;
  }
  if (out.rows.size() != static_cast<std::size_t>(out.height) * (1 + 3 * out.width))
    return ::testing::AssertionFailure() << "rows hold " << out.rows.size() << " bytes";
  return ::testing::AssertionSuccess();
}

TEST_F(ControlBarsTest, ASnapshotIsThePngOfTheWindow) {
  StartBars();
  const std::vector<WindowLine> tree = control->Tree();
  const WindowLine* status = nullptr;
  const WindowLine* top = nullptr;
  for (const WindowLine& w : tree) {
    if (w.parent == frame && w.id == kBarsStatus) status = &w;
    if (w.hwnd == frame) top = &w;
  }
  ASSERT_TRUE(status);
  ASSERT_TRUE(top);
  struct Case {
    const char* name;
    HWND hwnd;
    RECT rect;
  };
  for (const Case& c : {Case{"frame", frame, top->rect}, Case{"status bar", status->hwnd, status->rect}}) {
    SCOPED_TRACE(c.name);
    const ControlAnswer a = control->Snapshot(c.hwnd);
    ASSERT_TRUE(a) << a.text;
    Decoded png;
    ASSERT_TRUE(Decode(a.text, png));
    EXPECT_EQ(png.width, c.rect.right - c.rect.left);
    EXPECT_EQ(png.height, c.rect.bottom - c.rect.top);
  }
  // The status bar's face, in its own snapshot and where it lies in the frame's.
  Decoded bar, whole;
  ASSERT_TRUE(Decode(control->Snapshot(status->hwnd).text, bar));
  ASSERT_TRUE(Decode(control->Snapshot(frame).text, whole));
  // Half way along the message pane, clear of its short text.
  const int x = bar.width / 2, y = bar.height / 2;
  EXPECT_EQ(bar.at(x, y), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(whole.at(whole.width - bar.width - 4 + x, whole.height - bar.height - 4 + y), GetSysColor(COLOR_BTNFACE));
}

TEST_F(ControlBarsTest, ASnapshotOfAWindowThatIsGoneSaysSo) {
  StartBars();
  const ControlAnswer a = control->Snapshot(reinterpret_cast<HWND>(static_cast<ULONG_PTR>(0x7FFF0)));
  EXPECT_FALSE(a);
}

}  // namespace
}  // namespace tw::testing
