// Any bytes as the WM_COPYDATA a second start (or any other program of the
// user) sends the running browser: the first byte picks the message's kind
// (dwData), the second how many of the remaining bytes the message claims
// to carry, the rest is the data. The whole browser runs in-process and
// offline (no page is fetched from the network); each tab an input opens is
// closed again afterwards. Nothing may read past the bytes that came.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <sanitizer/lsan_interface.h>
#include <wininet.h>
#include <windows.h>

#include "browser/QuillmarView.h"
#include "app/QuillmarApp.h"
#include "frame/MainFrame.h"
#include "platform/testing/base.h"
#include "platform/testing/mfc.h"
#include "platform/testing/registry.h"
#include "platform/testing/user.h"

namespace {

struct Browser {
  tw::testing::TempFolder program;
  tw::testing::TempFolder desktop;
  tw::testing::ScopedProgramFile programFile{program.linux_of("tarnwick")};
  tw::testing::ScopedDesktopFolder desktopFolder{desktop.linux_path()};
  tw::testing::ScopedRegistry registry;
  tw::testing::ManualClock clock;
  CQuillmarApp app;
  std::unique_ptr<tw::testing::AppRunner> runner;

  Browser() {
    program.write("Tarnwick.ini", "[Generic]\r\nInitialize=0\r\nQueryDefaultBrowser=0\r\n");
    INTERNET_CONNECTED_INFO info{INTERNET_STATE_DISCONNECTED_BY_USER, ISO_FORCE_DISCONNECTED};
    InternetSetOptionA(nullptr, INTERNET_OPTION_CONNECTED_STATE, &info, sizeof info);
    runner = std::make_unique<tw::testing::AppRunner>(app);
    if (!runner->Start()) std::abort();
  }
};

Browser& TheBrowser() {
  // The browser lives for the whole run and is never taken down: what it
  // holds is no input's leak.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
  __lsan::ScopedDisabler disabler;
#endif
#endif
  static Browser* browser = new Browser;
  return *browser;
}

}  // namespace

// The browser starts before the first input, so that what it keeps for the
// whole run is not taken for an input's leak.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  TheBrowser();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2 || size > 64 * 1024) return 0;
  Browser& b = TheBrowser();
  CMainFrame* pFrame = b.app.GetMainFrame();
  if (!pFrame) std::abort();

  // The data in a buffer of exactly its size, so that a read past it is seen.
  const std::size_t nBytes = size - 2;
  std::unique_ptr<char[]> bytes(new char[nBytes ? nBytes : 1]);
  if (nBytes) std::memcpy(bytes.get(), data + 2, nBytes);
  COPYDATASTRUCT cds{};
  cds.dwData = data[0] & 1 ? data[0] : 0;
  cds.cbData = static_cast<DWORD>(nBytes ? nBytes - (data[1] % (nBytes + 1)) : 0);
  cds.lpData = nBytes ? bytes.get() : nullptr;
  pFrame->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
  b.runner->Pump();

  std::vector<CQuillmarView*> views;
  pFrame->GetTabViews(views);
  for (CQuillmarView* pView : views)
    if (CFrameWnd* pChild = pView->GetParentFrame()) pChild->DestroyWindow();
  b.runner->Pump();
  if (pFrame->GetTabCount() != 0) std::abort();
  return 0;
}
