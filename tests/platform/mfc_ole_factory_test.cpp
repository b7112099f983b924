// The framework's class factories: registration with COM and the registry,
// objects made for a client of another process, revoking, and the
// application lock the objects hold.
#include <gtest/gtest.h>

#include <afxdisp.h>
#include <afxwin.h>

#include <com/dispatch.h>

#include "platform/testing/base.h"
#include "platform/testing/child.h"
#include "platform/testing/com.h"
#include "platform/testing/mfc.h"
#include "platform/testing/registry.h"
#include "platform/testing/user.h"
#include "platform/testing/xproc.h"

namespace tw::testing {
namespace {

// {8B4E2D90-1C3A-4F65-B7D2-5A9E0C13F6A8}
constexpr CLSID kClsid = {0x8B4E2D90, 0x1C3A, 0x4F65, {0xB7, 0xD2, 0x5A, 0x9E, 0x0C, 0x13, 0xF6, 0xA8}};

// An automation class of the framework: each object holds the application
// lock and answers Locks with the lock's state.
class CExemplarAuto : public CCmdTarget, public com::Dispatch<CExemplarAuto> {
  DECLARE_DYNCREATE(CExemplarAuto)

 public:
  // Each object raises the lock count by one for its whole life, so AfxOleCanExitApp answers FALSE
  // until the last object is gone.
  CExemplarAuto() {
    AfxOleLockApp();
    ++s_live;
  }
  ~CExemplarAuto() override {
    --s_live;
    // The count drops before the unlock, so whatever the last unlock sets off already finds this
    // object uncounted.
    AfxOleUnlockApp();
  }
  // Counts the objects alive in this process. The test that serves other processes waits on it to
  // learn that its clients' requests have arrived.
  static inline int s_live = 0;
  static std::span<const com::DispMember<CExemplarAuto>> Members() {
    // Static because the returned span only points into the vector, which must outlive the call.
    static const std::vector<com::DispMember<CExemplarAuto>> members = {
        {"CanExit", 1, com::DispKind::Property, {},
         [](CExemplarAuto&, com::DispCall& c) { return c.ReturnBool(AfxOleCanExitApp()); }},
    };
    return members;
  }
};
IMPLEMENT_DYNCREATE(CExemplarAuto, CCmdTarget)

std::string Default(const char* key) {
  HKEY k = nullptr;
  // A missing key gives "(none)", while a key without a default value gives an empty string from
  // the zeroed buffer, so the two cases stay apart.
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key, 0, KEY_READ, &k) != ERROR_SUCCESS) return "(none)";
  char buf[300] = {};
  // One byte is held back (299 of 300) so that a value stored without its terminator still ends in
  // zero.
  DWORD size = sizeof buf - 1;
  RegQueryValueExA(k, nullptr, nullptr, nullptr, reinterpret_cast<LPBYTE>(buf), &size);
  RegCloseKey(k);
  return buf;
}

class OleFactory : public ::testing::Test {
 protected:
  void SetUp() override { CoInitialize(nullptr); }
  void TearDown() override {
    // The class objects are revoked while COM is still initialized; after CoUninitialize it would
    // be too late.
    COleObjectFactory::RevokeAll();
    CoUninitialize();
  }
  TempFolder folder;
  // Built from a path inside folder, so folder must be declared before it and is destroyed after
  // it.
  ScopedDesktopFolder desktop{folder.linux_of("desktop")};
  ScopedRegistry registry;
  ManualClock clock;
  // The static calls RegisterAll, UpdateRegistryAll and RevokeAll reach this factory without being
  // handed it. FALSE turns off multiple instances: one running application serves many clients, as
  // the two-client test needs.
  COleObjectFactory factory{kClsid, RUNTIME_CLASS(CExemplarAuto), FALSE, "Exemplar.Auto"};
};

TEST_F(OleFactory, WritesAndRemovesTheRegistryEntriesOfProgIdAndClass) {
  ASSERT_TRUE(COleObjectFactory::UpdateRegistryAll());
  const std::string id = "CLSID\\{8B4E2D90-1C3A-4F65-B7D2-5A9E0C13F6A8}";
  EXPECT_EQ("{8B4E2D90-1C3A-4F65-B7D2-5A9E0C13F6A8}", Default("Exemplar.Auto\\CLSID"));
  EXPECT_EQ("Exemplar.Auto", Default((id + "\\ProgID").c_str()));
  EXPECT_NE("(none)", Default((id + "\\LocalServer32").c_str()));
  // FALSE asks for removal. The checks after it look at the top keys themselves, so leaving an
  // emptied key behind would fail too.
  ASSERT_TRUE(COleObjectFactory::UpdateRegistryAll(FALSE));
  EXPECT_EQ("(none)", Default("Exemplar.Auto"));
  EXPECT_EQ("(none)", Default(id.c_str()));
}

