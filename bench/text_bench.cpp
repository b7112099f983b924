// The layer's text in real fonts beside the built-in cell font, in the same
// run: measuring and drawing a line of a menu or a status pane, a Japanese
// line, and a process's first text call (fontconfig's configuration read
// and the first face matched), which every test process that draws pays.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

#include <windows.h>

#include "platform/testing/base.h"
#include "platform/testing/gdi.h"

namespace {

constexpr const char* kLine = "Favorites  Tools  Help  http://www.example.com/index.html";
// "日本語のファイル名を表示します" in code page 932.
constexpr const char* kJapanese =
    "\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83t\x83@\x83" "C\x83\x8b\x96\xbc\x82\xf0\x95\x5c\x8e\xa6\x82\xb5\x82\xdc\x82\xb7";

// A 32-bit surface in a memory context.
struct Canvas {
  Canvas(int w, int h) {
    dc = CreateCompatibleDC(nullptr);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bm = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, nullptr, nullptr, 0);
    old = SelectObject(dc, bm);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
  }
  ~Canvas() {
    SelectObject(dc, old);
    DeleteObject(bm);
    DeleteDC(dc);
  }
  HDC dc;
  HBITMAP bm;
  HGDIOBJ old;
};

// Real fonts, or the built-in font while fontconfig reads a configuration
// without fonts.
class Fonts {
 public:
  explicit Fonts(bool real) : m_real(real) {
    if (!real) {
      m_conf = "/tmp/tw_text_bench_no_fonts_" + std::to_string(getpid()) + ".conf";
      std::ofstream(m_conf) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
      setenv("FONTCONFIG_FILE", m_conf.c_str(), 1);
    }
    tw::testing::ReloadFonts();
  }
  ~Fonts() {
    if (!m_real) {
      unsetenv("FONTCONFIG_FILE");
      std::remove(m_conf.c_str());
    }
    tw::testing::ReloadFonts();
  }

 private:
  bool m_real;
  std::string m_conf;
};

void Extent(benchmark::State& state) {
  Fonts fonts(state.range(0) != 0);
  Canvas c(1, 1);
  SIZE size{};
  for (auto _ : state) {
    GetTextExtentPoint32A(c.dc, kLine, static_cast<int>(std::strlen(kLine)), &size);
    benchmark::DoNotOptimize(size);
  }
  state.SetLabel(state.range(0) ? "real font" : "built-in font (floor)");
}
BENCHMARK(Extent)->Arg(0)->Arg(1);

void DrawLine(benchmark::State& state) {
  Fonts fonts(state.range(0) != 0);
  Canvas c(600, 20);
  for (auto _ : state) TextOutA(c.dc, 2, 2, kLine, static_cast<int>(std::strlen(kLine)));
  state.SetLabel(state.range(0) ? "real font" : "built-in font (floor)");
}
BENCHMARK(DrawLine)->Arg(0)->Arg(1);

void DrawTextLabel(benchmark::State& state) {
  Fonts fonts(state.range(0) != 0);
  Canvas c(600, 20);
  RECT r{0, 0, 200, 20};
  for (auto _ : state) DrawTextA(c.dc, "&Favorites and a long label", -1, &r, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
  state.SetLabel(state.range(0) ? "real font" : "built-in font (floor)");
}
BENCHMARK(DrawTextLabel)->Arg(0)->Arg(1);

void DrawJapanese(benchmark::State& state) {
  tw::testing::ScopedCodePage cp(932);
  Fonts fonts(state.range(0) != 0);
  Canvas c(600, 20);
  for (auto _ : state) TextOutA(c.dc, 2, 2, kJapanese, static_cast<int>(std::strlen(kJapanese)));
  state.SetLabel(state.range(0) ? "real font" : "built-in font (floor)");
}
BENCHMARK(DrawJapanese)->Arg(0)->Arg(1);

// What a process pays at its first text: the configuration read, the
// faces matched and opened, the first glyphs made.
void FirstText(benchmark::State& state) {
  Canvas c(600, 20);
  for (auto _ : state) {
    tw::testing::ReloadFonts();
    TextOutA(c.dc, 2, 2, kLine, static_cast<int>(std::strlen(kLine)));
  }
}
BENCHMARK(FirstText)->Unit(benchmark::kMillisecond);

}  // namespace
