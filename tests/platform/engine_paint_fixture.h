#pragma once
// Shared set-up of the page drawing tests: a WebBrowser object in place in
// a top-level host window, pages served from memory, and readers of what
// the page window shows (pixels) and what the describer says (boxes,
// scroll position).
#include <sstream>

#include <oleidl.h>

#include "engine_com_fixture.h"
#include "platform/testing/http_server.h"
#include "platform/testing/paint.h"
#include "platform/testing/program.h"

namespace tw::testing {

class EnginePaintTest : public EngineComTest {
 protected:
  static constexpr const char* kHostClass = "PageHost";
  static constexpr RECT kPlace{0, 0, 400, 300};

  void SetUp() override {
    EngineComTest::SetUp();
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = kHostClass;
    if (!GetClassInfoExA(nullptr, kHostClass, &wc)) RegisterClassExA(&wc);
    host = CreateWindowExA(0, kHostClass, "Host", WS_POPUP | WS_VISIBLE, 10, 10, 500, 400, nullptr, nullptr, nullptr,
                           nullptr);
    ASSERT_TRUE(host);
    ASSERT_EQ(S_OK, web->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&ole)));
    ASSERT_EQ(S_OK, ole->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, nullptr, 0, host, &kPlace));
    embedding = GetWindow(host, GW_CHILD);
    page = PageWindow(embedding);
    ASSERT_TRUE(page);
  }
  void TearDown() override {
    if (ole) {
      ole->Close(OLECLOSE_NOSAVE);
      ole->Release();
    }
    if (host) DestroyWindow(host);
    EngineComTest::TearDown();
  }

  // Serves the page at http://a.test/, loads it and paints what is due.
  void Show(const std::string& html, const std::string& url = "http://a.test/") {
    pages.Serve(url, html);
    Load(std::u16string(url.begin(), url.end()));
    PaintPending();
  }

  std::string Describe() { return DescribeEmbedding(embedding); }
  // The border box of the element with this id, page coordinates.
  RECT Box(const std::string& id) {
    const std::string description = Describe();
    if (const std::optional<RECT> box = DescribedBox(description, id)) return *box;
    ADD_FAILURE() << "no box for " << id << " in\n" << description;
    return RECT{};
  }
  int Scroll() {
    const std::optional<std::string> v = DescribedValue(Describe(), "scroll");
    return v ? std::stoi(*v) : -1;
  }
  int MaxScroll() {
    const std::optional<std::string> v = DescribedValue(Describe(), "scroll");
    return v ? std::stoi(v->substr(v->find(' ') + 1)) : -1;
  }
  // The colour the page window shows at a point of the page (page
  // coordinates, the scroll position taken off).
  COLORREF PagePixel(int x, int y) {
    PaintPending();
    return WindowPixel(page, x, y - Scroll());
  }
  POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

  HWND host = nullptr;
  HWND embedding = nullptr;
  HWND page = nullptr;
  IOleObject* ole = nullptr;
};

}  // namespace tw::testing
