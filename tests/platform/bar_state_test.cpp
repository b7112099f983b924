// The bars' saved state in the profile file: what a save writes, a load
// putting the bars back, damaged files, and the kit frame's hooks.
#include <bcgcb.h>

#include <cstdlib>
#include <cstring>

#include "mfc_fixture.h"

namespace tw::testing {
namespace {

// The expected profile texts below spell out these ids in decimal, so they must change together.
constexpr UINT kSide = 32879;
constexpr UINT kOutput = 32804;

// A bar that keeps a size of its own, as side bars do.
class CSizedBar : public CControlBar {
 public:
  CSize size{100, 100};
  using CWnd::Create;
  BOOL Create(CWnd* parent, DWORD style, UINT id) {
    m_dwStyle = style & CBRS_ALL;
    SetBorders(0, 0, 0, 0);
    return CWnd::Create(nullptr, "bar", BarWindowStyle(style), CRect(0, 0, 1, 1), parent, id);
  }
  // One dimension of the size counts at a time: the height when horizontal, the width when
  // vertical. The other one is stretched along the side.
  CSize CalcFixedLayout(BOOL, BOOL bHorz) override { return bHorz ? CSize(AFX_BAR_STRETCH, size.cy) : CSize(size.cx, AFX_BAR_STRETCH); }
  void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
  void GetBarInfo(CControlBarInfo* pInfo) override {
    // The base class fills in the other fields first; the bar then adds the size that only it
    // knows.
    CControlBar::GetBarInfo(pInfo);
    pInfo->m_sizeBar = size;
  }
  // Takes over the size and nothing else; visibility and docking are not handled here.
  void SetBarInfo(const CControlBarInfo* pInfo) override { size = pInfo->m_sizeBar; }
};

void SetProfile(CWinApp& app, const std::string& path) {
  // CWinApp owns this string and releases it with free, so the old one is freed here and the new
  // one comes from malloc. The extra byte carries the terminator.
  std::free(const_cast<char*>(app.m_pszProfileName));
  auto* copy = static_cast<char*>(std::malloc(path.size() + 1));
  std::memcpy(copy, path.c_str(), path.size() + 1);
  app.m_pszProfileName = copy;
}

class BarStateTest : public MfcTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(runner.Start());
    SetProfile(app, folder.win("Docking.ini"));
    frame = MakeFrame();
  }
  void TearDown() override {
    if (frame) frame->DestroyWindow();
  }
  // A frame with the side bar docked left and the output bar at the bottom.
  CFrameWnd* MakeFrame() {
    auto* f = new CFrameWnd;
    EXPECT_TRUE(f->Create(nullptr, "Exemplar", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    f->EnableDocking(CBRS_ALIGN_ANY);
    side.DestroyWindow();
    output.DestroyWindow();
    side.size = output.size = CSize(100, 100);
    EXPECT_TRUE(side.Create(f, WS_VISIBLE | CBRS_LEFT, kSide));
    EXPECT_TRUE(output.Create(f, WS_VISIBLE | CBRS_BOTTOM, kOutput));
    side.EnableDocking(CBRS_ALIGN_ANY);
    output.EnableDocking(CBRS_ALIGN_BOTTOM);
    f->DockControlBar(&side);
    f->DockControlBar(&output);
    return f;
  }
  std::string State() {
    auto where = [](CControlBar& bar) {
      return Fmt("%s@%d %dx%d", bar.IsVisible() ? "shown" : "hidden",
                 bar.m_pDockBar ? bar.m_pDockBar->GetDlgCtrlID() : 0, static_cast<CSizedBar&>(bar).size.cx,
                 static_cast<CSizedBar&>(bar).size.cy);
    };
    return where(side) + " | " + where(output);
  }
  TempFolder folder;
  CWinApp app{"Test"};
  AppRunner runner{app};
  CFrameWnd* frame = nullptr;
  CSizedBar side, output;
};

TEST_F(BarStateTest, ASaveWritesEveryBarAndALoadPutsThemBack) {
  frame->DockControlBar(&side, AFX_IDW_DOCKBAR_RIGHT);
  side.size = CSize(150, 90);
  frame->ShowControlBar(&output, FALSE, FALSE);
  const std::string saved =
      "[Bars-Bar0]\r\nBarID=32804\r\nVisible=0\r\nDocking=59422\r\nCX=100\r\nCY=100\r\n\r\n"
      "[Bars-Bar1]\r\nBarID=32879\r\nVisible=1\r\nDocking=59421\r\nCX=150\r\nCY=90\r\n\r\n"
      "[Bars-Summary]\r\nBars=2\r\n";
  {
    // The bytes of one file are enough: the profile is written once, not
    // again at every value.
    ScopedWriteBudget one_file(static_cast<long long>(saved.size()));
    frame->SaveBarState("Bars");
  }
  EXPECT_EQ(saved, folder.read("Docking.ini"));

  frame->DestroyWindow();
  frame = MakeFrame();
  EXPECT_EQ("shown@59420 100x100 | shown@59422 100x100", State());
  frame->LoadBarState("Bars");
  EXPECT_EQ("shown@59421 150x90 | hidden@59422 100x100", State());

  // A later save with fewer bars leaves no section of the earlier one.
  output.DestroyWindow();
  frame->SaveBarState("Bars");
  EXPECT_EQ("[Bars-Bar0]\r\nBarID=32879\r\nVisible=1\r\nDocking=59421\r\nCX=150\r\nCY=90\r\n\r\n"
            "[Bars-Summary]\r\nBars=1\r\n",
            folder.read("Docking.ini"));
}

// A section that can be read: the side bar at the right, 150 x 90.
#define GOOD_SIDE "[B-Bar0]\r\nBarID=32879\r\nVisible=1\r\nDocking=59421\r\nCX=150\r\nCY=90\r\n"

TEST_F(BarStateTest, ADamagedFileLoadsWhatCanBeRead) {
  struct Case {
    const char* name;
    const char* file;  // nullptr: no file
    const char* state;
  };
  // What MakeFrame leaves behind: a load that finds nothing usable must not disturb it.
  constexpr const char* kUnchanged = "shown@59420 100x100 | shown@59422 100x100";
  const Case kCases[] = {
      {"no file", nullptr, kUnchanged},
      {"empty file", "", kUnchanged},
      {"no summary", GOOD_SIDE, kUnchanged},
      {"a count far too large", GOOD_SIDE "[B-Summary]\r\nBars=2000000000\r\n", "shown@59421 150x90 | shown@59422 100x100"},
      {"a negative count", GOOD_SIDE "[B-Summary]\r\nBars=-4\r\n", kUnchanged},
      {"an unknown bar and a missing section",
       GOOD_SIDE "[B-Summary]\r\nBars=3\r\n[B-Bar1]\r\nBarID=4711\r\nVisible=0\r\n",
       "shown@59421 150x90 | shown@59422 100x100"},
      {"a side the bar may not dock at",
       GOOD_SIDE "[B-Summary]\r\nBars=2\r\n[B-Bar1]\r\nBarID=32804\r\nDocking=59420\r\nVisible=0\r\n",
       "shown@59421 150x90 | hidden@59422 100x100"},
      {"sizes that no bar has",
       "[B-Summary]\r\nBars=1\r\n[B-Bar0]\r\nBarID=32879\r\nCX=-5\r\nCY=99999999\r\nDocking=junk\r\n", kUnchanged},
      {"a dock bar id that is a bar", "[B-Summary]\r\nBars=1\r\n[B-Bar0]\r\nBarID=32879\r\nDocking=32804\r\n",
       kUnchanged},
      {"bytes that are no profile", "\x01\xff[\r\n]=\n[B-Summary\r\nBars\r\n=\r\n", kUnchanged},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // A new frame for each case, so that a bar moved by the previous file cannot influence the
    // result.
    frame->DestroyWindow();
    frame = MakeFrame();
    ::DeleteFileA(folder.win("Docking.ini").c_str());
    // The file was deleted above, so a null pointer tests a missing file, while "" creates an
    // empty one.
    if (c.file) folder.write("Docking.ini", c.file);
    frame->LoadBarState("B");
    // Values are judged one by one. In the case with a forbidden side, the output bar stays at the
    // bottom, 59422, yet Visible=0 still hides it.
    EXPECT_EQ(c.state, State());
  }
}

// --- the kit frame ------------------------------------------------------------------------

class CKitStateApp : public CWinApp, public CBCGWorkspace {
 public:
  CKitStateApp() : CWinApp("Kit") {}
};

TEST(KitBarsState, TheKitFrameKeepsItsBarsInTheProfileAndTheSizingBarsInTheStore) {
  ManualClock clock;
  UserSession session;
  TempFolder folder;
  CKitStateApp app;
  AppRunner runner(app);
  ASSERT_TRUE(runner.Start());
  SetProfile(app, folder.win("Docking.ini"));
  app.SetRegistryBase("Settings");

  auto* frame = new CBCGMDIFrameWnd;
  ASSERT_TRUE(frame->Create(nullptr, "Exemplar", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
  frame->EnableDocking(CBRS_ALIGN_ANY);
  CBCGSizingControlBar explorer;
  ASSERT_TRUE(explorer.Create("Explorer", frame, CSize(200, 200), TRUE, kSide, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
  explorer.EnableDocking(CBRS_ALIGN_ANY);
  frame->DockControlBar(&explorer);
  CControlBarInfo info;
  info.m_sizeBar = CSize(170, 200);
  explorer.SetBarInfo(&info);

  ASSERT_TRUE(frame->SaveBarsState("Tests\\KitFrame\\"));
  EXPECT_EQ("[Settings-Bar0]\r\nBarID=32879\r\nVisible=1\r\nDocking=59420\r\nCX=170\r\nCY=200\r\n\r\n"
            "[Settings-Summary]\r\nBars=1\r\n",
            folder.read("Docking.ini"));

  info.m_sizeBar = CSize(60, 200);
  explorer.SetBarInfo(&info);
  frame->DockControlBar(&explorer, AFX_IDW_DOCKBAR_TOP);
  ::DeleteFileA(folder.win("Docking.ini").c_str());  // the store alone brings it back
  ASSERT_TRUE(frame->LoadBarsState("Tests\\KitFrame\\"));
  EXPECT_EQ(CSize(170, 200), explorer.GetVertSize());
  EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_LEFT), explorer.GetBarStyle() & CBRS_ALIGN_ANY);
  explorer.DestroyWindow();
  frame->DestroyWindow();
  BCGCBCleanUp();
}

}  // namespace
}  // namespace tw::testing
