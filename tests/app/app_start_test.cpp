// The application's start and exit: a first instance, a hand-over, user
// folders, language markers, the shared block, automation starts.
#include "app_fixture.h"

#include <filesystem>
#include <string>
#include <vector>

#include "platform/testing/child.h"
#include "platform/testing/dde.h"
#include "platform/testing/locale.h"
#include "platform/testing/shell.h"

namespace tw::testing {
namespace {

BOOL FolderExists(const TempFolder& folder, const std::string& relative) {
  DWORD attributes = GetFileAttributesA(folder.win(relative).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The mutex is free: this process could start as the first instance.
bool MutexIsFree() {
  HANDLE hMutex = CreateMutexA(nullptr, FALSE, TARNWICK_MUTEX_NAME);
  const bool bFree = hMutex && GetLastError() != ERROR_ALREADY_EXISTS;
  if (hMutex) CloseHandle(hMutex);
  return bFree;
}

// A start that ends before the main frame: the automation switch stops it
// right after the user folder, the language, OLE and the shared block.
constexpr const char* kEndBeforeFrame = " /Automation";

TEST_F(AppTest, FirstInstanceRunsAndACompleteExitSavesTheSettingsAndTheKitState) {
  ExpectFrame();
  program.write("Tarnwick.ini", "[Generic]\r\nInitialize=1\r\n");
  AppRunner runner(app);
  ASSERT_TRUE(runner.Start());
  CMainFrame* pFrame = Frame();
  ASSERT_NE(nullptr, pFrame);
  EXPECT_EQ(pFrame->m_hWnd, InstanceWindow()) << "the property a second start looks for";
  EXPECT_TRUE(pFrame->IsWindowVisible());
  EXPECT_EQ(pFrame->m_hWnd, GetSharedData()->GetMainWindow());
  EXPECT_TRUE(dialogs.shown().empty()) << "the user folder has its settings, the browser is the default";
  EXPECT_FALSE(app.IsStartupIncomplete());
  EXPECT_FALSE(MutexIsFree());
  EXPECT_EQ(program.win("Docking.ini"), app.m_pszProfileName);

  EXPECT_EQ(std::optional<int>(0), runner.Close());
  EXPECT_TRUE(program.exists("Customiz.ini"));
  EXPECT_NE(std::string::npos, program.read("Tarnwick.ini").find("\nInitialize=0")) << "cleared at creation";
  EXPECT_EQ(nullptr, InstanceWindow());
  EXPECT_TRUE(MutexIsFree());
  EXPECT_EQ(nullptr, GetSharedData());
}

TEST_F(AppTest, AnExitWhoseFilesCannotReachTheDiskSaysSoAndKeepsTheOldFiles) {
  // The exit's saves answer before their flushes: the failure is told once,
  // at the end of the run, with the first file that kept its old content.
  ExpectFrame();
  const std::string before = "[Generic]\r\nInitialize=1\r\n";
  program.write("Tarnwick.ini", before);
  AppRunner runner(app);
  ASSERT_TRUE(runner.Start());
  // The favorites are saved on their own before the exit's run and ask
  // whether to exit without them.
  boxes.Answer(IDYES, "Favorite.qkm");
  // The lists come first in the run, the settings last.
  boxes.Answer(IDOK, "History.ini");
  {
    ScopedFlushFailure failing_disk;
    EXPECT_EQ(std::optional<int>(0), runner.Close());
  }
  EXPECT_EQ(2u, boxes.shown().size()) << boxes.Summary();
  EXPECT_FALSE(program.exists("Favorite.qkm"));
  EXPECT_FALSE(program.exists("Favorite.qkm.tmp"));
  EXPECT_EQ(before, program.read("Tarnwick.ini"));
  EXPECT_FALSE(program.exists("Customiz.ini"));
  EXPECT_FALSE(program.exists("Tarnwick.ini.tmp"));
  EXPECT_FALSE(program.exists("Customiz.ini.tmp"));
  for (const char* list : {"History.ini", "LastWnd.ini", "CloseURL.ini"}) {
    EXPECT_FALSE(program.exists(list)) << list;
    EXPECT_FALSE(program.exists(std::string(list) + ".tmp")) << list;
  }
  EXPECT_TRUE(MutexIsFree());
}

// What a running instance's window hears, one line a message.
std::string g_heard;

LRESULT CALLBACK RunningInstanceProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_QUERY_ACTIVATE_INSTANCE: g_heard += "query|"; return 0;
    case WM_COPYDATA:
      g_heard += std::string("copydata ") + static_cast<const char*>(reinterpret_cast<COPYDATASTRUCT*>(lParam)->lpData) + "|";
      return TRUE;
    case WM_RESTORE_FROM_TRAY: g_heard += "restore|"; return 0;
  }
  return DefWindowProcA(hWnd, msg, wParam, lParam);
}

TEST_F(AppTest, SecondStartHandsItsAddressesOverAndTouchesNothingOfTheFirst) {
  program.write("Customiz.ini", "the running instance's");
  HANDLE hMutex = CreateMutexA(nullptr, FALSE, TARNWICK_MUTEX_NAME);
  WNDCLASSA wc = {};
  wc.lpfnWndProc = &RunningInstanceProc;
  wc.lpszClassName = "RunningTarnwick";
  ASSERT_TRUE(RegisterClassA(&wc));
  HWND hRunning = CreateWindowExA(0, "RunningTarnwick", "Tarnwick", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                  nullptr, nullptr, nullptr);
  SetPropA(hRunning, TARNWICK_WINDOW_PROPERTY, reinterpret_cast<HANDLE>(1));
  g_heard.clear();

  AppRunner runner(app, "/u:other http://a/");
  EXPECT_FALSE(runner.Start());
  EXPECT_EQ("query|copydata %activate|copydata http://a/|", g_heard) << "the /u switch is never handed over";
  EXPECT_EQ(nullptr, app.m_pMainWnd);
  EXPECT_EQ("the running instance's", program.read("Customiz.ini"));
  EXPECT_FALSE(FolderExists(program, "user")) << "the user folder is the running instance's";
  EXPECT_FALSE(MutexIsFree()) << "the running instance keeps its mutex";
  CloseHandle(hMutex);
}

TEST_F(AppTest, UserFoldersAreMadeAndTheirFailuresEndTheStart) {
  ScopedUserName logon("bob");
  struct Case {
    const char* name;
    const char* args;
    const char* file;           // made in the program folder first, or NULL
    const char* expected_data;  // the folder of "Docking.ini", relative; NULL: the start fails at the folder
    const char* message;        // the error shown, or NULL
  };
  const Case cases[] = {
      {"a named user", "/u:alice", nullptr, "user\\alice\\", nullptr},
      {"the logon name", "/u", nullptr, "user\\bob\\", nullptr},
      {"the marker file", "", "MultiUsr.ini", "user\\bob\\", nullptr},
      {"the last name wins", "/u:a /u:b", nullptr, "user\\b\\", nullptr},
      {"/u and any other character is an address", "/uX", nullptr, "", nullptr},
      {"the user root cannot be made", "/u:alice", "user", nullptr, "Failed to create user folder."},
      {"the user folder cannot be made", "/u:alice", "user\\alice", nullptr, "Failed to create individual user folder."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    ScopedProgramFile file(folder.linux_of("tarnwick"));
    g_bMultiUser = FALSE;
    g_strUserName.Empty();
    if (c.file && std::string(c.file) == "user\\alice") {
      CreateDirectoryA(folder.win("user").c_str(), nullptr);
    }
    if (c.file) folder.write(c.file, "x");
    MessageBoxes rowBoxes;
    if (c.message) rowBoxes.Answer(IDOK, c.message);
    CTestQuillmarApp rowApp;
    AppRunner runner(rowApp, std::string(c.args) + kEndBeforeFrame);
    EXPECT_FALSE(runner.Start());
    if (c.message) {
      ASSERT_EQ(1u, rowBoxes.shown().size());
      EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), rowBoxes.shown()[0].type & MB_ICONMASK);
    } else {
      EXPECT_TRUE(rowBoxes.shown().empty());
      EXPECT_EQ(folder.win(std::string(c.expected_data) + "Docking.ini"), rowApp.m_pszProfileName);
      if (*c.expected_data) EXPECT_TRUE(FolderExists(folder, c.expected_data));
    }
  }
}

TEST_F(AppTest, AUserNameThatIsNoPlainFolderNameIsRefusedBeforeAnyFolderIsMade) {
  for (const char* name : {"..\\..\\name", "../name", "..", "a\\b", "C:name"}) {
    SCOPED_TRACE(name);
    TempFolder folder;
    // The program folder is "bin": "..\..\name" from its user root is
    // a folder beside it.
    ASSERT_TRUE(std::filesystem::create_directory(folder.linux_of("bin")));
    ScopedProgramFile file(folder.linux_of("bin/tarnwick"));
    g_bMultiUser = FALSE;
    g_strUserName.Empty();
    MessageBoxes rowBoxes;
    rowBoxes.Answer(IDOK, std::string("The user name \"") + name + "\" cannot be used.");
    CTestQuillmarApp rowApp;
    AppRunner runner(rowApp, std::string("/u:") + name + kEndBeforeFrame);
    EXPECT_FALSE(runner.Start());
    ASSERT_EQ(1u, rowBoxes.shown().size());
    EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), rowBoxes.shown()[0].type & MB_ICONMASK);
    // Nothing was made, inside the program folder or beside it.
    std::vector<std::string> made;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.linux_path()))
      made.push_back(std::filesystem::relative(entry.path(), folder.linux_path()).string());
    EXPECT_EQ(std::vector<std::string>{"bin"}, made);
    EXPECT_FALSE(g_bMultiUser);
  }
}

