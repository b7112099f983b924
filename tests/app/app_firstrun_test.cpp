// The first start of a user folder: the welcome dialog shows the preselected
// choices, ends only with OK, and its answers decide the default files, the
// toolbar images, the gesture switch and the imports.
#include "app_fixture.h"

#include <algorithm>
#include <vector>

#include "app/WelcomeDlg.h"
#include "platform/testing/gdi.h"
#include "platform/testing/locale.h"
#include "platform/testing/paint.h"

namespace tw::testing {
namespace {

class AppFirstRun : public AppTest {
 protected:
  AppFirstRun() {
    // Each default file contains its own name, so a copy reveals its source: a Gesture.ini that
    // reads "GesOpera.$ni" was made from that preset.
    for (const char* name : {"Search.$ni", "GesBAL.$ni", "GesOpera.$ni"}) program.write(std::string("default\\") + name, name);
  }
};

// The dialog's four controls as "1048 1049 1183 preset".
std::string WelcomeState(const DialogDriver& d) {
  return std::to_string(d.Checked(IDC_IMPORT_IE_FAVORITES)) + " " +
         std::to_string(d.Checked(IDC_IMPORT_NETSCAPE_BOOKMARKS)) + " " + std::to_string(d.Checked(IDC_LARGE_TOOLBAR)) +
         " " + std::to_string(d.Selection(IDC_GESTURE_PRESET));
}

// Every row is a complete first run with its own application object, from the dialog's answers to
// the exit. The rows share one program folder, so whatever a run leaves behind has to be removed
// before the next.
TEST_F(AppFirstRun, TheWelcomeAnswersGoToTheFilesTheSettingsAndTheImports) {
  ExpectFrame();
  struct Case {
    const char* name;
    bool ie, netscape, large;
    int preset;
    const char* gesture_file;  // content of Gesture.ini, "" when none
    int gestures;
    std::vector<UINT> imports;
  };
  const Case cases[] = {
      {"as preselected", false, false, true, FIRSTRUN_GESTURES_OPERA, "GesOpera.$ni", 1, {}},
      {"both imports, original gestures, small images", true, true, false, FIRSTRUN_GESTURES_ORIGINAL, "GesBAL.$ni", 1,
       {ID_FILE_IMPORT_IE_FAVORITES, ID_FILE_IMPORT_NETSCAPE_BOOKMARKS}},
      {"the bookmark file only, no gestures", false, true, true, FIRSTRUN_GESTURES_NONE, "", 0,
       {ID_FILE_IMPORT_NETSCAPE_BOOKMARKS}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An existing settings file would suppress the welcome dialog, and a Gesture.ini left by an
    // earlier row would spoil the row that expects none.
    DeleteFileA(program.win("Tarnwick.ini").c_str());
    DeleteFileA(program.win("Gesture.ini").c_str());
    // The last round's exit wrote its engine list: each first run copies
    // the default one anew.
    DeleteFileA(program.win("Search.ini").c_str());
    std::string shown, items;
    dialogs.Expect(IDD_WELCOME, [&](DialogDriver& d) {
      // The state is recorded before the handler changes any control, so it holds the program's
      // preselection and not the row's answers.
      shown = WelcomeState(d);
      for (const std::string& item : d.Items(IDC_GESTURE_PRESET)) items += item + "|";
      // All four controls are set explicitly, on or off, so a row's result does not rest on what
      // was preselected.
      d.Check(IDC_IMPORT_IE_FAVORITES, c.ie);
      d.Check(IDC_IMPORT_NETSCAPE_BOOKMARKS, c.netscape);
      d.Check(IDC_LARGE_TOOLBAR, c.large);
      d.Select(IDC_GESTURE_PRESET, c.preset);
      d.Press(IDOK);
    });
    CTestQuillmarApp rowApp;
    AppRunner runner(rowApp);
    ASSERT_TRUE(runner.Start());
    // Both imports are off, large images are on, and the selection is index 2, counted from zero:
    // "Like Opera" in the list below.
    EXPECT_EQ("0 0 1 2", shown);
    EXPECT_EQ("Nothing|Original|Like Opera|", items);
    CMainFrame* pFrame = rowApp.GetMainFrame();
    EXPECT_EQ(c.large ? 1 : 0, pFrame->GetSettings().LargeToolBar);
    EXPECT_EQ(c.gestures, pFrame->GetSettings().EnableMouseGesture);
    // The chosen imports wait in the frame's queue as posted commands. They are taken out here
    // before anything dispatches them, and the comparison also fixes their order, favorites before
    // bookmarks.
    EXPECT_EQ(c.imports, TakePostedCommands(pFrame->m_hWnd));
    EXPECT_EQ(c.gesture_file, program.exists("Gesture.ini") ? program.read("Gesture.ini") : "");
    EXPECT_EQ("Search.$ni", program.read("Search.ini"));
    EXPECT_EQ(std::optional<int>(0), runner.Close());
  }
}

TEST_F(AppFirstRun, OnlyOkEndsTheWelcomeDialog) {
  ExpectFrame();
  bool stillOpen = false;
  DWORD style = 0;
  dialogs.Expect("Welcome to Tarnwick!", [&](DialogDriver& d) {
    style = static_cast<DWORD>(GetWindowLongPtrA(d.hwnd(), GWL_STYLE));
    // The tick is set before the ignored Esc and Cancel, so the import command found after the
    // start shows that the choice survived both.
    d.Check(IDC_IMPORT_IE_FAVORITES);
    d.Key(VK_ESCAPE);
    d.Press(IDCANCEL);
    // This has to be read before OK is pressed, since the window is gone once the dialog ends.
    stillOpen = IsWindowVisible(d.hwnd()) != FALSE;
    d.Press(IDOK);
  });
  AppRunner runner(app);
  ASSERT_TRUE(runner.Start());
  EXPECT_TRUE(stillOpen) << "Esc and Cancel are ignored";
  EXPECT_EQ(0u, style & WS_SYSMENU) << "no close box";
  EXPECT_EQ(std::vector<UINT>{ID_FILE_IMPORT_IE_FAVORITES}, TakePostedCommands(Frame()->m_hWnd));
  EXPECT_TRUE(program.exists("Search.ini"));
}

TEST_F(AppFirstRun, TheAreaRightOfThePictureIsWhiteAndLabelsSitOnWhite) {
  ExpectFrame();
  RECT mark = {};
  std::string row;
  HBRUSH hStaticBrush = nullptr, hEditBrush = nullptr;
  COLORREF staticBack = 0;
  dialogs.Expect(IDD_WELCOME, [&](DialogDriver& d) {
    GetWindowRect(d.Item(IDC_WELCOME_WHITE_AREA), &mark);
    // The count of 2 maps both corners of the rectangle from screen to client coordinates in one
    // call.
    MapWindowPoints(nullptr, d.hwnd(), reinterpret_cast<POINT*>(&mark), 2);
    // The row just above the hidden control's bottom, at its left edge and
    // at the client's right edge, and the row just below it (the picture
    // sits left of the control).
    RECT client;
    GetClientRect(d.hwnd(), &client);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // A rectangle's bottom is exclusive, so bottom - 1 is the last row inside the control and
    // bottom the first below it. With two x positions each, the expected text is "ww " for the
    // white row and "ff " for the dialog face; a '?' marks some other colour.
    for (int y : {static_cast<int>(mark.bottom) - 1, static_cast<int>(mark.bottom)}) {
      for (int x : {static_cast<int>(mark.left), static_cast<int>(client.right) - 1}) {
        const COLORREF c = WindowPixel(d.hwnd(), x, y);
        row += c == RGB(255, 255, 255) ? 'w' : c == face ? 'f' : '?';
      }
      row += ' ';
    }
    HDC hdc = GetDC(d.hwnd());
    // Sends the dialog the colour request a control would send. The answer comes in two parts: the
    // returned brush, and the background colour set on the device context.
    auto colours = [&](UINT message, int id) {
      return reinterpret_cast<HBRUSH>(
          SendMessageA(d.hwnd(), message, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(d.Item(id))));
    };
    hStaticBrush = colours(WM_CTLCOLORSTATIC, IDC_LARGE_TOOLBAR);
    // Read before the next request, which uses the same device context and could change its
    // background colour.
    staticBack = GetBkColor(hdc);
    hEditBrush = colours(WM_CTLCOLOREDIT, IDC_GESTURE_PRESET);
    ReleaseDC(d.hwnd(), hdc);
    d.Press(IDOK);
  });
  AppRunner runner(app);
  ASSERT_TRUE(runner.Start());
  EXPECT_EQ("ww ff ", row);
  EXPECT_EQ(GetStockObject(WHITE_BRUSH), hStaticBrush);
  EXPECT_EQ(RGB(255, 255, 255), staticBack);
  EXPECT_NE(GetStockObject(WHITE_BRUSH), hEditBrush) << "other controls keep the default colours";
}

TEST_F(AppFirstRun, ThePictureAtTheLeftIsTheWelcomeBitmap) {
  ExpectFrame();
  // The test loads its own copy as the reference for the pixels and deletes it at the end.
  HBITMAP hBitmap = LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(IDB_WELCOME));
  ASSERT_NE(nullptr, hBitmap) << "bitmap 247 is among the program's resources";
  EXPECT_EQ(247, IDB_WELCOME);
  bool bHasImage = false;
  std::vector<COLORREF> shown, expected;
  dialogs.Expect(IDD_WELCOME, [&](DialogDriver& d) {
    HWND hPicture = d.Item(IDC_WELCOME_PICTURE);
    bHasImage = SendMessageA(hPicture, STM_GETIMAGE, IMAGE_BITMAP, 0) != 0;
    RECT rect;
    GetWindowRect(hPicture, &rect);
    MapWindowPoints(nullptr, d.hwnd(), reinterpret_cast<POINT*>(&rect), 2);
    // Down the picture's left part: the sky, then the globe.
    for (int y = 2; y < 100; y += 7) {
      shown.push_back(WindowPixel(d.hwnd(), rect.left + 40, rect.top + y));
      expected.push_back(BitmapPixel(hBitmap, 40, y));
    }
    d.Press(IDOK);
  });
  AppRunner runner(app);
  ASSERT_TRUE(runner.Start());
  EXPECT_TRUE(bHasImage);
  EXPECT_EQ(expected, shown);
  // If all the samples had one colour, a plain area could match them by chance. The count of the
  // first colour must therefore differ from the number of samples.
  EXPECT_NE(std::count(expected.begin(), expected.end(), expected[0]), static_cast<long>(expected.size()))
      << "not one plain colour";
  DeleteObject(hBitmap);
}

TEST_F(AppFirstRun, AJapaneseStartAsksInJapanese) {
  ExpectFrame();
  // Code page 932 is Shift-JIS, the encoding of the expected captions below. The thread starts
  // with the US English locale, so the Japanese texts have to come from the marker file.
  ScopedCodePage codePage(932);
  ScopedThreadLocale locale(0x409);
  program.write("Japanese.ini", "");
  // Undoes the fixture's registration so that the default-browser question follows the welcome
  // dialog and both can be checked.
  SetDefaultBrowser(false);
  dialogs.Expect(IDD_WELCOME, [](DialogDriver& d) { d.Press(IDOK); });
  std::string question;
  dialogs.Expect(IDD_DEFAULT_BROWSER, [&](DialogDriver& d) {
    question = d.Text(IDC_NO_MORE_QUERY);
    d.Press(IDCANCEL);
  });
  AppRunner runner(app);
  ASSERT_TRUE(runner.Start());
  // The list also fixes the order, welcome first and question second. The last literal is split
  // before "E" because E is a hex digit and would otherwise be read as part of the escape \x83.
  const std::vector<std::string> expected = {"248 Tarnwick \x82\xD6\x82\xE6\x82\xA4\x82\xB1\x82\xBB!",
                                             "228 \x8A\xF9\x92\xE8\x82\xCC\x83u\x83\x89\x83" "E\x83U"};
  EXPECT_EQ(expected, dialogs.shown());
  EXPECT_NE(std::string::npos, question.find("(&D)"));
}

TEST_F(AppFirstRun, AUserFolderWithSettingsGetsNoSetup) {
  ExpectFrame();
  // LargeToolBar=0 is the opposite of the welcome dialog's preselection, so finding 0 afterwards
  // shows that the file's value was kept.
  program.write("Tarnwick.ini", "[Generic]\r\nLargeToolBar=0\r\nEnableMouseGesture=1\r\n");
  AppRunner runner(app);
  ASSERT_TRUE(runner.Start());
  EXPECT_TRUE(dialogs.shown().empty());
  // Checked while the program still runs, because an exit writes an engine list of its own.
  EXPECT_FALSE(program.exists("Search.ini"));
  EXPECT_EQ(0, Frame()->GetSettings().LargeToolBar);
  EXPECT_EQ(1, Frame()->GetSettings().EnableMouseGesture);
  EXPECT_TRUE(TakePostedCommands(Frame()->m_hWnd).empty());
}

}  // namespace
}  // namespace tw::testing
