// OLE drag and drop: registration, the target's calls on a drop, and a
// drag that is planned or cancelled.
#include <afxole.h>

#include "mfc_fixture.h"
#include "platform/testing/oledrag.h"

namespace tw::testing {
namespace {

// Takes CF_TEXT as a copy and logs each call.
class CLoggingTarget : public COleDropTarget {
 public:
  CallLog log;
  DROPEFFECT OnDragOver(CWnd*, COleDataObject* pData, DWORD, CPoint point) override {
    log.Add(Fmt("over %ld,%ld", point.x, point.y));
    return pData->IsDataAvailable(CF_TEXT) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
  }
  void OnDragLeave(CWnd*) override { log.Add("leave"); }
  BOOL OnDrop(CWnd*, COleDataObject* pData, DROPEFFECT effect, CPoint) override {
    HGLOBAL h = pData->GetGlobalData(CF_TEXT);
    log.Add(Fmt("drop %lu %s", effect, h ? static_cast<const char*>(GlobalLock(h)) : "-"));
    if (h) {
      GlobalUnlock(h);
      GlobalFree(h);
    }
    return TRUE;
  }
};

class OleDragTest : public MfcTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(top.CreateEx(0, nullptr, "top", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    ASSERT_TRUE(child.CreateEx(0, nullptr, "child", WS_CHILD | WS_VISIBLE, 20, 20, 100, 50, top.m_hWnd, nullptr));
  }
  CWnd top;
  CWnd child;
  CLoggingTarget target;
};

TEST_F(OleDragTest, RegistrationIsOnePerWindow) {
  EXPECT_EQ(DRAGDROP_E_INVALIDHWND, RegisterDragDrop(reinterpret_cast<HWND>(0x7777), nullptr));
  EXPECT_EQ(E_INVALIDARG, RegisterDragDrop(top.m_hWnd, nullptr));
  ASSERT_TRUE(target.Register(&top));
  CLoggingTarget second;
  EXPECT_FALSE(second.Register(&top));
  target.Revoke();
  EXPECT_EQ(DRAGDROP_E_NOTREGISTERED, RevokeDragDrop(top.m_hWnd));
}

TEST_F(OleDragTest, ADropReachesTheNearestRegisteredWindow) {
  ASSERT_TRUE(target.Register(&top));
  struct Case {
    const char* name;
    std::map<CLIPFORMAT, std::string> data;
    DWORD effect;
    const char* calls;
  };
  const Case cases[] = {
      {"text is taken", {{CF_TEXT, std::string("hi\0", 3)}}, DROPEFFECT_COPY,
       "over 25,25 / over 25,25 / over 25,25 / drop 1 hi"},
      {"other data is refused", {{CF_HDROP, std::string("x")}}, DROPEFFECT_NONE, "over 25,25 / over 25,25 / leave"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IDataObject* data = MakeDataObject(c.data);
    // The child has no target of its own: its parent's takes the drop, at
    // the parent's client point.
    EXPECT_EQ(c.effect, DragOnto(child.m_hWnd, POINT{5, 5}, data));
    data->Release();
    EXPECT_EQ(c.calls, target.log.Take());
  }
}

TEST_F(OleDragTest, ADragIsCancelledUnlessPlannedAndOffersItsData) {
  ASSERT_TRUE(target.Register(&child));
  COleDataSource source;
  HGLOBAL h = GlobalAlloc(GHND, 4);
  std::memcpy(GlobalLock(h), "abc", 4);
  GlobalUnlock(h);
  source.CacheGlobalData(CF_TEXT, h);
  EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), source.DoDragDrop(DROPEFFECT_COPY));
  EXPECT_EQ("", target.log.Take());

  DragPlan plan;
  plan.DropOn(child.m_hWnd, POINT{1, 2});
  EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_COPY), source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE));
  // Enter and over ask, and the drop asks once more before taking the data.
  EXPECT_EQ("over 1,2 / over 1,2 / over 1,2 / drop 1 abc", target.log.Take());
  EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_COPY | DROPEFFECT_MOVE), plan.offered().ok_effects);
  EXPECT_EQ(std::string("abc\0", 4), plan.offered().data.at(CF_TEXT));
  EXPECT_EQ(0u, plan.offered().data.count(CF_HDROP));
}

}  // namespace
}  // namespace tw::testing