TEST_F(AppTest, AStartThatTheStartingInstanceNeverTakesIsToldAndEndsWithAnError) {
  // The first instance owns the mutex and never shows its window.
  ChildProcess holder([](ChildProcess& me) {
    HANDLE hMutex = CreateMutexA(nullptr, TRUE, TARNWICK_MUTEX_NAME);
    if (!hMutex) return 2;
    me.Tell("ready");
    me.Hear(9000);
    return 0;
  });
  ASSERT_EQ("ready", holder.Hear());
  boxes.Answer(IDOK, "Tarnwick is already running but did not answer in time.");
  AppRunner runner(app, "/u:other http://a/ C:\\pages\\b.url");
  EXPECT_FALSE(runner.Start());
  ASSERT_EQ(1u, boxes.shown().size());
  EXPECT_EQ(
      "Tarnwick is already running but did not answer in time.\n\nThese addresses may not have been opened:\n"
      "http://a/\nC:\\pages\\b.url",
      boxes.shown()[0].text)
      << "the user switch is no address";
  EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), boxes.shown()[0].type & MB_ICONMASK);
  EXPECT_EQ(std::optional<int>(1), runner.exit_code());
  EXPECT_EQ(nullptr, app.m_pMainWnd);
  EXPECT_FALSE(program.exists("Customiz.ini"));
  EXPECT_FALSE(FolderExists(program, "user"));
  holder.Tell("end");
  EXPECT_EQ(0, holder.Wait());
}

