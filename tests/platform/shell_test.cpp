/*
 * Checks how programs are started through CreateProcess, WinExec and ShellExecute, and how a
 * command line is split into arguments. A Launches object stands in for the system while it is in
 * scope: it records each launch in order, can be told to fail the next one, and starts real
 * programs only after StartForReal. Tests create it before the first launch and then compare the
 * recorded fields with what was passed. Argument lists are compared as one bracketed string.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include <windows.h>

#include "platform/testing/base.h"
#include "platform/testing/shell.h"

namespace {

using tw::testing::Launches;

// The brackets keep empty arguments and blanks inside arguments visible: "p" followed by an empty
// argument gives [p][], while no arguments at all give an empty string.
std::string Join(const std::vector<std::string>& v) {
  std::string out;
  for (const auto& s : v) out += "[" + s + "]";
  return out;
}

// Backslashes count only in front of a quote, where each pair gives one and an odd one left over
// makes the quote literal: three and a quote become one backslash and a quote, two and a quote
// become one backslash and close the quoted part. The program name follows a simpler rule, in
// which a backslash before a quote stays and the quote still only groups. A blank line gives no
// arguments, not one empty argument.
TEST(CommandLine, SplitsByThePlatformsRules) {
  struct Case {
    const char* name;
    const char* line;
    const char* expected;
  } cases[] = {
      {"plain", "prog a b", "[prog][a][b]"},
      {"blanks and tabs", "  prog \t a   b  ", "[prog][a][b]"},
      {"quoted program with blanks", "\"C:\\Program Files\\x.exe\" -n", "[C:\\Program Files\\x.exe][-n]"},
      {"program keeps its backslashes", "C:\\dir\\\"x y\" z", "[C:\\dir\\x y][z]"},
      {"quoted argument", "p \"a b\" c", "[p][a b][c]"},
      {"quote inside an argument", "p a\"b c\"d", "[p][ab cd]"},
      {"escaped quote", "p a\\\"b", "[p][a\"b]"},
      {"even backslashes before a quote", "p \"a\\\\\" b", "[p][a\\][b]"},
      {"odd backslashes before a quote", "p a\\\\\\\"b", "[p][a\\\"b]"},
      {"backslashes not before a quote", "p a\\\\b\\", "[p][a\\\\b\\]"},
      {"doubled quote inside quotes", "p \"a\"\"b\"", "[p][a\"b]"},
      {"empty quoted argument", "p \"\" x", "[p][][x]"},
      {"url argument", "exemplar.exe \"http://x/?a=1&b=2\"", "[exemplar.exe][http://x/?a=1&b=2]"},
      {"nothing", "   ", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, Join(tw::testing::SplitCommandLine(c.line)));
  }
}

TEST(CreateProcess, IsRecordedAndGivesHandlesToClose) {
  Launches launches;
  STARTUPINFOA si{};
  si.cb = sizeof si;
  // wShowWindow counts only when this flag is set; without it the recorded value is -1.
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_SHOWMINIMIZED;
  PROCESS_INFORMATION pi{};
  // The line is a writable array because CreateProcessA takes a non-const pointer to it.
  char line[] = "notepad.exe \"C:\\a b.txt\"";
  ASSERT_TRUE(CreateProcessA(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, "C:\\work", &si, &pi));
  ASSERT_EQ(1u, launches.all().size());
  const auto& l = launches.all()[0];
  EXPECT_EQ("CreateProcess", l.api);
  EXPECT_EQ("", l.application);
  EXPECT_EQ("notepad.exe \"C:\\a b.txt\"", l.command_line);
  EXPECT_EQ("[notepad.exe][C:\\a b.txt]", Join(l.argv));
  EXPECT_EQ(SW_SHOWMINIMIZED, l.show);
  EXPECT_EQ("C:\\work", l.folder);

  DWORD code = 0;
  ASSERT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
  EXPECT_EQ(static_cast<DWORD>(STILL_ACTIVE), code);
  // Nothing really runs here, so the process stays active until the test ends it by its id and
  // chooses the exit code, 3.
  ASSERT_TRUE(Launches::EndProcess(pi.dwProcessId, 3));
  ASSERT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
  EXPECT_EQ(3u, code);
  EXPECT_TRUE(CloseHandle(pi.hThread));
  EXPECT_TRUE(CloseHandle(pi.hProcess));
  // Closing a second time must fail, which shows that the first close gave the handle up.
  EXPECT_FALSE(CloseHandle(pi.hProcess));
}

// A program named apart from its line reads the line after an empty name
// when the line begins with a blank.
TEST(CreateProcess, ALineAfterTheProgramNameStartsWithItsFirstArgument) {
  Launches launches;
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  // The leading blank ends the program name before it begins, hence the empty first argument. The
  // program path passed separately is not put in its place.
  char line[] = " \"http://x/\"";
  ASSERT_TRUE(CreateProcessA("C:\\Tools\\open.exe", line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  // For contrast, a line that repeats the program name gives that name, as written, for the first
  // argument and not the full path.
  char own[] = "open.exe \"http://x/\"";
  ASSERT_TRUE(CreateProcessA("C:\\Tools\\open.exe", own, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  ASSERT_EQ(2u, launches.all().size());
  EXPECT_EQ("[][http://x/]", Join(launches.all()[0].argv));
  EXPECT_EQ("[open.exe][http://x/]", Join(launches.all()[1].argv));
}

TEST(CreateProcess, FailsAsTheDriverSays) {
  Launches launches;
  // FailNext holds for one launch, so it is called again before the WinExec that should fail, and
  // the one after that succeeds. Failed launches are recorded too, which puts the third call at
  // index 2.
  launches.FailNext();
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  char line[] = "missing.exe";
  // Clearing the error first makes sure that the code checked below was set by this call.
  SetLastError(0);
  EXPECT_FALSE(CreateProcessA(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
  EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());
  EXPECT_EQ(-1, launches.all()[0].show);  // no STARTF_USESHOWWINDOW

  launches.FailNext();
  // WinExec reports through its return value: an error code on failure, here 2, and a value above
  // 31 on success.
  EXPECT_EQ(static_cast<UINT>(ERROR_FILE_NOT_FOUND), WinExec("missing.exe", SW_SHOW));
  EXPECT_GT(WinExec("present.exe /x", SW_HIDE), 31u);
  EXPECT_EQ("WinExec", launches.all()[2].api);
  EXPECT_EQ(SW_HIDE, launches.all()[2].show);
}

TEST(ShellExecute, IsRecordedWithVerbFileAndParameters) {
  Launches launches;
  HINSTANCE h = ShellExecuteA(nullptr, "open", "http://example.com/", nullptr, nullptr, SW_SHOWNORMAL);
  EXPECT_GT(HandleToValue(h), 32u);
  h = ShellExecuteA(nullptr, nullptr, "rundll32.exe", "shell32.dll,Control_RunDLL inetcpl.cpl", "C:\\", SW_SHOW);
  EXPECT_GT(HandleToValue(h), 32u);
  launches.FailNext();
  h = ShellExecuteA(nullptr, "open", "C:\\nothing.txt", nullptr, nullptr, SW_SHOW);
  // A failure comes back as a small number in place of a handle, at most 32, so the two successes
  // above are tested against 32.
  EXPECT_EQ(static_cast<DWORD>(SE_ERR_FNF), HandleToValue(h));

  ASSERT_EQ(3u, launches.all().size());
  EXPECT_EQ("open", launches.all()[0].verb);
  EXPECT_EQ("http://example.com/", launches.all()[0].file);
  const auto& rundll = launches.all()[1];
  EXPECT_EQ("", rundll.verb);
  // The command line field holds the parameters alone, while argv puts the file in front of the
  // split parameters.
  EXPECT_EQ("shell32.dll,Control_RunDLL inetcpl.cpl", rundll.command_line);
  EXPECT_EQ("[rundll32.exe][shell32.dll,Control_RunDLL][inetcpl.cpl]", Join(rundll.argv));
  EXPECT_EQ("C:\\", rundll.folder);
}

TEST(ShellExecute, EditIsRecordedAndHasNoEditorForAFolderOrAProgram) {
  tw::testing::TempFolder dir;
  dir.write("tool.sh", "#!/bin/sh\n");
  // The execute permission is what makes the script count as a program in the table below.
  chmod(dir.linux_of("tool.sh").c_str(), 0755);
  Launches launches;
  // new.js was never written to the folder; the call still succeeds because the launch is only
  // recorded.
  HINSTANCE h = ShellExecuteA(nullptr, "edit", dir.win("new.js").c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  EXPECT_GT(HandleToValue(h), 32u);
  ASSERT_EQ(1u, launches.all().size());
  EXPECT_EQ("edit", launches.all()[0].verb);
  EXPECT_EQ(dir.win("new.js"), launches.all()[0].file);
  EXPECT_EQ(SW_SHOWNORMAL, launches.all()[0].show);

  // From here on the file itself decides the answer: one that is missing gives SE_ERR_FNF, and one
  // that exists but cannot be edited gives SE_ERR_NOASSOC. An address is looked up like a file
  // name and so counts as missing.
  launches.StartForReal();
  struct Case {
    const char* name;
    std::string file;
    DWORD result;
  };
  const Case cases[] = {
      {"missing", dir.win("missing.js"), SE_ERR_FNF},
      {"a folder", dir.win_path(), SE_ERR_NOASSOC},
      {"a program", dir.win("tool.sh"), SE_ERR_NOASSOC},
      {"an address", "http://example.com/", SE_ERR_FNF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    h = ShellExecuteA(nullptr, "EDIT", c.file.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    EXPECT_EQ(c.result, HandleToValue(h));
  }
}

// A real program of this machine, started only because the test asks.
TEST(CreateProcess, StartsAProgramOfThisMachineForReal) {
  tw::testing::TempFolder dir;
  Launches launches;
  launches.StartForReal();
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  // The double quotes make the whole script one argument after -c, and the single quotes protect
  // the path from the shell. The file proves that the program ran, and the 7 that its own exit
  // code comes back.
  std::string line = "/bin/sh -c \"echo started > '" + dir.linux_of("out.txt") + "'; exit 7\"";
  ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
      << GetLastError();
  // The wait has to come first: before the program ends, its exit code is still STILL_ACTIVE and
  // the file may not be written.
  ASSERT_TRUE(Launches::WaitForRealProcess(pi.dwProcessId));
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
  EXPECT_EQ(7u, code);
  EXPECT_EQ("started\n", dir.read("out.txt"));
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
}

TEST(CreateProcess, AProgramThatIsNotOnThisMachineFails) {
  tw::testing::TempFolder dir;
  dir.write("data.txt", "not a program");
  dir.write("with space\\run.sh", "#!/bin/sh\nexit 0\n");
  chmod(dir.linux_of("with space/run.sh").c_str(), 0755);
  Launches launches;
  launches.StartForReal();
  // data.txt exists but is no program, so its error differs from that of a missing file. In the
  // last row the path has a blank and no quotes, so stopping at the first blank would look for a
  // file called "with"; the start succeeds only if the name is extended to the blank after run.sh.
  struct Case {
    const char* name;
    std::string line;
    bool started;
    DWORD error;
  } cases[] = {
      {"missing", "C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE \"http://x/\"", false, ERROR_FILE_NOT_FOUND},
      {"bare name nowhere", "exemplar-no-such-program.exe", false, ERROR_FILE_NOT_FOUND},
      {"not a program", dir.win("data.txt"), false, ERROR_BAD_EXE_FORMAT},
      {"unquoted path with a blank", dir.win("with space\\run.sh") + " arg", true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    // Each round works on its own copy, since the call needs a writable buffer and the table entry
    // is const.
    std::string line = c.line;
    SetLastError(0);
    BOOL ok = CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
    EXPECT_EQ(c.started, ok != FALSE);
    if (ok) {
      // Waiting lets the script finish before the temporary folder that holds it goes out of
      // scope.
      EXPECT_TRUE(Launches::WaitForRealProcess(pi.dwProcessId));
      CloseHandle(pi.hProcess);
      CloseHandle(pi.hThread);
    } else {
      EXPECT_EQ(c.error, GetLastError());
    }
  }
}

}  // namespace
