#pragma once
// A frame for the kit's bars, with bitmaps written as the tests need them.
#include <afxpriv.h>
#include <bcgcb.h>

#include <string>

#include "mfc_fixture.h"
#include "platform/testing/base.h"

namespace tw::testing {

// A 24-bit .bmp strip of count images of w x h: image i is filled with
// colour (i+1)*20 in red and its top-left pixel is magenta.
inline std::string StripBmp(int count, int w, int h) {
  const int width = count * w;
  const int stride = (width * 3 + 3) & ~3;
  std::string px(static_cast<std::size_t>(stride) * h, '\0');
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < width; ++x) {
      const std::size_t at = static_cast<std::size_t>(h - 1 - y) * stride + x * 3;
      const bool corner = x % w == 0 && y == 0;
      px[at] = corner ? '\xFF' : 0;
      px[at + 1] = 0;
      px[at + 2] = corner ? '\xFF' : static_cast<char>((x / w + 1) * 20);
    }
  auto u32 = [](unsigned v) { return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)}; };
  auto u16 = [](unsigned v) { return std::string{static_cast<char>(v), static_cast<char>(v >> 8)}; };
  std::string info = u32(40) + u32(static_cast<unsigned>(width)) + u32(static_cast<unsigned>(h)) + u16(1) + u16(24) +
                     u32(0) + u32(static_cast<unsigned>(px.size())) + u32(0) + u32(0) + u32(0) + u32(0);
  return "BM" + u32(static_cast<unsigned>(14 + info.size() + px.size())) + u32(0) + u32(54) + info + px;
}

class CKitFrame : public CFrameWnd {
 public:
  CallLog* log = nullptr;
  BOOL enable_back = TRUE;
  BOOL check_home = FALSE;

 protected:
  afx_msg void OnBack() { log->Add("back"); }
  afx_msg void OnHome() { log->Add("home"); }
  afx_msg void OnUpdateBack(CCmdUI* ui) { ui->Enable(enable_back); }
  afx_msg void OnUpdateHome(CCmdUI* ui) { ui->SetCheck(check_home); }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (log) log->Add(Fmt("command %u", static_cast<unsigned>(LOWORD(wParam))));
    return CFrameWnd::OnCommand(wParam, lParam);
  }
  DECLARE_MESSAGE_MAP()
};

class KitTest : public MfcTest {
 protected:
  void SetUp() override {
    frame = new CKitFrame;
    frame->log = &log;
    ASSERT_TRUE(frame->Create(nullptr, "Exemplar", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
  }
  void TearDown() override { frame->DestroyWindow(); }
  // The screen point of a client point of wnd.
  static POINT Screen(const CWnd& wnd, POINT client) {
    ::ClientToScreen(wnd.GetSafeHwnd(), &client);
    return client;
  }
  CallLog log;
  CKitFrame* frame = nullptr;
};

}  // namespace tw::testing
