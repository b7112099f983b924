// The private-profile functions, as tables of the platform's observed
// behaviour: lookups, listings, buffer sizes, numbers and writes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include <windows.h>

#include "platform/testing/base.h"

namespace {

// The tests drive the private-profile calls against ini files in a TempFolder and compare the
// return value, the bytes written and the last error with fixed expectations. The read tests run
// tables: each row fills a buffer with kSentinel, makes one call, and Written cuts the unused tail
// so that the written bytes can be compared exactly, NULs included. The write tests compare the
// text of the whole file after a call. The later ones put the same calls inside a
// ScopedProfileWriteBatch, which holds changes back until a flush, the end of its scope or the end
// of the process.
const char kSentinel = '#';

// The buffer up to the last byte a call wrote (sentinels after it cut off).
std::string Written(const char* buffer, size_t size) {
  // The scan runs from the end, so a '#' that a call wrote as its last byte would be cut off as
  // well. No expected value in the tables contains one.
  size_t n = size;
  while (n > 0 && buffer[n - 1] == kSentinel) --n;
  // The length is explicit, so embedded and closing NULs stay in the result. A call that wrote "1"
  // and its NUL gives a string of two bytes.
  return std::string(buffer, n);
}

}  // namespace

// Each row gets a p.ini of its own, so no row depends on what an earlier one left behind.
TEST(PrivateProfile, ReadsValuesByTheWindowsRules) {
  tw::testing::TempFolder folder;
  struct Case {
    const char* name;
    const char* file;  // NULL: no file
    const char* section;
    const char* key;
    const char* def;
    // The size told to the call, not that of the real buffer. A byte written beyond it replaces a
    // sentinel and makes the comparison with expected fail.
    DWORD size;
    std::string expected;  // the bytes written, NUL included
    // Characters copied without the closing NUL: "100" writes four bytes and returns 3.
    DWORD result;
    // Compared only when it is not zero.
    DWORD error;
  };
  // The expected strings carry a length because a std::string built from a bare literal would stop
  // at the first NUL. A value that does not fit is cut to size - 1 characters: 123456 with size 4
  // leaves "123" and a NUL, returns 3 and sets ERROR_MORE_DATA. The default is cut the same way,
  // so "abcdef" with size 3 gives "ab" and 2.
  const Case cases[] = {
      {"plain", "[Bars]\r\nWidth=100\r\n", "Bars", "Width", "d", 64, std::string("100\0", 4), 3, ERROR_SUCCESS},
      {"names compare case-blind", "[BARS]\r\nwidth=1\r\n", "bars", "WIDTH", "d", 64, std::string("1\0", 2), 1, 0},
      {"names and value trimmed", "  [ Bars ]  \r\n\t Width\t =  100  \r\n", " Bars ", " Width ", "d", 64,
       std::string("100\0", 4), 3, 0},
      {"double quotes removed", "[S]\r\nA=\"  a b  \"\r\n", "S", "A", "", 64, std::string("  a b  \0", 8), 7, 0},
      {"single quotes removed", "[S]\r\nA='x'\r\n", "S", "A", "", 64, std::string("x\0", 2), 1, 0},
      {"a lone quote stays", "[S]\r\nA=\"x\r\n", "S", "A", "", 64, std::string("\"x\0", 3), 2, 0},
      {"the first '=' splits", "[S]\r\nA=b=c\r\n", "S", "A", "", 64, std::string("b=c\0", 4), 3, 0},
      {"LF and CR line ends", "[S]\nA=1\rB=2", "S", "B", "", 64, std::string("2\0", 2), 1, 0},
      {"the first of two keys", "[S]\r\nA=1\r\nA=2\r\n", "S", "A", "", 64, std::string("1\0", 2), 1, 0},
      {"only the first of two sections", "[S]\r\nA=1\r\n[s]\r\nB=2\r\n", "S", "B", "none", 64,
       std::string("none\0", 5), 4, ERROR_FILE_NOT_FOUND},
      {"a comment is no key", "[S]\r\n;A=1\r\n", "S", ";A", "none", 64, std::string("none\0", 5), 4,
       ERROR_FILE_NOT_FOUND},
      {"keys before the first section", "A=1\r\n[S]\r\n", "S", "A", "none", 64, std::string("none\0", 5), 4,
       ERROR_FILE_NOT_FOUND},
      {"empty value", "[S]\r\nA=\r\n", "S", "A", "d", 64, std::string("\0", 1), 0, ERROR_SUCCESS},
      {"default without its trailing blanks", "[S]\r\n", "S", "A", " dflt  ", 64, std::string(" dflt\0", 6), 5,
       ERROR_FILE_NOT_FOUND},
      {"default NULL", "[S]\r\n", "S", "A", nullptr, 64, std::string("\0", 1), 0, ERROR_FILE_NOT_FOUND},
      {"no file", nullptr, "S", "A", "d", 64, std::string("d\0", 2), 1, ERROR_FILE_NOT_FOUND},
      {"value cut to size - 1", "[S]\r\nA=123456\r\n", "S", "A", "", 4, std::string("123\0", 4), 3, ERROR_MORE_DATA},
      {"default cut to size - 1", "", "S", "A", "abcdef", 3, std::string("ab\0", 3), 2, ERROR_MORE_DATA},
      {"size 1", "[S]\r\nA=1\r\n", "S", "A", "", 1, std::string("\0", 1), 0, ERROR_MORE_DATA},
      {"size 0 writes nothing", "[S]\r\nA=1\r\n", "S", "A", "", 0, std::string(), 0, 0xBEEF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = folder.win("p.ini");
    // The file of the row before must go first, or the row with a NULL file would read that one
    // instead of finding none.
    DeleteFileA(path.c_str());
    // An empty string still creates an empty file; only NULL leaves the file out.
    if (c.file) folder.write("p.ini", c.file);
    char buffer[80];
    std::memset(buffer, kSentinel, sizeof buffer);
    // A mark that shows whether the call touched the last error. The row with size 0 expects to
    // find it unchanged.
    SetLastError(0xBEEF);
    EXPECT_EQ(c.result, GetPrivateProfileStringA(c.section, c.key, c.def, buffer, c.size, path.c_str()));
    EXPECT_EQ(c.expected, Written(buffer, sizeof buffer));
    if (c.error) EXPECT_EQ(c.error, GetLastError());
  }
}

// One file serves all rows, since the calls only read. Lists hold NUL-ended entries and one more
// NUL at the end, and the result counts everything but that last NUL: "abc", "de" and "ABC" take 4
// + 3 + 4 = 11 bytes, so 12 are written and 11 returned.
TEST(PrivateProfile, ListsAreNulSeparatedAndCutToSizeMinusTwo) {
  tw::testing::TempFolder folder;
  // The text mixes a comment, an empty line, a line without '=', blanks around a key, an empty
  // section and a section name repeated in other case. The key list has only x and Y, while the
  // section's lines also keep "noequals" and the quotes around q. The z of the second [ABC] shows
  // up in neither.
  const char* file =
      "[abc]\r\nx=1\r\n;c=2\r\n\r\nnoequals\r\n Y = \"q\" \r\n"
      "[de]\r\n"
      "[ABC]\r\nz=3\r\n";
  folder.write("p.ini", file);
  std::string path = folder.win("p.ini");
  // Picks the function a row calls. kSections takes no section name, so its rows pass nullptr
  // there.
  enum Call { kSections, kKeys, kSection };
  struct Case {
    const char* name;
    Call call;
    const char* section;
    DWORD size;
    std::string expected;
    DWORD result;
  };
  // A list that does not fit keeps size - 2 bytes and ends in two NULs, even in the middle of a
  // name. With size 8 the section's lines become "x=1", a NUL and "no", six bytes, then the two
  // NULs, and the result is 6.
  const Case cases[] = {
      {"section names, duplicates as they stand", kSections, nullptr, 64, std::string("abc\0de\0ABC\0\0", 12), 11},
      {"section names exactly fitting", kSections, nullptr, 12, std::string("abc\0de\0ABC\0\0", 12), 11},
      {"section names cut", kSections, nullptr, 6, std::string("abc\0\0\0", 6), 4},
      {"cut inside a name", kSections, nullptr, 4, std::string("ab\0\0", 4), 2},
      {"size 2", kSections, nullptr, 2, std::string("\0\0", 2), 0},
      {"size 1", kSections, nullptr, 1, std::string("\0", 1), 0},
      {"keys of the first matching section", kKeys, "ABC", 64, std::string("x\0Y\0\0", 5), 4},
      {"keys of an empty section", kKeys, "de", 64, std::string("\0\0", 2), 0},
      {"keys of a missing section", kKeys, "none", 64, std::string("\0\0", 2), 0},
      {"keys cut", kKeys, "abc", 4, std::string("x\0\0\0", 4), 2},
      {"a section's lines", kSection, "abc", 64, std::string("x=1\0noequals\0Y=\"q\"\0\0", 20), 19},
      {"a section's lines cut", kSection, "abc", 8, std::string("x=1\0no\0\0", 8), 6},
      {"a missing section's lines", kSection, "none", 64, std::string("\0\0", 2), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    char buffer[80];
    std::memset(buffer, kSentinel, sizeof buffer);
    DWORD result = 0;
    switch (c.call) {
      case kSections: result = GetPrivateProfileSectionNamesA(buffer, c.size, path.c_str()); break;
      // A NULL key asks for the names of the section's keys. The default "d" must not appear: a
      // missing section gives an empty list and 0.
      case kKeys: result = GetPrivateProfileStringA(c.section, nullptr, "d", buffer, c.size, path.c_str()); break;
      case kSection: result = GetPrivateProfileSectionA(c.section, buffer, c.size, path.c_str()); break;
    }
    EXPECT_EQ(c.result, result);
    EXPECT_EQ(c.expected, Written(buffer, sizeof buffer));
  }
}

// The default 99 stands in for a missing key and for an empty value, but text without leading
// digits reads as 0.
TEST(PrivateProfile, IntegersReadFromTheValue) {
  tw::testing::TempFolder folder;
  folder.write("p.ini",
               "[N]\r\nplain=42\r\nneg= -7\r\nhex=0x1F\r\ntail=12abc\r\nword=abc\r\nempty=\r\nquoted=\"5\"\r\n"
               "big=4294967297\r\n");
  std::string path = folder.win("p.ini");
  struct Case {
    const char* key;
    UINT expected;
  };
  // The result is unsigned, so -7 comes back as 4294967289. Digits are read up to the first
  // character that does not fit, which makes 12abc 12, and 4294967297 is 2^32 + 1, which leaves 1.
  const Case cases[] = {
      {"plain", 42},   {"neg", static_cast<UINT>(-7)}, {"hex", 31},     {"tail", 12},
      {"word", 0},     {"empty", 99},                  {"missing", 99}, {"quoted", 5},
      {"big", 1},  // wraps at 32 bits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(c.expected, GetPrivateProfileIntA("N", c.key, 99, path.c_str()));
  }
}

// The steps share one file and each starts from the text the one before left, so they cannot be
// reordered or dropped without changing the expectations that follow.
TEST(PrivateProfile, WritesChangeOnlyTheirLinesAndCreateTheFile) {
  tw::testing::TempFolder folder;
  std::string path = folder.win("Docking.ini");
  struct Step {
    const char* name;
    const char* section;
    const char* key;
    // NULL deletes the key, or the whole section when key is NULL too.
    const char* value;
    const char* section_data;  // WritePrivateProfileSectionA when not NULL
    std::string expected;
  };
  // Deleting PersonalInfo leaves the blank line that stood before it, so [New] is then added
  // without a second one. The value " 0 " is stored with its blanks, while section and key names
  // lose theirs. In the section data the literal's own NUL follows the written one and closes the
  // list.
  const Step steps[] = {
      {"the first write creates the file", "Bar-0", "Visible", "1", nullptr, "[Bar-0]\r\nVisible=1\r\n"},
      {"a key is added at the section's end", "Bar-0", "Docking", "59419", nullptr,
       "[Bar-0]\r\nVisible=1\r\nDocking=59419\r\n"},
      {"a section is added after a blank line", "PersonalInfo", "Cookie", "0", nullptr,
       "[Bar-0]\r\nVisible=1\r\nDocking=59419\r\n\r\n[PersonalInfo]\r\nCookie=0\r\n"},
      {"a key found case-blind keeps its name", "bar-0", "VISIBLE", " 0 ", nullptr,
       "[Bar-0]\r\nVisible= 0 \r\nDocking=59419\r\n\r\n[PersonalInfo]\r\nCookie=0\r\n"},
      {"a new key goes before the blank line", "Bar-0", "Width", "32767", nullptr,
       "[Bar-0]\r\nVisible= 0 \r\nDocking=59419\r\nWidth=32767\r\n\r\n[PersonalInfo]\r\nCookie=0\r\n"},
      {"NULL value deletes the key", "Bar-0", "Docking", nullptr, nullptr,
       "[Bar-0]\r\nVisible= 0 \r\nWidth=32767\r\n\r\n[PersonalInfo]\r\nCookie=0\r\n"},
      {"a whole section replaced", "Bar-0", nullptr, nullptr, "a=1\0b=2\0",
       "[Bar-0]\r\na=1\r\nb=2\r\n\r\n[PersonalInfo]\r\nCookie=0\r\n"},
      {"NULL key deletes the section", "personalinfo", nullptr, nullptr, nullptr,
       "[Bar-0]\r\na=1\r\nb=2\r\n\r\n"},
      {"names are written trimmed", " New ", " k ", "v", nullptr, "[Bar-0]\r\na=1\r\nb=2\r\n\r\n[New]\r\nk=v\r\n"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    BOOL ok = s.section_data ? WritePrivateProfileSectionA(s.section, s.section_data, path.c_str())
                             : WritePrivateProfileStringA(s.section, s.key, s.value, path.c_str());
    EXPECT_TRUE(ok);
    EXPECT_EQ(s.expected, folder.read("Docking.ini"));
    // No temporary file may remain beside the ini file after a write.
    EXPECT_FALSE(folder.exists("Docking.ini.tmp"));
  }
  char buffer[16];
  // Reads back through the lookup call a key that only the section replacement wrote.
  GetPrivateProfileStringA("Bar-0", "b", "", buffer, sizeof buffer, path.c_str());
  EXPECT_STREQ("2", buffer);
}

// A write puts the whole file out again: LF ends become CRLF even on lines it did not change,
// while the blanks around "A = 1" stay.
TEST(PrivateProfile, CommentsAndBlankLinesSurviveAWrite) {
  tw::testing::TempFolder folder;
  folder.write("p.ini", "; settings\n[S]\n  A = 1  \n\n;end\n");
  ASSERT_TRUE(WritePrivateProfileStringA("S", "B", "2", folder.win("p.ini").c_str()));
  // B goes after ";end" because that comment is the last line of [S]; the blank line before it
  // lies inside the section, not at its end.
  EXPECT_EQ("; settings\r\n[S]\r\n  A = 1  \r\n\r\n;end\r\nB=2\r\n", folder.read("p.ini"));
}

TEST(PrivateProfile, DeletingWhatIsNotThereWritesNothing) {
  tw::testing::TempFolder folder;
  std::string path = folder.win("none.ini");
  // Deleting a key or a section from a missing file succeeds and must not create the file.
  EXPECT_TRUE(WritePrivateProfileStringA("S", "A", nullptr, path.c_str()));
  EXPECT_TRUE(WritePrivateProfileStringA("S", nullptr, nullptr, path.c_str()));
  EXPECT_FALSE(folder.exists("none.ini"));
  // With all three names NULL the call is a flush, which succeeds although there is nothing to
  // write.
  EXPECT_TRUE(WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str()));
  SetLastError(0);
  // A NULL section together with a key is no flush but an invalid argument.
  EXPECT_FALSE(WritePrivateProfileStringA(nullptr, "A", "1", path.c_str()));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
}

TEST(PrivateProfile, AFailedWriteLeavesTheOldFile) {
  tw::testing::TempFolder folder;
  const std::string old = "[S]\r\nA=old\r\n";
  folder.write("p.ini", old);
  std::string path = folder.win("p.ini");
  {
    // The new text, "[S]", "A=new" and two line ends, takes 12 bytes, so a budget of 4 makes the
    // write fail before it is complete.
    tw::testing::ScopedWriteBudget full_disk(4);
    EXPECT_FALSE(WritePrivateProfileStringA("S", "A", "new", path.c_str()));
    EXPECT_NE(static_cast<DWORD>(ERROR_SUCCESS), GetLastError());
  }
  // The old text must be whole again or still, and the half-written temporary file gone.
  EXPECT_EQ(old, folder.read("p.ini"));
  EXPECT_FALSE(folder.exists("p.ini.tmp"));

  // A file that exists but cannot be read is not replaced by the new key alone.
  CreateDirectoryA(folder.win("dir.ini").c_str(), nullptr);
  // A directory stands under this name, so there is something at the path but no text to read.
  EXPECT_FALSE(WritePrivateProfileStringA("S", "A", "1", folder.win("dir.ini").c_str()));
  // The folder of a full path is not created for the write.
  EXPECT_FALSE(WritePrivateProfileStringA("S", "A", "1", folder.win("missing\\p.ini").c_str()));
}

namespace {

// The same writes, one after the other, into the file at path.
void WriteBarsAndMore(const std::string& path) {
  // Each bar writes one number under its five keys: 1, 8 and 15 for bars 0, 1 and 2.
  for (int bar = 0; bar < 3; ++bar) {
    const std::string section = "BCGWorkspace-Bar" + std::to_string(bar);
    for (const char* key : {"BarID", "Visible", "Docking", "CX", "CY"})
      EXPECT_TRUE(WritePrivateProfileStringA(section.c_str(), key, std::to_string(bar * 7 + 1).c_str(), path.c_str()));
  }
  // Removes a key that the loop has just written, so a batch has to apply its own earlier writes
  // in order.
  EXPECT_TRUE(WritePrivateProfileStringA("BCGWorkspace-Bar1", "CX", nullptr, path.c_str()));
  EXPECT_TRUE(WritePrivateProfileStringA("Old", nullptr, nullptr, path.c_str()));
  EXPECT_TRUE(WritePrivateProfileSectionA("PersonalInfo", "Cookie=1\0Cache=0\0", path.c_str()));
  // The name matches [BCGWorkspace-Summary] of the caller's start text once trimmed and compared
  // case-blind, so Bars=9 is changed in place and no new section appears.
  EXPECT_TRUE(WritePrivateProfileStringA(" bcgworkspace-summary ", "Bars", " 3 ", path.c_str()));
}

}  // namespace

TEST(PrivateProfile, ABatchWritesTheFileOnceWithWhatEveryWriteWouldHaveWritten) {
  tw::testing::TempFolder folder;
  const std::string start = "; kept\r\n[Old]\r\nA=1\r\n[BCGWorkspace-Summary]\r\nBars=9\r\n";
  folder.write("plain.ini", start);
  folder.write("held.ini", start);
  // Run without a batch, this gives the reference text that the batch must reproduce byte for
  // byte.
  WriteBarsAndMore(folder.win("plain.ini"));
  const std::string expected = folder.read("plain.ini");
  const std::string path = folder.win("held.ini");
  {
    // The budget holds one file of the result, not a dozen rewrites.
    tw::testing::ScopedWriteBudget one_file(static_cast<long long>(expected.size()));
    // Declared after the budget and therefore destroyed before it, so the write at the end of the
    // batch still counts against the budget.
    tw::testing::ScopedProfileWriteBatch batch;
    WriteBarsAndMore(path);
    // Other processes still see the file as it was; the calls of this one
    // see the writes.
    EXPECT_EQ(start, folder.read("held.ini"));
    char buffer[64];
    // The held value is " 3 "; the lookup trims it, hence one character.
    EXPECT_EQ(1u, GetPrivateProfileStringA("BCGWorkspace-Summary", "Bars", "", buffer, sizeof buffer, path.c_str()));
    EXPECT_STREQ("3", buffer);
    EXPECT_EQ(0u, GetPrivateProfileStringA("Old", "A", "", buffer, sizeof buffer, path.c_str()));
    EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());
    // Bar 2 holds 2 * 7 + 1 = 15.
    EXPECT_EQ(15u, GetPrivateProfileIntA("BCGWorkspace-Bar2", "CY", 0, path.c_str()));
    // CX of bar 1 was deleted within the batch, so the default comes back; it passes through an
    // unsigned result, hence the cast.
    EXPECT_EQ(-1, static_cast<int>(GetPrivateProfileIntA("BCGWorkspace-Bar1", "CX", -1, path.c_str())));
    // A file the batch only read, or changed nothing in, is not written.
    EXPECT_TRUE(WritePrivateProfileStringA("S", "A", nullptr, folder.win("none.ini").c_str()));
    EXPECT_EQ(0u, GetPrivateProfileStringA("S", "A", "", buffer, sizeof buffer, folder.win("none.ini").c_str()));
  }
  // Checked after the scope has closed, since that is when the held text reaches the file.
  EXPECT_EQ(expected, folder.read("held.ini"));
  EXPECT_FALSE(folder.exists("held.ini.tmp"));
  EXPECT_FALSE(folder.exists("none.ini"));
}

TEST(PrivateProfile, InABatchAFlushWritesNowAndWritesThatCannotBeSavedAreRefused) {
  tw::testing::TempFolder folder;
  const std::string path = folder.win("p.ini");
  folder.write("locked.ini", "[S]\r\nA=1\r\n");
  ASSERT_EQ(0, chmod(folder.linux_of("locked.ini").c_str(), 0444));
  CreateDirectoryA(folder.win("dir.ini").c_str(), nullptr);
  // Lives to the end of the test, so a file that appears before then was written by a flush.
  tw::testing::ScopedProfileWriteBatch batch;
  ASSERT_TRUE(WritePrivateProfileStringA("S", "A", "1", path.c_str()));
  EXPECT_FALSE(folder.exists("p.ini"));
  // Three NULLs with a path flush that one file and leave the batch open for further writes.
  EXPECT_TRUE(WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str()));
  EXPECT_EQ("[S]\r\nA=1\r\n", folder.read("p.ini"));
  ASSERT_TRUE(WritePrivateProfileStringA("S", "B", "2", path.c_str()));
  EXPECT_TRUE(WritePrivateProfileStringA(nullptr, nullptr, nullptr, nullptr));  // every file held
  EXPECT_EQ("[S]\r\nA=1\r\nB=2\r\n", folder.read("p.ini"));

  // The refusal comes from the call itself, not at the end of the batch, when no caller could be
  // told that the value was lost.
  EXPECT_FALSE(WritePrivateProfileStringA("S", "A", "1", folder.win("missing\\p.ini").c_str()));
  EXPECT_TRUE(WritePrivateProfileStringA("S", "A", nullptr, folder.win("missing\\p.ini").c_str()))
      << "deleting what is not there changes nothing";
  EXPECT_FALSE(WritePrivateProfileStringA("S", "A", "1", folder.win("dir.ini").c_str()));
  if (geteuid() != 0) {  // root writes a read-only file all the same
    EXPECT_FALSE(WritePrivateProfileStringA("S", "A", "2", folder.win("locked.ini").c_str()));
    EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
  }
}

