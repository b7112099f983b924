// The block shared with the favorites-editing tool: its layout, creating or
// joining it, the tool's mutex, and handing pages to the tool's window.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <windows.h>

#include "favorites/SharedData.h"
#include "platform/testing/base.h"
#include "platform/testing/kernel.h"
#include "platform/testing/user.h"

namespace {

using namespace tw::testing;

// folder has to stay the first member: desktop's initialiser calls folder.linux_of, and members
// are built in declaration order and destroyed in reverse.
class SharedDataTest : public ::testing::Test {
 protected:
  TempFolder folder;
  ScopedDesktopFolder desktop{folder.linux_of("desktop")};
  ManualClock clock;
  UserSession session;
};

// Handles are stored as 32-bit values, lowest byte first. The main window 0x00020010 becomes 10 00
// 02 00 from offset 4, so 0x10 is read at 4 and 0x02 at 6; the editor window starts at offset 0
// with 0x20.
TEST_F(SharedDataTest, LayoutMatchesTheToolsBytes) {
  SharedData data{};
  data.SetMainWindow(ValueToHandle<HWND>(0x00020010));
  data.hwndEditor = 0x00030020;
  unsigned char bytes[sizeof data];
  std::memcpy(bytes, &data, sizeof data);
  EXPECT_EQ(0x10, bytes[4]);
  EXPECT_EQ(0x02, bytes[6]);
  EXPECT_EQ(0x20, bytes[0]);
  EXPECT_EQ(ValueToHandle<HWND>(0x00030020), data.GetEditorWindow());
}

TEST_F(SharedDataTest, CreatesANewBlockOrJoinsTheTools) {
  // The tool came first: its block, with its window and a stale main window.
  HANDLE hTool = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 2056, "Tarnwick-Shared-Data");
  ASSERT_TRUE(hTool);
  // A length of 0 maps the whole section, so this view reaches each field of the layout.
  auto* pTool = static_cast<SharedData*>(MapViewOfFile(hTool, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  ASSERT_TRUE(pTool);
  pTool->hwndEditor = 0x00031234;
  pTool->hwndMain = 0x00045678;
  std::strcpy(pTool->szTitle, "left by the tool");

  HANDLE hMapping = nullptr;
  SharedData* pData = CreateSharedData(&hMapping);
  ASSERT_TRUE(pData);
  EXPECT_TRUE(hMapping);
  EXPECT_EQ(0x00031234u, pData->hwndEditor) << "the tool's field is untouched";
  EXPECT_EQ(0u, pTool->hwndMain) << "the same bytes: main window cleared";
  EXPECT_STREQ("left by the tool", pData->szTitle);
  SetSharedMainWindow(pData, ValueToHandle<HWND>(0x00050001));
  EXPECT_EQ(0x00050001u, pTool->hwndMain);
  // This gives up only the program's view and handle. The tool's own still hold the named section,
  // and it must vanish after they go, or the next CreateSharedData would join old bytes instead of
  // starting from zeros.
  ReleaseSharedData(pData, hMapping);
  EXPECT_EQ("section Tarnwick-Shared-Data 2056\n", KernelObjects()) << "the tool keeps it alive";
  UnmapViewOfFile(pTool);
  CloseHandle(hTool);
  EXPECT_EQ("", KernelObjects());

  // Alone: a fresh block of zeros.
  pData = CreateSharedData(&hMapping);
  ASSERT_TRUE(pData);
  EXPECT_EQ("section Tarnwick-Shared-Data 2056\n", KernelObjects());
  EXPECT_EQ(0u, pData->hwndEditor);
  EXPECT_EQ(0, pData->szURL[0]);
  ReleaseSharedData(pData, hMapping);
  EXPECT_EQ("", KernelObjects());
}

// Opening an existing name yields the section with its old size, here 16 bytes, whatever size is
// asked for. Mapping the full layout over it cannot work, and the handle already opened has to be
// closed again.
TEST_F(SharedDataTest, ABlockTooSmallForTheLayoutIsAFailure) {
  HANDLE hOther = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 16, "Tarnwick-Shared-Data");
  ASSERT_TRUE(hOther);
  // Starts as a non-null value, so the null seen afterwards proves that the failing call wrote it.
  HANDLE hMapping = reinterpret_cast<HANDLE>(1);
  EXPECT_EQ(nullptr, CreateSharedData(&hMapping));
  EXPECT_EQ(nullptr, hMapping);
  CloseHandle(hOther);
  EXPECT_EQ("", KernelObjects()) << "nothing held after the failure";
}

TEST_F(SharedDataTest, TheToolRunsWhileItsMutexExists) {
  EXPECT_FALSE(IsMarkwrightRunning());
  // Created without an owner: the mutex's existence is the signal, not who holds it. If the check
  // kept its own handle, the mutex would outlive CloseHandle and the last expectation would fail.
  HANDLE hTool = CreateMutexA(nullptr, FALSE, "Tarnwick-Markwright-Mutex");
  ASSERT_TRUE(hTool);
  EXPECT_TRUE(IsMarkwrightRunning());
  EXPECT_EQ("mutex Tarnwick-Markwright-Mutex\n", KernelObjects()) << "the test closed its handle at once";
  CloseHandle(hTool);
  EXPECT_FALSE(IsMarkwrightRunning());
}

// The tool's window: records each page as it finds it in the block.
SharedData* g_pBlock = nullptr;
// A window procedure is a plain function without access to the fixture, so the block and the
// record are globals that SetUp sets for each test.
std::string g_received;

LRESULT CALLBACK ToolProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_MARKWRIGHT_ADD_PAGE) {
    // One entry is "index title-length url-length|", measured while the message is being handled.
    // The title "Example" with the address "uExample" at index 0 gives "0 7 8|".
    g_received += std::to_string(wp) + " " + std::to_string(std::strlen(g_pBlock->szTitle)) + " " +
                  std::to_string(std::strlen(g_pBlock->szURL)) + "|";
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

class PageHandOver : public SharedDataTest {
 protected:
  // The window comes after its class and after g_pBlock, which ToolProc reads. Its handle goes
  // into the block last, as that is where the calls under test look for the tool.
  void SetUp() override {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ToolProc;
    wc.lpszClassName = "MarkwrightTest";
    ASSERT_NE(0, RegisterClassExA(&wc));
    m_pData = CreateSharedData(&m_hMapping);
    ASSERT_TRUE(m_pData);
    g_pBlock = m_pData;
    g_received.clear();
    m_hTool = CreateWindowExA(0, "MarkwrightTest", "Pennwold", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                              nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(m_hTool);
    m_pData->hwndEditor = HandleToValue(m_hTool);
  }
  void TearDown() override {
    ReleaseSharedData(m_pData, m_hMapping);
    g_pBlock = nullptr;
  }
  SharedData* m_pData = nullptr;
  HANDLE m_hMapping = nullptr;
  HWND m_hTool = nullptr;
};

// In code page 932 the byte 0x83 can lead a pair and can also end one. After 1022 single bytes a
// pair would end at byte 1024, so both its bytes go. "f" plus 511 pairs is exactly 1023 bytes, and
// only a scan from the start shows that the last 0x83 is a trail byte.
TEST_F(PageHandOver, TextsAreCutWithoutSplittingACharacter) {
  ScopedCodePage cp(932);
  const std::string kPair = "\x83\x41";  // one double-byte character
  struct Case {
    const char* name;
    std::string text;
    std::string expected;
  };
  const Case kCases[] = {
      {"short", "Example", "Example"},
      {"empty", "", ""},
      {"exactly 1023 bytes", std::string(1023, 'a'), std::string(1023, 'a')},
      {"longer: cut to 1023", std::string(1500, 'b'), std::string(1023, 'b')},
      {"a pair that ends at byte 1023 stays", std::string(1021, 'c') + kPair + "d", std::string(1021, 'c') + kPair},
      {"a pair that would cross the end goes whole", std::string(1022, 'e') + kPair, std::string(1022, 'e')},
      {"pairs from the start: a trail byte with a lead byte's value ends a character",
       "f" + Repeat("\x83\x83", 511) + "g", "f" + Repeat("\x83\x83", 511)},
  };
  int index = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Leaves no NUL in the title, so a text that is not terminated by the call cannot pass, not
    // even the empty one.
    std::memset(m_pData->szTitle, 'X', sizeof m_pData->szTitle);
    g_received.clear();
    // The address is one byte longer than the title, so its cut falls elsewhere: in the row at
    // index 4 the title keeps 1023 bytes, the address 1022. Nothing pumps messages here, so the
    // tool must have handled the page before the call returns.
    ASSERT_TRUE(HandPageToMarkwright(m_pData, index, c.text.c_str(), ("u" + c.text).c_str()));
    EXPECT_EQ(c.expected, std::string(m_pData->szTitle));
    EXPECT_EQ(std::to_string(index) + " " + std::to_string(c.expected.size()) + " " +
                  std::to_string(std::string(m_pData->szURL).size()) + "|",
              g_received);
    EXPECT_LE(std::strlen(m_pData->szURL), 1023u);
    ++index;
  }
}

TEST_F(PageHandOver, NoToolWindowIsAFailureThatTouchesNothing) {
  EXPECT_TRUE(BringMarkwrightToFront(m_pData));
  EXPECT_EQ(m_hTool, GetForegroundWindow());
  std::strcpy(m_pData->szTitle, "before");
  DestroyWindow(m_hTool);
  // First the stale handle of the destroyed window, then none at all. A test for non-zero would
  // let the first through, and "before" shows that the window is checked ahead of any write to the
  // block.
  for (DWORD value : {HandleToValue(m_hTool), 0u}) {
    SCOPED_TRACE(value);
    m_pData->hwndEditor = value;
    EXPECT_FALSE(BringMarkwrightToFront(m_pData));
    EXPECT_FALSE(HandPageToMarkwright(m_pData, 0, "Title", "http://example.com/"));
    EXPECT_STREQ("before", m_pData->szTitle);
    EXPECT_EQ("", g_received);
  }
}

}  // namespace
