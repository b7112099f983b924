// Text-mode lines of CStdioFile, environment strings, local file times and
// the wait cursor.
#include <stdlib.h>
#include <time.h>

#include <afxwin.h>
#include <gdi/icon.h>
#include <processenv.h>
#include <user/cursor.h>

#include <cstring>

#include "mfc_fixture.h"

namespace tw::testing {
namespace {

class StdioFileTest : public ::testing::Test {
 protected:
  // Puts the bytes into f.txt, replacing those of the call before, and reads until ReadString
  // reports the end. EXPECT_TRUE is used because an ASSERT_ macro returns void and cannot stand in
  // a function that returns a value.
  std::vector<std::string> Lines(const std::string& bytes, UINT mode = CFile::typeText) {
    temp.write("f.txt", bytes);
    CStdioFile f;
    EXPECT_TRUE(f.Open(temp.win("f.txt").c_str(), CFile::modeRead | mode));
    std::vector<std::string> out;
    CString line;
    while (f.ReadString(line)) out.emplace_back(line);
    return out;
  }
  TempFolder temp;
};

TEST_F(StdioFileTest, TextModeReadsLinesWithoutTheirEnds) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  };
  const std::string long_line(5000, 'x');
  // Only the CR directly before an LF goes, so "x\r\ry\r\n" keeps its first two. The literal after
  // \x1A is split because the letter c is a hex digit and would join the escape. The 4095-letter
  // case puts CR at offset 4095 and LF at 4096, on either side of a 4096-byte boundary.
  const Case cases[] = {
      {"CR-LF and LF", "a\r\nb\nc", {"a", "b", "c"}},
      {"a lone CR stays", "x\r\ry\r\n", {"x\r\ry"}},
      {"an empty line", "a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"Ctrl+Z ends the text", "a\r\nb\x1A" "c\r\n", {"a", "b"}},
      {"nothing", "", {}},
      {"a CR-LF across the buffer", std::string(4095, 'y') + "\r\nz", {std::string(4095, 'y'), "z"}},
      {"a line longer than the buffer", long_line + "\r\n", {long_line}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.lines, Lines(c.bytes));
  }
  // Binary mode still splits at LF and drops it, but leaves the CR in the line.
  EXPECT_EQ((std::vector<std::string>{"a\r", "b"}), Lines("a\r\nb", CFile::typeBinary));
}

TEST_F(StdioFileTest, WriteStringWritesCrLfAndTheBufferFormKeepsTheLineEnd) {
  {
    CStdioFile f(temp.win("out.txt").c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
    f.WriteString("one\ntwo\n");
    f.WriteString("three");
    // Closed before the file is read back, so that text still held in the stream's buffer has
    // reached the disk.
    f.Close();
  }
  EXPECT_EQ("one\r\ntwo\r\nthree", temp.read("out.txt"));
  CStdioFile f(temp.win("out.txt").c_str(), CFile::modeRead);
  // Five bytes hold four characters and the terminator: "one\n" just fits, while "three" comes in
  // two parts, "thre" and "e".
  char buf[5];
  std::memset(buf, '#', sizeof buf);
  ASSERT_NE(nullptr, f.ReadString(buf, sizeof buf));
  EXPECT_STREQ("one\n", buf);
  // A count of 3 leaves room for two letters; the rest of the line, "o\n", waits for the next
  // call.
  ASSERT_NE(nullptr, f.ReadString(buf, 3));
  EXPECT_STREQ("tw", buf);
  ASSERT_NE(nullptr, f.ReadString(buf, sizeof buf));
  EXPECT_STREQ("o\n", buf);
  ASSERT_NE(nullptr, f.ReadString(buf, sizeof buf));
  EXPECT_STREQ("thre", buf);
  ASSERT_NE(nullptr, f.ReadString(buf, sizeof buf));
  EXPECT_STREQ("e", buf);
  EXPECT_EQ(nullptr, f.ReadString(buf, sizeof buf));
}

TEST(EnvironmentStrings, NamesAreReplacedAndUnknownOnesStay) {
  setenv("TW_TEST_FAV", "C:\\Fav", 1);
  struct Case {
    const char* src;
    const char* expanded;
  };
  // Names match without regard to case. The percent sign that ends an unknown name may also open
  // the next one: in "%TW_NO_SUCH%TW_TEST_FAV%" the second sign starts TW_TEST_FAV, so
  // "%TW_NO_SUCH" stays as text.
  const Case cases[] = {
      {"%TW_TEST_FAV%\\Links", "C:\\Fav\\Links"},
      {"%tw_test_fav%", "C:\\Fav"},
      {"%TW_NO_SUCH%\\x", "%TW_NO_SUCH%\\x"},
      {"100% sure", "100% sure"},
      {"%%TW_TEST_FAV%", "%C:\\Fav"},
      {"%TW_NO_SUCH%TW_TEST_FAV%", "%TW_NO_SUCHC:\\Fav"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.src);
    char out[64];
    const DWORD need = ExpandEnvironmentStringsA(c.src, out, sizeof out);
    EXPECT_STREQ(c.expanded, out);
    // The returned count includes the terminator: "C:\Fav" has 6 characters and gives 7.
    EXPECT_EQ(std::strlen(c.expanded) + 1, need);
  }
  char small[4];
  std::memset(small, '#', sizeof small);
  EXPECT_EQ(sizeof "C:\\Fav", ExpandEnvironmentStringsA("%TW_TEST_FAV%", small, sizeof small));
  EXPECT_EQ('#', small[0]) << "nothing written into a buffer too small";
  unsetenv("TW_TEST_FAV");
}

TEST(EnvironmentStrings, TheUserProfileIsTheHomeFolder) {
  const char* home = getenv("HOME");
  ASSERT_NE(nullptr, home);
  // Copied into a string, since the pointer from getenv may no longer be valid after unsetenv.
  const std::string saved = getenv("USERPROFILE") ? getenv("USERPROFILE") : "";
  unsetenv("USERPROFILE");
  char out[512];
  ExpandEnvironmentStringsA("%USERPROFILE%\\Favorites", out, sizeof out);
  std::string expected = std::string("Z:") + home + "\\Favorites";
  for (char& ch : expected)
    if (ch == '/') ch = '\\';
  EXPECT_EQ(expected, out);
  if (!saved.empty()) setenv("USERPROFILE", saved.c_str(), 1);
}

TEST(LocalFileTime, MovesByTheZonesOffsetAndBack) {
  const char* saved = getenv("TZ");
  const std::string old = saved ? saved : "";
  // POSIX writes the offset with the sign reversed, so JST-9 is nine hours ahead of UTC. tzset
  // makes the C library take up the new value.
  setenv("TZ", "JST-9", 1);
  tzset();
  FILETIME utc{0x12345678, 0x01D0AAAA}, local{}, back{};
  ASSERT_TRUE(FileTimeToLocalFileTime(&utc, &local));
  const auto value = [](const FILETIME& f) { return (static_cast<ULONGLONG>(f.dwHighDateTime) << 32) | f.dwLowDateTime; };
  // File times count units of 100 ns, 10000000 to a second. Joining both halves into 64 bits lets
  // the sum carry from the low word into the high one.
  EXPECT_EQ(value(utc) + 9ull * 3600 * 10000000, value(local));
  ASSERT_TRUE(LocalFileTimeToFileTime(&local, &back));
  EXPECT_EQ(value(utc), value(back));
  EXPECT_FALSE(FileTimeToLocalFileTime(nullptr, &local));
  if (saved)
    setenv("TZ", old.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

using WaitCursorTest = MfcTest;

TEST_F(WaitCursorTest, NestedWaitCursorsGiveTheFirstCursorBack) {
  HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  HCURSOR wait = LoadCursorA(nullptr, IDC_WAIT);
  SetCursor(arrow);
  {
    CWaitCursor outer;
    EXPECT_EQ(wait, GetCursor());
    {
      CWaitCursor inner;
      // The arrow is set by hand so that Restore has something to undo.
      SetCursor(arrow);
      inner.Restore();
      EXPECT_EQ(wait, GetCursor());
    }
    // Ending the inner object keeps the wait cursor, because the outer one still lives; only the
    // end of the outer one brings the arrow back.
    EXPECT_EQ(wait, GetCursor());
  }
  EXPECT_EQ(arrow, GetCursor());
}

}  // namespace
}  // namespace tw::testing