TEST(PrivateProfileDeathTest, AProcessThatEndsInsideABatchWritesWhatItHolds) {
  tw::testing::TempFolder folder;
  const std::string path = folder.win("p.ini");
  // The child is a fork of this process, so it writes into this folder.
  GTEST_FLAG_SET(death_test_style, "fast");
  // std::exit does not destroy local objects, so the batch's destructor never runs in the child.
  // The held write must reach the file through work done at process exit.
  EXPECT_EXIT(
      {
        tw::testing::ScopedProfileWriteBatch batch;
        WritePrivateProfileStringA("S", "A", "1", path.c_str());
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ("[S]\r\nA=1\r\n", folder.read("p.ini"));
}

TEST(PrivateProfile, ANameWithoutAFolderIsAFileOfTheWindowsFolder) {
  tw::testing::TempFolder folder;
  // Points the Windows folder at a path that does not exist yet and has a blank in its name.
  setenv("TWPLATFORM_WINDOWS_DIR", folder.linux_of("win dows").c_str(), 1);
  char path[MAX_PATH];
  ASSERT_EQ(folder.win("win dows").size(), GetWindowsDirectoryA(path, sizeof path));
  EXPECT_EQ(folder.win("win dows"), path);
  // The first write makes the missing folder; the names compare case-blind.
  EXPECT_TRUE(WritePrivateProfileStringA("S", "A", "1", "Layer.ini"));
  EXPECT_EQ("[S]\r\nA=1\r\n", folder.read("win dows/Layer.ini"));
  // Other case, same file: the reads below find both this section and the key written before it.
  EXPECT_TRUE(WritePrivateProfileSectionA("T", "B=2\0", "layer.INI"));
  char value[16];
  EXPECT_EQ(1u, GetPrivateProfileStringA("S", "A", "", value, sizeof value, "LAYER.ini"));
  EXPECT_STREQ("1", value);
  EXPECT_EQ(2u, GetPrivateProfileIntA("T", "B", 0, "Layer.ini"));
  char section[16];
  // "B=2" and its NUL make 4; the second NUL that ends the list is not counted.
  EXPECT_EQ(4u, GetPrivateProfileSectionA("T", section, sizeof section, "Layer.ini"));
  EXPECT_STREQ("B=2", section);
  // A name with a folder is used as given, relative ones included.
  EXPECT_TRUE(WritePrivateProfileStringA("S", "A", "2", folder.win("here.ini").c_str()));
  EXPECT_TRUE(folder.exists("here.ini"));
  EXPECT_FALSE(folder.exists("win dows/here.ini"));
  // Reads of a missing file make nothing.
  rmdir(folder.linux_of("empty").c_str());
  // A second Windows folder that does not exist, so a read that created it would be noticed.
  setenv("TWPLATFORM_WINDOWS_DIR", folder.linux_of("empty").c_str(), 1);
  EXPECT_EQ(1u, GetPrivateProfileStringA("S", "A", "d", value, sizeof value, "Layer.ini"));
  EXPECT_FALSE(folder.exists("empty"));
  // The environment belongs to the whole process, so later tests would otherwise inherit this
  // folder.
  unsetenv("TWPLATFORM_WINDOWS_DIR");
}
