// The frame's background saving in the real program on its manual clock
// (TWPLATFORM_MANUAL_CLOCK=1; a tick of the saving timer every 2 seconds):
// "LastWnd.ini" is first checked and written at the eleventh tick, a
// favorites change is saved at the sixth tick after it and says so in the
// status bar's message pane, and nothing is saved while the favorites
// editing tool runs, not even once it has gone.
#include "e2e_fixture.h"

#include <filesystem>

namespace tw::testing {
namespace {

constexpr std::uint32_t kTick = 2000;
constexpr long long kStatusBarId = 59393;  // AFX_IDW_STATUS_BAR
// The message pane's texts for a save: "Auto save executing..." then "Auto
// save finished", one after the other.
constexpr const char* kSaveTexts = "\"Auto save executing...\" \"Auto save finished\"";

class BackgroundSaveTest : public TarnwickTest {
 protected:
  void StartWith(const std::string& settings, const std::vector<std::string>& args = {}) {
    program.SetEnv("TWPLATFORM_MANUAL_CLOCK", "1");
    program.Write("Tarnwick.ini",
                  "[Generic]\r\nInitialize=0\r\nQueryDefaultBrowser=0\r\nAlertQuit=0\r\nFavoriteAutoSave=1\r\n"
                  "SetCopyedFolder=0\r\nJavaScriptEnabled=1\r\nJavaEnabled=0\r\nRunActiveXEnabled=1\r\n"
                  "DownloadActiveXEnabled=0\r\nSoundEnabled=1\r\nPictureEnabled=1\r\nVideoEnabled=0\r\n" +
                      settings);
    main = StartMain(args);
    ASSERT_TRUE(main) << program.Report();
  }
  ControlClient Control() const { return program.Control(first); }
  // Advances the clock by whole ticks; answered once every timer due by
  // then has run and what it started has settled.
  void Ticks(int n) {
    const ControlAnswer a = Control().Advance(static_cast<std::uint32_t>(n) * kTick);
    ASSERT_TRUE(a) << a.text;
    ASSERT_TRUE(Control().Idle(15000));
  }
  std::string StatusBar() const {
    for (const WindowLine& w : Control().Tree())
      if (w.parent == main && w.id == kStatusBarId) return Control().Describe(w.hwnd).text;
    return "";
  }
  // The message pane's texts since the start, oldest first, quoted.
  std::string MessageTexts() const { return DescribedValue(StatusBar(), "pane-texts 0").value_or(""); }
  static int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
  }
  static bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
  }
  bool WaitForLoaded() const {
    return Control().WaitForView(
        [](const WindowLine& w) { return w.cls == "Shell Embedding"; },
        [](const ProgramView& v) {
          if (v.described.empty()) return false;
          for (HWND page : v.described) {
            const std::string* d = v.Description(page);
            if (!d || DescribedValue(*d, "ready") != "4") return false;
          }
          return true;
        },
        15000);
  }
  std::string Favorites() const { return ReadFileText(UserFile("Favorite.qkm")); }
  void Exit() {
    ASSERT_TRUE(Control().Post(main, WM_CLOSE, 0, 0));
    EXPECT_EQ(0, program.WaitForExit(first));
  }

  HWND main = nullptr;
};

TEST_F(BackgroundSaveTest, TheSessionFileComesAtTheEleventhTickAndAFavoritesChangeAtTheSixthAfterIt) {
  const std::string page = Page("A");
  StartWith("", {page});
  ASSERT_TRUE(WaitForLoaded());
  const std::string lastWnd = UserFile("LastWnd.ini");
  ASSERT_FALSE(std::filesystem::exists(lastWnd));
  // Ten ticks (20 seconds): the session is only counted.
  Ticks(10);
  EXPECT_FALSE(std::filesystem::exists(lastWnd));
  Ticks(1);
  EXPECT_EQ("[LastWindow]\r\nCount=1\r\nItem0_URL=\"" + page + "\"\r\nItem0_Security=53\r\nItem0_AutoRefresh=0\r\n\r\n",
            ReadFileText(lastWnd));

  // Ctrl+D puts the page straight into the favorites; five ticks on it is
  // not saved yet, the sixth saves it.
  ASSERT_FALSE(std::filesystem::exists(UserFile("Favorite.qkm")));
  ASSERT_TRUE(Control().Keys("Ctrl+D"));
  ASSERT_TRUE(Control().Idle(15000));
  Ticks(5);
  EXPECT_FALSE(std::filesystem::exists(UserFile("Favorite.qkm")));
  EXPECT_EQ(std::string::npos, MessageTexts().find("Auto save")) << MessageTexts();
  Ticks(1);
  EXPECT_NE(std::string::npos, Favorites().find(page));
  EXPECT_TRUE(EndsWith(MessageTexts(), kSaveTexts)) << MessageTexts();
  // Saved once: the countdown is idle, later ticks save nothing.
  Ticks(12);
  EXPECT_EQ(1, Count(MessageTexts(), "Auto save executing...")) << MessageTexts();
  Exit();
}

TEST_F(BackgroundSaveTest, AChangeWhileTheEditingToolRunsIsNeverSavedByTheTimer) {
  program.Place(TW_MARKWRIGHT_PATH, "Markwright.exe");
  StartWith("ShutdownPennwold=0\r\n");
  // Ctrl+B saves the file and starts the tool on it.
  ASSERT_TRUE(Control().Keys("Ctrl+B"));
  HWND editor = nullptr;
  for (int i = 0; i < 200 && !editor; ++i) {
    editor = FindWindowA("Markwright", nullptr);
    if (!editor) Control().Idle(100);
  }
  ASSERT_TRUE(editor) << program.Report();
  struct CloseTool {
    HWND hwnd;
    ~CloseTool() {
      if (hwnd) PostMessageA(hwnd, WM_CLOSE, 0, 0);
    }
  } closeTool{editor};
  // A bookmark added in the tool: the program reads the file again, a
  // change the countdown starts on.
  const std::string added = "E\n" + Page("E");
  COPYDATASTRUCT cds{1, static_cast<DWORD>(added.size()), const_cast<char*>(added.data())};
  ASSERT_EQ(TRUE, SendMessageA(editor, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)));
  ASSERT_TRUE(Control().Idle(15000));
  const std::string written = Favorites();
  ASSERT_NE(std::string::npos, written.find(Page("E")));

  // Well past the sixth tick: the file is the tool's and stays as it wrote it.
  Ticks(8);
  EXPECT_EQ(std::string::npos, MessageTexts().find("Auto save")) << MessageTexts();
  EXPECT_EQ(written, Favorites());

  // The tool gone, the countdown has gone idle: still no save.
  PostMessageA(editor, WM_CLOSE, 0, 0);
  closeTool.hwnd = nullptr;
  for (int i = 0; i < 200 && IsWindow(editor); ++i) Control().Idle(100);
  ASSERT_FALSE(IsWindow(editor));
  Ticks(8);
  EXPECT_EQ(std::string::npos, MessageTexts().find("Auto save")) << MessageTexts();
  EXPECT_EQ(written, Favorites());
  Exit();
}

}  // namespace
}  // namespace tw::testing
