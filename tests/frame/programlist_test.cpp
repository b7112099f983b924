/*
 * Checks the list of companion programs from its text to its effects. Bytes are parsed into
 * entries of command line, window class and window title, and those entries are then used to start
 * programs and later to close their windows. The parsing tests compare entries through one flat
 * string, while the others watch recorded launches or count the close messages a real window
 * receives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <windows.h>

#include "frame/ProgramList.h"
#include "platform/testing/base.h"
#include "platform/testing/shell.h"
#include "platform/testing/user.h"

namespace {

std::string Describe(const std::vector<CProgramEntry>& programs) {
  std::string out;
  for (const auto& p : programs) {
    out += "(";
    out += p.strCommandLine;
    out += "|";
    out += p.strWindowClass;
    out += "|";
    out += p.strWindowTitle;
    out += ")";
  }
  return out;
}

TEST(ProgramList, ParsesLinesAndFields) {
  // A line holds at most 1023 characters, and this command uses them all. The tab and "evil.exe
  // --run" behind it are dropped up to the line end, and parsing goes on with next.exe.
  const std::string k1023(1023, 'a');
  struct Case {
    const char* name;
    std::string bytes;
    std::string expected;
  };
  const Case cases[] = {
      {"three fields", "tool.exe /x\tToolWnd\tTool\n", "(tool.exe /x|ToolWnd|Tool)"},
      {"command only", "tool.exe", "(tool.exe||)"},
      {"comment and empty lines skipped", "# note\n\n\r\nb.exe\n", "(b.exe||)"},
      {"CRLF endings", "a.exe\tA\r\nb.exe\tB\tTitle B\r\n", "(a.exe|A|)(b.exe|B|Title B)"},
      {"text after a third tab ignored", "a\tb\tc\td\te\n", "(a|b|c)"},
      {"a tab and no command", "\tClass\n", "(|Class|)"},
      {"a blank before # is no comment", " #x\n", "( #x||)"},
      {"the rest of a long line is dropped, never a command of its own",
       k1023 + "\tevil.exe --run\nnext.exe\n", "(" + k1023 + "||)(next.exe||)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, Describe(ParseProgramList(c.bytes)));
  }
}

TEST(ProgramList, MissingFileIsAnEmptyList) {
  tw::testing::TempFolder dir;
  EXPECT_TRUE(LoadProgramList(dir.win("Programs.ini").c_str()).empty());
  dir.write("Programs.ini", "a.exe\tA\n");
  EXPECT_EQ("(a.exe|A|)", Describe(LoadProgramList(dir.win("Programs.ini").c_str())));
}

TEST(ProgramList, StartsEveryEntryAndSkipsFailures) {
  tw::testing::Launches launches;
  // The failure hits missing.exe, the first start. The recorder lists failed attempts too, and the
  // third entry is tried although its command line is empty, which gives three launches.
  launches.FailNext();
  StartCompanionPrograms(ParseProgramList("missing.exe\none.exe -q\n\tNoCommand\n"));
  ASSERT_EQ(3u, launches.all().size()) << "a failed start does not stop the others";
  EXPECT_EQ("missing.exe", launches.all()[0].command_line);
  EXPECT_EQ("one.exe -q", launches.all()[1].command_line);
  EXPECT_EQ(SW_SHOWNORMAL, launches.all()[1].show);
}

LRESULT CALLBACK CountCloses(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CLOSE) {
    // The count lives in a property of the window, where a missing property reads as 0. Returning
    // 0 without DefWindowProc keeps the window alive, so it can be asked again and its count can
    // still be read.
    SetPropA(hWnd, "closes", reinterpret_cast<HANDLE>(reinterpret_cast<INT_PTR>(GetPropA(hWnd, "closes")) + 1));
    return 0;
  }
  return DefWindowProcA(hWnd, msg, wParam, lParam);
}

TEST(ProgramList, ClosesOnlyEntriesWithAWindowClass) {
  tw::testing::ManualClock clock;
  tw::testing::UserSession session;
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = CountCloses;
  wc.lpszClassName = "CompanionWnd";
  ASSERT_NE(0, RegisterClassExA(&wc));
  HWND titled = CreateWindowExA(0, "CompanionWnd", "Companion", WS_OVERLAPPED, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
  auto closes = [](HWND h) { return reinterpret_cast<INT_PTR>(GetPropA(h, "closes")); };

  // The first entry has no class and the second asks for "Other title" while the window is called
  // "Companion", so neither may reach it.
  CloseCompanionPrograms(ParseProgramList("c.exe\nc.exe\tCompanionWnd\tOther title\n"));
  tw::testing::PumpMessages();
  EXPECT_EQ(0, closes(titled)) << "no class, or a title that does not match";

  CloseCompanionPrograms(ParseProgramList("c.exe\tCompanionWnd\n"));
  // The close is posted, so it arrives only once the queue is pumped.
  tw::testing::PumpMessages();
  EXPECT_EQ(1, closes(titled)) << "found by class alone, and posted to";
}

}  // namespace
