// The stand-in favorites-editing tool, started for real: its mutex, its
// window in the shared block, the pages handed to it, the file it writes
// and the change it reports, and how it ends.
#include <cstring>

#include "platform/testing/program.h"
#include "platform/testing/xproc.h"
#include "user_fixture.h"

namespace tw::testing {
namespace {

constexpr UINT kAddPage = WM_USER + 301, kFavoritesChanged = WM_USER + 302;
int g_changes = 0;

LRESULT CALLBACK MainProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == kFavoritesChanged) ++g_changes;
  return DefWindowProcA(hwnd, msg, wp, lp);
}

// The file's layout, assembled here by hand.
std::string U32(std::uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}
std::string Text(const std::string& s) { return U32(static_cast<std::uint32_t>(s.size())) + s; }
std::string Common(const std::string& name, std::uint32_t flags) {
  return Text(name) + Text("") + std::string(3 * 4, '\0') + U32(0) + std::string(9 * 4, '\0') + U32(flags);
}
std::string Folder(const std::string& name, std::uint32_t flags, std::uint32_t count) {
  return Common(name, flags) + U32(0) + U32(count);
}
std::string Bookmark(const std::string& name, const std::string& url) {
  return "\x01" + Common(name, 0) + Text(url) + U32(0);
}
std::string Head() { return std::string("QKM-FORMAT\x1A", 11) + std::string("\x65\x00", 2); }

class MarkwrightTest : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    ASSERT_NE(0, Register("TarnwickMain", MainProc));
    g_changes = 0;
    main = Top("Tarnwick", RECT{0, 0, 100, 100}, WS_POPUP, "TarnwickMain");
  }
  void TearDown() override {
    if (view) UnmapViewOfFile(view);
    if (mapping) CloseHandle(mapping);
  }
  // The shared block as the program makes it at start, naming the main window.
  void MakeBlock() {
    mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 2056, "Tarnwick-Shared-Data");
    ASSERT_NE(nullptr, mapping);
    view = static_cast<BYTE*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 2056));
    ASSERT_NE(nullptr, view);
    const DWORD h = HandleToValue(main);
    std::memcpy(view + 4, &h, 4);
  }
  HWND Editor() const {
    DWORD v = 0;
    std::memcpy(&v, view, 4);
    return ValueToHandle<HWND>(v);
  }
  void HandPage(const std::string& title, const std::string& url) {
    std::memset(view + 8, 0, 2048);
    std::memcpy(view + 8, title.c_str(), title.size());
    std::memcpy(view + 1032, url.c_str(), url.size());
  }
  std::string FilePath() const { return tool.folder().win("Favorite.qkm"); }
  std::string FileBytes() const { return tool.folder().read("Favorite.qkm"); }

  ProgramUnderTest tool{TW_MARKWRIGHT_PATH};
  CrossProcessWaits waits{DefaultWait()};
  HWND main = nullptr;
  HANDLE mapping = nullptr;
  BYTE* view = nullptr;
};

TEST_F(MarkwrightTest, HandedPagesBecomeBookmarksOfTheFileAndTheChangeIsReported) {
  MakeBlock();
  const std::string start = Head() + Folder("Links", 5, 1) + Bookmark("News", "http://n/") + Folder("Favorites", 3, 0);
  tool.folder().write("Favorite.qkm", start);
  const pid_t pid = tool.Start({FilePath()});
  HWND editor = tool.WaitForWindow("Markwright");
  ASSERT_TRUE(editor) << tool.failure();
  // The tool writes its window into the block once the window exists.
  EXPECT_TRUE(ServeOtherProcesses([&] { return Editor() == editor; }, DefaultWait()));
  EXPECT_EQ(editor, Editor());
  HANDLE running = OpenMutexA(MUTEX_ALL_ACCESS, FALSE, "Tarnwick-Markwright-Mutex");
  EXPECT_NE(nullptr, running);
  CloseHandle(running);

  HandPage("Example", "http://127.0.0.1/");
  EXPECT_EQ(1, SendMessageA(editor, kAddPage, 0, 0));
  // The change report is posted across processes: it comes when it comes.
  EXPECT_TRUE(ServeOtherProcesses([] { return g_changes == 1; }, DefaultWait()));
  EXPECT_EQ(1, g_changes);
  EXPECT_EQ(Head() + Folder("Links", 5, 1) + Bookmark("News", "http://n/") + Folder("Favorites", 3, 1) +
                Bookmark("Example", "http://127.0.0.1/"),
            FileBytes());
  EXPECT_FALSE(tool.folder().exists("Favorite.qkm.tmp"));

  const std::string folder = "Work";
  COPYDATASTRUCT cds{2, static_cast<DWORD>(folder.size()), const_cast<char*>(folder.data())};
  EXPECT_EQ(TRUE, SendMessageA(editor, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)));
  EXPECT_TRUE(ServeOtherProcesses([] { return g_changes == 2; }, DefaultWait()));
  EXPECT_EQ(2, g_changes);
  EXPECT_EQ(Head() + Folder("Links", 5, 1) + Bookmark("News", "http://n/") + Folder("Favorites", 3, 2) +
                Bookmark("Example", "http://127.0.0.1/") + "\x02" + Folder("Work", 0, 0),
            FileBytes());

  PostMessageA(editor, WM_CLOSE, 0, 0);
  EXPECT_EQ(0, tool.WaitForExit(pid));
  EXPECT_EQ(nullptr, Editor());
  EXPECT_EQ(nullptr, OpenMutexA(MUTEX_ALL_ACCESS, FALSE, "Tarnwick-Markwright-Mutex"));
}

TEST_F(MarkwrightTest, AFileItCannotReadIsNeverWritten) {
  MakeBlock();
  const std::string damaged = Head() + Folder("Links", 5, 7);  // seven children that are not there
  tool.folder().write("Favorite.qkm", damaged);
  const pid_t pid = tool.Start({FilePath()});
  HWND editor = tool.WaitForWindow("Markwright");
  ASSERT_TRUE(editor) << tool.failure();
  HandPage("Example", "http://127.0.0.1/");
  EXPECT_EQ(0, SendMessageA(editor, kAddPage, 0, 0));
  EXPECT_EQ(damaged, FileBytes());
  PostMessageA(editor, WM_CLOSE, 0, 0);
  EXPECT_EQ(0, tool.WaitForExit(pid));
  EXPECT_NE(std::string::npos, tool.Errors(pid).find("no favorites file it can read"));
}

TEST_F(MarkwrightTest, AMissingFileStartsEmptyAndASecondToolEnds) {
  MakeBlock();
  const pid_t first = tool.Start({FilePath()});
  HWND editor = tool.WaitForWindow("Markwright");
  ASSERT_TRUE(editor) << tool.failure();
  const pid_t second = tool.Start({FilePath()});
  EXPECT_EQ(4, tool.WaitForExit(second));
  HandPage("A", "http://a/");
  EXPECT_EQ(1, SendMessageA(editor, kAddPage, 0, 0));
  EXPECT_EQ(Head() + Folder("Links", 5, 0) + Folder("Favorites", 3, 1) + Bookmark("A", "http://a/"), FileBytes());
  PostMessageA(editor, WM_CLOSE, 0, 0);
  EXPECT_EQ(0, tool.WaitForExit(first));
}

TEST_F(MarkwrightTest, WithoutTheProgramsBlockItEnds) {
  const pid_t pid = tool.Start({FilePath()});
  EXPECT_EQ(5, tool.WaitForExit(pid));
  const pid_t bare = tool.Start();
  EXPECT_EQ(2, tool.WaitForExit(bare));
}

}  // namespace
}  // namespace tw::testing
