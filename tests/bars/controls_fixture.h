#pragma once
// The shared bar controls inside a running browser: a started application
// (settings, user folder, main frame, the framework's pre-translation), a
// plain framework window in the frame to hold the controls, and a small
// image list.
#include <cstdint>
#include <vector>

#include "../app/app_fixture.h"

namespace tw::testing {
namespace {

// A framework window that keeps the ids of the commands it receives (not
// its controls' notifications).
class CCommandSink : public CWnd {
 public:
  std::vector<UINT> commands;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (lParam) return CWnd::OnCommand(wParam, lParam);
    commands.push_back(LOWORD(wParam));
    return TRUE;
  }
};

class ControlsTest : public AppTest {
 protected:
  void StartApp(const std::string& settings = {}) {
    ExpectFrame();
    program.write("Tarnwick.ini", "[Generic]\r\n" + settings);
    ASSERT_TRUE(runner.Start());
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_CHILD | WS_VISIBLE, 0, 0, 500, 200,
                              Frame()->GetSafeHwnd(), nullptr));
    host.BringWindowToTop();
  }
  // Images of 16 x 16 in solid colours; magenta is the mask colour.
  void MakeImages(std::initializer_list<COLORREF> colours) {
    images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 4);
    for (COLORREF c : colours) {
      std::vector<std::uint32_t> bits(16 * 16, (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
      CBitmap bitmap;
      bitmap.CreateBitmap(16, 16, 1, 32, bits.data());
      images.Add(&bitmap, RGB(255, 0, 255));
    }
  }
  AppRunner runner{app};
  CCommandSink host;
  CImageList images;
};

}  // namespace
}  // namespace tw::testing