TEST_F(AppTest, LanguageMarkersChooseTheThreadLocaleOnNTOnly) {
  constexpr LCID kBefore = 0x407;
  struct Case {
    const char* name;
    const char* program_marker;  // in the program folder
    const char* user_marker;     // in the user folder ("/u:x")
    bool nt;
    LCID expected;
  };
  const Case cases[] = {
      {"no marker", nullptr, nullptr, true, kBefore},
      {"English beside the program", "English.ini", nullptr, true, 9},
      {"Japanese in the user folder", nullptr, "Japanese.ini", true, 0x11},
      {"both: Japanese wins", "Japanese.ini", "English.ini", true, 0x11},
      {"both on the 9x platform: neither", "Japanese.ini", "English.ini", false, kBefore},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    ScopedProgramFile file(folder.linux_of("tarnwick"));
    CreateDirectoryA(folder.win("user").c_str(), nullptr);
    CreateDirectoryA(folder.win("user\\x").c_str(), nullptr);
    if (c.program_marker) folder.write(c.program_marker, "");
    if (c.user_marker) folder.write(std::string("user\\x\\") + c.user_marker, "");
    ScopedThreadLocale locale(kBefore);
    ScopedWindowsVersion version(c.nt ? 5 : 4, c.nt ? 1 : 10, c.nt ? 2 : 1);
    CTestQuillmarApp rowApp;
    AppRunner runner(rowApp, std::string("/u:x") + kEndBeforeFrame);
    EXPECT_FALSE(runner.Start());
    EXPECT_EQ(c.expected, GetThreadLocale());
    g_bMultiUser = FALSE;
    g_strUserName.Empty();
  }
}

TEST_F(AppTest, SharedMemoryThatCannotBeHadEndsTheStartWithItsMessage) {
  // A block of the name that is too small for the layout.
  HANDLE hSmall = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 16, TARNWICK_SHARED_DATA_NAME);
  ASSERT_NE(nullptr, hSmall);
  boxes.Answer(IDOK, "Cannot create shared memory.");
  AppRunner runner(app);
  EXPECT_FALSE(runner.Start());
  EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), boxes.shown().at(0).type & MB_ICONMASK);
  EXPECT_EQ(nullptr, app.m_pMainWnd);
  EXPECT_FALSE(program.exists("Customiz.ini")) << "an incomplete start writes no kit state";
  EXPECT_TRUE(MutexIsFree());
  CloseHandle(hSmall);
}

TEST_F(AppTest, EmbeddingOrAutomationStartEndsBeforeAnythingIsBuiltOrStarted) {
  // A first run with a companion program: neither the welcome dialog, nor
  // the frame, nor the program, nor DDE may come.
  program.write("Programs.ini", "companion.exe\tCompanion\n");
  for (const char* args : {"/Embedding", "-Embedding", "/Automation", "-automation", "http://a/ /embedding"}) {
    SCOPED_TRACE(args);
    Launches launches;
    CTestQuillmarApp rowApp;
    AppRunner runner(rowApp, args);
    EXPECT_FALSE(runner.Start());
    EXPECT_EQ(nullptr, rowApp.m_pMainWnd);
    EXPECT_EQ(nullptr, InstanceWindow());
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_TRUE(launches.all().empty());
    EXPECT_EQ("", DescribeDdeServices());
    EXPECT_FALSE(program.exists("Customiz.ini"));
    EXPECT_TRUE(MutexIsFree());
  }
}

}  // namespace
}  // namespace tw::testing
