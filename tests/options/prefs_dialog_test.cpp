// The options dialog's container: pages made when first shown, the tree and
// the caption bar following the page on show, the page keys (Ctrl+Tab,
// Ctrl+Shift+Tab, Esc, Enter), and OK validating every page that was made.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include <afxwin.h>

#include "../platform/dialog_fixture.h"
#include "core/Messages.h"
#include "options/SAPrefsDlg.h"
#include "platform/testing/base.h"
#include "platform/testing/commctrl.h"
#include "platform/testing/dialog.h"
#include "platform/testing/mfc.h"
#include "platform/testing/msgbox.h"
#include "platform/testing/user.h"
#include "res/resource.h"

namespace tw::testing {
namespace {

class CTestApp : public CWinApp {
 public:
  BOOL InitInstance() override { return TRUE; }
};

// Page 0: one number edit (1001) between 1 and 9; page 1: an edit that takes
// Enter (1002); page 2: a plain edit (1003) and a second one (1004).
const char kPages[] =
    "100 DIALOGEX 0, 0, 200, 100\nSTYLE WS_CHILD | DS_CONTROL\nFONT 8, \"MS Sans Serif\"\nBEGIN\n"
    "    EDITTEXT 1001, 5, 5, 50, 12\nEND\n"
    "101 DIALOGEX 0, 0, 200, 100\nSTYLE WS_CHILD | DS_CONTROL\nFONT 8, \"MS Sans Serif\"\nBEGIN\n"
    "    EDITTEXT 1002, 5, 5, 150, 50, ES_WANTRETURN\nEND\n"
    "102 DIALOGEX 0, 0, 200, 100\nSTYLE WS_CHILD | DS_CONTROL\nFONT 8, \"MS Sans Serif\"\nBEGIN\n"
    "    EDITTEXT 1003, 5, 5, 150, 12\n    EDITTEXT 1004, 5, 20, 150, 12\nEND\n";

const CompiledDialogs& Pages() {
  static CompiledDialogs pages(kPages);
  return pages;
}

// A page whose window comes from one of the templates above, counting its
// ends; page 0 exchanges its number.
class CTestPage : public CSAPrefsSubDlg {
 public:
  explicit CTestPage(int nTemplate) : CSAPrefsSubDlg(static_cast<UINT>(300 + nTemplate)), m_nTemplate(nTemplate) {}
  BOOL Create(UINT, CWnd* pParent) override {
    return CreateIndirect(Pages().get(static_cast<size_t>(m_nTemplate)), pParent);
  }
  BOOL PreTranslateMessage(MSG* pMsg) override { return OptionPagePreTranslateMessage(this, pMsg); }
  void OnOK() override {
    ++nOK;
    CSAPrefsSubDlg::OnOK();
  }
  void OnCancel() override {
    ++nCancel;
    CSAPrefsSubDlg::OnCancel();
  }
  int nValue = 5;
  int nOK = 0;
  int nCancel = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    if (m_nTemplate != 0) return;
    DDX_Text(pDX, 1001, nValue);
    DDV_MinMaxInt(pDX, nValue, 1, 9);
  }
  int m_nTemplate;
};

class PrefsDialogTest : public ::testing::Test {
 protected:
  PrefsDialogTest() {
    // Four pages: A, B under A, C under B, D at the root.
    pages.emplace_back(0);
    pages.emplace_back(1);
    pages.emplace_back(2);
    pages.emplace_back(2);
    EXPECT_TRUE(dlg.AddPage(pages[0], "A"));
    EXPECT_TRUE(dlg.AddPage(pages[1], "B", &pages[0]));
    EXPECT_TRUE(dlg.AddPage(pages[2], "C", &pages[1]));
    EXPECT_TRUE(dlg.AddPage(pages[3], "D"));
    dlg.SetTitle("Test Options");
    EXPECT_TRUE(runner.Start());
  }
  // The shown page (the only visible page window), or -1.
  int ShownPage() const {
    int shown = -1;
    for (size_t i = 0; i < pages.size(); ++i)
      if (pages[i].m_hWnd && pages[i].IsWindowVisible()) {
        EXPECT_EQ(-1, shown) << "two pages visible";
        shown = static_cast<int>(i);
      }
    return shown;
  }
  static std::string TreeSelection(DialogDriver& d) {
    HWND hTree = d.Item(IDC_PREFS_TREE);
    auto hItem = reinterpret_cast<HTREEITEM>(SendMessageA(hTree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    return tw::testing::TreeItemText(hTree, hItem);
  }
  // Where the user is: the shown page, the caption bar and the tree's
  // selection, as "1 B B".
  std::string Where(DialogDriver& d) const {
    return std::to_string(ShownPage()) + " " + d.Text(IDC_PREFS_CAPTION) + " " + TreeSelection(d);
  }

  ManualClock clock;
  UserSession session;
  MessageBoxes boxes;
  Dialogs dialogs;
  CTestApp app;
  AppRunner runner{app};
  std::deque<CTestPage> pages;
  CSAPrefsDlg dlg;
};

TEST_F(PrefsDialogTest, OpensOnTheFirstPageAndMakesOthersOnlyWhenShown) {
  dialogs.Expect(IDD_PREFS, [&](DialogDriver& d) {
    EXPECT_EQ("Test Options", d.Caption());
    EXPECT_EQ("0 A A", Where(d));
    EXPECT_EQ(nullptr, pages[1].m_hWnd);
    EXPECT_FALSE(dlg.AddPage(pages[3], "late")) << "no page is added once the window exists";
    // The page sits in the placeholder's place, two pixels inside it.
    CRect frame, page;
    ::GetWindowRect(d.Item(IDC_PREFS_FRAME), &frame);
    pages[0].GetWindowRect(&page);
    EXPECT_EQ(CRect(frame.left + 2, frame.top + 2, frame.right - 2, frame.bottom - 2), page);
    // A click on D's item shows D after the notification returned.
    HWND hTree = d.Item(IDC_PREFS_TREE);
    auto hRoot = reinterpret_cast<HTREEITEM>(SendMessageA(hTree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    auto hD = reinterpret_cast<HTREEITEM>(SendMessageA(hTree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(hRoot)));
    SendMessageA(hTree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(hD));
    EXPECT_EQ(0, ShownPage()) << "the switch is posted";
    PumpMessages();
    EXPECT_EQ("3 D D", Where(d));
    EXPECT_EQ(nullptr, pages[1].m_hWnd) << "pages passed over are not made";
    EXPECT_TRUE(::IsChild(pages[3].m_hWnd, ::GetFocus())) << "the shown page has the keyboard";
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
}

TEST_F(PrefsDialogTest, CtrlTabWalksThePagesInTheOrderAddedAndWraps) {
  dialogs.Expect(IDD_PREFS, [&](DialogDriver& d) {
    std::vector<std::string> forward;
    for (int i = 0; i < 4; ++i) {
      PressKey(VK_TAB, kCtrl);
      forward.push_back(Where(d));
    }
    EXPECT_EQ((std::vector<std::string>{"1 B B", "2 C C", "3 D D", "0 A A"}), forward)
        << "children in the order added, expanded to show them; the last wraps to the first";
    PressKey(VK_TAB, kCtrl | kShift);
    EXPECT_EQ("3 D D", Where(d)) << "back from the first is the last";
    PressKey(VK_TAB, kCtrl | kShift);
    EXPECT_EQ("2 C C", Where(d));
    d.Press(IDCANCEL);
  });
  dlg.DoModal();
}

TEST_F(PrefsDialogTest, TheTreeGivesTheKeyboardBackToThePageAndEscInItDoesNothing) {
  dialogs.Expect(IDD_PREFS, [&](DialogDriver& d) {
    ::SetFocus(d.Item(IDC_PREFS_TREE));
    PumpMessages();
    EXPECT_TRUE(::IsChild(pages[0].m_hWnd, ::GetFocus()));
    // Esc on the container's own buttons is eaten.
    ::SetFocus(d.Item(IDOK));
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(::IsWindowVisible(d.hwnd()));
    EXPECT_EQ(0, pages[0].nCancel);
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
  EXPECT_EQ(1, pages[0].nCancel);
}

TEST_F(PrefsDialogTest, EscInAPageCancelsAndEndsEveryMadePage) {
  dialogs.Expect(IDD_PREFS, [&](DialogDriver& d) {
    PressKey(VK_TAB, kCtrl);
    ::SetFocus(::GetDlgItem(pages[1].m_hWnd, 1002));
    PressKey(VK_ESCAPE);
    PumpMessages();
    EXPECT_FALSE(::IsWindowVisible(d.hwnd())) << "Esc in a page closes the dialog";
  });
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
  EXPECT_EQ((std::vector<int>{1, 1, 0, 0}),
            (std::vector<int>{pages[0].nCancel, pages[1].nCancel, pages[2].nCancel, pages[3].nCancel}));
}

TEST_F(PrefsDialogTest, EnterStaysInAnEditThatTakesItTabWalksThePageAndOtherEntersPressOK) {
  dialogs.Expect(IDD_PREFS, [&](DialogDriver& d) {
    PressKey(VK_TAB, kCtrl);
    HWND hEdit = ::GetDlgItem(pages[1].m_hWnd, 1002);
    ::SetFocus(hEdit);
    PressKey(VK_RETURN);
    EXPECT_TRUE(::IsWindowVisible(d.hwnd())) << "the edit that takes Enter keeps it";
    PressKey(VK_TAB, kCtrl);
    ::SetFocus(::GetDlgItem(pages[2].m_hWnd, 1003));
    PressKey(VK_TAB);
    EXPECT_EQ(::GetDlgItem(pages[2].m_hWnd, 1004), ::GetFocus()) << "Tab goes on inside the page";
    PressKey(VK_RETURN);
    PumpMessages();
    EXPECT_FALSE(::IsWindowVisible(d.hwnd())) << "Enter in a plain edit presses OK";
  });
  EXPECT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ((std::vector<int>{1, 1, 1, 0}),
            (std::vector<int>{pages[0].nOK, pages[1].nOK, pages[2].nOK, pages[3].nOK}))
      << "every made page is ended, the never shown one is not";
}

TEST_F(PrefsDialogTest, OKBringsThePageThatFailsItsCheckToTheFrontAndStaysOpen) {
  pages[3].nValue = 2000;  // never shown: passed through untouched
  dialogs.Expect(IDD_PREFS, [&](DialogDriver& d) {
    ::SetWindowTextA(::GetDlgItem(pages[0].m_hWnd, 1001), "0");
    PressKey(VK_TAB, kCtrl);
    PressKey(VK_TAB, kCtrl);
    EXPECT_EQ("2 C C", Where(d));
    boxes.Answer(IDOK, "Please enter an integer between 1 and 9.");
    d.Press(IDOK);
    EXPECT_TRUE(::IsWindowVisible(d.hwnd())) << "the dialog stays open";
    EXPECT_EQ("0 A A", Where(d)) << "the failing page comes to the front";
    EXPECT_EQ(0, pages[0].nOK + pages[1].nOK + pages[2].nOK);
    ::SetWindowTextA(::GetDlgItem(pages[0].m_hWnd, 1001), "7");
    d.Press(IDOK);
  });
  EXPECT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ(7, pages[0].nValue);
  EXPECT_EQ(2000, pages[3].nValue);
}

TEST(PrefsCaptionTest, TheBackgroundRunsFromTheFaceColourAtTheRightToBlackAtTheLeft) {
  ManualClock clock;
  UserSession session;
  CDC screen;
  screen.Attach(::GetDC(nullptr));
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 256, 4));
  CBitmap* pOld = dc.SelectObject(&bitmap);
  CSAPrefsCaption::RenderBackground(&dc, 256, 4, RGB(200, 100, 50));
  // Bands of 2 pixels; the band at x has d = 256 - x and channel c - d*d*c/65536.
  struct Case { int x; COLORREF expected; };
  for (const Case& c : {Case{255, RGB(200, 100, 50)}, Case{254, RGB(200, 100, 50)}, Case{128, RGB(150, 75, 38)},
                        Case{2, RGB(4, 2, 1)}, Case{1, RGB(0, 0, 0)}, Case{0, RGB(0, 0, 0)}})
    EXPECT_EQ(c.expected, dc.GetPixel(c.x, 2)) << "x " << c.x;
  dc.SelectObject(pOld);
  ::ReleaseDC(nullptr, screen.Detach());
}

}  // namespace
}  // namespace tw::testing
