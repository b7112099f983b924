// The kit frame's user toolbars: ids taken in their range, the toolbar
// menu, their saved state (damaged state loading what it can), the
// customise sheet with its customise mode, and a refused popup shown as it
// stands while customising.
#include <bcgcb.h>

#include <cstdlib>
#include <cstring>

#include "mfc_fixture.h"
#include "platform/testing/dialog.h"
#include "platform/testing/menu.h"

namespace tw::testing {
namespace {

constexpr UINT kFirst = 0xE828, kLast = 0xE831;
constexpr char kRoot[] = "Tests\\UserToolbars\\";

class CUserToolbarsApp : public CWinApp, public CBCGWorkspace {
 public:
  CUserToolbarsApp() : CWinApp("Kit") {}
};

// A frame that refuses every popup.
class CRefusingFrame : public CBCGMDIFrameWnd {
 public:
  BOOL OnShowPopupMenu(CBCGPopupMenu*) override { return FALSE; }
};

class KitUserToolbarsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(runner.Start());
    // The framework's part of the bars' state goes to a profile file.
    const std::string path = folder.win("Docking.ini");
    std::free(const_cast<char*>(app.m_pszProfileName));
    auto* copy = static_cast<char*>(std::malloc(path.size() + 1));
    std::memcpy(copy, path.c_str(), path.size() + 1);
    app.m_pszProfileName = copy;
  }
  void TearDown() override {
    if (frame) frame->DestroyWindow();
    BCGCBCleanUp();
  }
  CBCGMDIFrameWnd* MakeFrame(CBCGMDIFrameWnd* pFrame = nullptr) {
    if (frame) frame->DestroyWindow();
    frame = pFrame ? pFrame : new CBCGMDIFrameWnd;
    EXPECT_TRUE(frame->Create(nullptr, "Exemplar", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    EXPECT_TRUE(frame->InitUserToolbars(nullptr, kFirst, kLast));
    return frame;
  }
  std::string Bars() const {
    std::string out;
    for (int i = 0; i <= static_cast<int>(kLast - kFirst); ++i) {
      CBCGToolBar* bar = frame->GetUserToolbarByIndex(i);
      if (!bar) continue;
      CString name;
      bar->GetWindowText(name);
      out += Fmt("%d:%s%s ", i, static_cast<LPCTSTR>(name), (bar->GetStyle() & WS_VISIBLE) ? "" : "(hidden)");
    }
    return out;
  }
  ManualClock clock;
  UserSession session;
  TempFolder folder;
  CUserToolbarsApp app;
  AppRunner runner{app};
  CBCGMDIFrameWnd* frame = nullptr;
};

TEST_F(KitUserToolbarsTest, NewToolbarsTakeTheFirstFreeIdAndTheMenuNamesThem) {
  MakeFrame();
  ASSERT_TRUE(frame->CreateUserToolbar("One"));
  CBCGToolBar* two = frame->CreateUserToolbar("Two");
  ASSERT_TRUE(two);
  EXPECT_EQ(static_cast<int>(kFirst + 1), two->GetDlgCtrlID());
  ASSERT_TRUE(frame->DeleteUserToolbar(frame->GetUserToolbarByIndex(0)));
  EXPECT_FALSE(frame->DeleteUserToolbar(nullptr));
  ASSERT_TRUE(frame->CreateUserToolbar("Three"));
  EXPECT_EQ("0:Three 1:Two ", Bars());
  for (int i = 2; i < 10; ++i) ASSERT_TRUE(frame->CreateUserToolbar("x"));
  EXPECT_EQ(nullptr, frame->CreateUserToolbar("full"));

  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, 99, "&Bars");
  for (UINT i = 0; i < 3; ++i) menu.AppendMenu(MF_STRING, 100 + i, Fmt("<User%u>", i + 1).c_str());
  frame->DeleteUserToolbar(frame->GetUserToolbarByIndex(1));
  ASSERT_TRUE(frame->SetupToolbarMenu(menu, 100, 109));
  EXPECT_EQ("&Bars#99|Three#100|x#102", MenuState(menu.GetSafeHmenu(), MenuFormat{true, false}));
}

TEST_F(KitUserToolbarsTest, TheSavedStateBringsThemBackAndDamageLoadsWhatCanBeRead) {
  MakeFrame();
  frame->CreateUserToolbar("One");
  frame->CreateUserToolbar("Two")->ShowWindow(SW_HIDE);
  frame->GetUserToolbarByIndex(0)->InsertButton(new CBCGToolbarButton(32832, -1));
  ASSERT_TRUE(frame->SaveBarsState(kRoot));
  MakeFrame();
  EXPECT_EQ("", Bars());
  ASSERT_TRUE(frame->LoadBarsState(kRoot));
  EXPECT_EQ("0:One 1:Two(hidden) ", Bars());
  EXPECT_EQ(32832u, frame->GetUserToolbarByIndex(0)->GetItemID(0));

  // Ids outside the range, given twice or without their key are left out.
  {
    CBCGRegistrySP holder;
    CBCGRegistry& reg = holder.CreateKitStore(FALSE, FALSE);
    ASSERT_TRUE(reg.CreateKey(CString(kRoot) + "UserToolbars"));
    CDWordArray ids;
    for (DWORD id : {kFirst + 2, 5u, kLast + 1, kFirst + 2, kFirst + 7, 0xFFFFFFFFu}) ids.Add(id);
    ASSERT_TRUE(reg.Write("Ids", ids));
    CBCGRegistrySP one;
    CBCGRegistry& store = one.CreateKitStore(FALSE, FALSE);
    ASSERT_TRUE(store.CreateKey(Fmt("%sUserToolbars\\%u", kRoot, kFirst + 2).c_str()));
    ASSERT_TRUE(store.Write("Name", std::string(100000, 'n').c_str()));
    ASSERT_TRUE(store.Write("Visible", 7));
  }
  MakeFrame();
  ASSERT_TRUE(frame->LoadBarsState(kRoot));
  EXPECT_EQ(1, frame->GetUserToolbarCount());
  CString name;
  frame->GetUserToolbarByIndex(2)->GetWindowText(name);
  EXPECT_EQ(255, name.GetLength());
  // A frame without a range keeps none.
  frame->DestroyWindow();
  frame = new CBCGMDIFrameWnd;
  ASSERT_TRUE(frame->Create(nullptr, "Exemplar", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
  ASSERT_TRUE(frame->LoadBarsState(kRoot));
  EXPECT_EQ(0, frame->GetUserToolbarCount());
  EXPECT_EQ(nullptr, frame->CreateUserToolbar("none"));
}

TEST_F(KitUserToolbarsTest, TheCustomiseSheetMakesToolbarsInCustomiseModeAndRefusedPopupsShowMeanwhile) {
  MakeFrame(new CRefusingFrame);
  Dialogs dialogs;
  bool bMode = false, bNewEnabled = true;
  std::size_t nShown = 99;
  dialogs.Expect("Customize", [&](DialogDriver& d) {
    bMode = CBCGToolBar::IsCustomizeMode() != FALSE;
    d.Press(BCGCUSTOMIZE_IDC_NEW);
    d.Press(BCGCUSTOMIZE_IDC_NEW);
    // A refused popup shows while customising.
    HMENU hMenu = CreatePopupMenu();
    AppendMenuA(hMenu, MF_STRING, 100, "");
    PopupMenus popups;
    popups.Dismiss();
    (new CBCGPopupMenu)->Create(frame, 0, 0, hMenu);
    nShown = popups.shown().size();
    DestroyMenu(hMenu);
    d.Press(IDCANCEL);
  });
  CBCGToolbarCustomize sheet(frame, TRUE, 15);
  sheet.EnableUserDefinedToolbars();
  sheet.DoModal();
  EXPECT_TRUE(bMode);
  EXPECT_FALSE(CBCGToolBar::IsCustomizeMode());
  EXPECT_EQ(1u, nShown);
  EXPECT_EQ("0:Custom 1 1:Custom 2 ", Bars());
  // Outside it the popup is refused.
  {
    HMENU hMenu = CreatePopupMenu();
    AppendMenuA(hMenu, MF_STRING, 100, "");
    PopupMenus popups;
    EXPECT_FALSE((new CBCGPopupMenu)->Create(frame, 0, 0, hMenu));
    DestroyMenu(hMenu);
  }
  // Without user-defined toolbars the sheet cannot make one.
  dialogs.Expect("Customize", [&](DialogDriver& d) {
    bNewEnabled = IsWindowEnabled(d.Item(BCGCUSTOMIZE_IDC_NEW)) != FALSE;
    d.Press(IDCANCEL);
  });
  CBCGToolbarCustomize plain(frame);
  plain.DoModal();
  EXPECT_FALSE(bNewEnabled);
  EXPECT_EQ(0u, dialogs.pending());
}

}  // namespace
}  // namespace tw::testing
