// Any bytes as a data object dropped on the tab strip of the running
// browser: the first byte picks the formats offered (CF_TEXT, the URL
// format, both or neither) and whether the text blocks end in NUL, the
// second where the drop lands on the row, the third how the rest is split
// between the two blocks. Blocks are read no further than their size, and
// a drop never opens or closes a tab. The browser runs in-process and
// offline.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include <sanitizer/lsan_interface.h>
#include <wininet.h>
#include <windows.h>

#include "app/QuillmarApp.h"
#include "browser/TabDropTarget.h"
#include "frame/MainFrame.h"
#include "platform/testing/base.h"
#include "platform/testing/mfc.h"
#include "platform/testing/oledrag.h"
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
    CMainFrame* pFrame = app.GetMainFrame();
    if (!pFrame) std::abort();
    for (int i = 0; i < 3; ++i) pFrame->OpenNewWindow("about:blank", TRUE);
    runner->Pump();
  }
};

Browser& TheBrowser() {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
  __lsan::ScopedDisabler disabler;
#endif
#endif
  static Browser* browser = new Browser;
  return *browser;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  TheBrowser();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3 || size > 16 * 1024) return 0;
  Browser& b = TheBrowser();
  CMainFrame* pFrame = b.app.GetMainFrame();
  CBCGTabWnd& strip = pFrame->GetTabbedClient().m_wndTabs;
  const int nTabs = pFrame->GetTabCount();

  const std::string rest(reinterpret_cast<const char*>(data + 3), size - 3);
  const std::size_t split = rest.empty() ? 0 : data[2] % (rest.size() + 1);
  std::map<CLIPFORMAT, std::string> formats;
  const bool nul = data[0] & 4;
  if (data[0] & 1) formats[CF_TEXT] = rest.substr(0, split) + (nul ? std::string(1, '\0') : "");
  if (data[0] & 2) formats[CTabBarDropTarget::URLFormat()] = rest.substr(split) + (nul ? std::string(1, '\0') : "");
  const CRect& area = strip.GetTabArea();
  const POINT at{area.left + data[1] * std::max<int>(1, area.Width()) / 256, area.CenterPoint().y};

  IDataObject* object = tw::testing::MakeDataObject(formats);
  tw::testing::DragOnto(strip.GetSafeHwnd(), at, object);
  object->Release();
  b.runner->Pump();
  if (pFrame->GetTabCount() != nTabs) std::abort();
  return 0;
}