TEST_F(OleFactory, ServesClientsOfOtherProcessesUntilRevoked) {
  ASSERT_TRUE(COleObjectFactory::UpdateRegistryAll());
  ASSERT_TRUE(COleObjectFactory::RegisterAll());
  EXPECT_TRUE(factory.IsRegistered());
  EXPECT_EQ("Exemplar.Auto", DescribeComServers());
  // Two clients at once: one registration serves both.
  auto client = [](ChildProcess& me) -> int {
    CoInitialize(nullptr);
    CLSID clsid{};
    IDispatch* p = nullptr;
    // The lookup goes through the ProgID's registry entry, so UpdateRegistryAll has to run before
    // the children start.
    HRESULT hr = CLSIDFromProgID(u"Exemplar.Auto", &clsid);
    if (SUCCEEDED(hr)) hr = CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, reinterpret_cast<void**>(&p));
    me.Tell(SUCCEEDED(hr) ? "made" : "failed " + std::to_string(static_cast<unsigned>(hr)));
    // The child blocks here with its reference held, which lets the parent examine the application
    // lock while both objects surely live.
    me.Hear();
    if (p) p->Release();
    me.Tell("released");
    return 0;
  };
  ChildProcess first(client), second(client);
  // The objects are made in this process, so it must keep serving calls while it waits; a plain
  // blocking wait would leave both clients stuck in CoCreateInstance. On failure the message shows
  // what each child reported.
  ASSERT_TRUE(ServeOtherProcesses([] { return CExemplarAuto::s_live == 2; })) << first.Hear(0) << second.Hear(0);
  EXPECT_EQ("made", first.Hear());
  EXPECT_EQ("made", second.Hear());
  EXPECT_FALSE(AfxOleCanExitApp());
  first.Tell("release");
  second.Tell("release");
  ASSERT_TRUE(ServeOtherProcesses([] { return AfxOleCanExitApp() != FALSE; }));
  EXPECT_EQ("released", first.Hear());
  EXPECT_EQ("released", second.Hear());
  EXPECT_TRUE(AfxOleCanExitApp());
  COleObjectFactory::RevokeAll();
  EXPECT_FALSE(factory.IsRegistered());
  EXPECT_EQ("", DescribeComServers());
  IDispatch* p = nullptr;
  // This test never removes the registry entries, so the error comes from the revoked class object
  // and not from a missing class key.
  EXPECT_EQ(REGDB_E_CLASSNOTREG,
            CoCreateInstance(kClsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, reinterpret_cast<void**>(&p)));
}

class CLockApp : public CWinApp {
 public:
  CLockApp() : CWinApp("Lock") {}
};

TEST(OleAppLock, TheLastUnlockEndsOnlyAnApplicationOutOfTheUsersControl) {
  ManualClock clock;
  UserSession session;
  CLockApp app;
  AppRunner runner(app);
  ASSERT_TRUE(runner.Start());
  // On the heap because a CFrameWnd deletes itself when its window is destroyed.
  auto* frame = new CFrameWnd;
  ASSERT_TRUE(frame->Create(nullptr, "Exemplar", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
  app.m_pMainWnd = frame;
  // Kept apart from the object, since the frame must not be touched once its window has closed.
  const HWND hFrame = frame->GetSafeHwnd();
  EXPECT_TRUE(AfxOleGetUserCtrl());
  // Hidden by its user (in the tray, say): the window stays after the last
  // object goes.
  frame->ShowWindow(SW_HIDE);
  AfxOleLockApp();
  EXPECT_FALSE(AfxOleCanExitApp());
  AfxOleUnlockApp();
  runner.Pump();
  EXPECT_FALSE(runner.quit_pending());
  ASSERT_TRUE(IsWindow(hFrame));
  // Taken out of the user's control while objects live, it closes with the
  // last of them.
  AfxOleLockApp();
  // Two locks: the first unlock goes from 2 to 1 and must not quit, the second goes from 1 to 0
  // and must.
  AfxOleLockApp();
  AfxOleSetUserCtrl(FALSE);
  AfxOleUnlockApp();
  runner.Pump();
  EXPECT_FALSE(runner.quit_pending());
  AfxOleUnlockApp();
  runner.Pump();
  EXPECT_TRUE(runner.quit_pending());
  // The flag is set through a global function and not held by this test's objects, so it is put
  // back for whatever runs next.
  AfxOleSetUserCtrl(TRUE);
  runner.Finish();
}

}  // namespace
}  // namespace tw::testing
