// The save helper: the target holds its old bytes or all the new ones.
#include <gtest/gtest.h>

#include <string>

#include "core/SaveFile.h"
#include "platform/testing/base.h"

namespace {

// Passes pointer and length, so zero bytes in the content are saved like others.
BOOL Save(const tw::testing::TempFolder& folder, const char* name, const std::string& bytes) {
  return SaveFileContents(folder.win(name).c_str(), bytes.data(), bytes.size());
}

}  // namespace

TEST(SaveFile, WritesAndReplaces) {
  tw::testing::TempFolder folder;
  struct Case {
    const char* name;
    const char* before;  // NULL: no file yet
    // Holds its own length because the binary row begins with a zero byte, which would end a plain
    // C string at once.
    std::string bytes;
  };
  const Case cases[] = {
      {"new file", nullptr, "abc"},
      {"replaces", "old content, longer than the new", "new"},
      {"empty", "old", ""},
      {"binary", nullptr, std::string("\0\r\n\xFF", 4)},
  };
  // The rows share one folder, so the "new file" row has to stay first: after it, f.dat exists.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.before) folder.write("f.dat", c.before);
    ASSERT_TRUE(Save(folder, "f.dat", c.bytes));
    EXPECT_EQ(c.bytes, folder.read("f.dat"));
    EXPECT_FALSE(folder.exists("f.dat.tmp"));
  }
}

TEST(SaveFile, FailureKeepsTheOldFile) {
  tw::testing::TempFolder folder;
  const std::string old = "the previous good copy";
  // Larger than the 1000-byte budget, so that row runs out of space partway through the data.
  const std::string bytes(4096, 'n');
  struct Case {
    const char* name;
    void (*arrange)(const tw::testing::TempFolder&);
    long long budget;  // bytes the disk takes; -1: no limit
    bool temp_is_folder = false;
  };
  const Case cases[] = {
      {"disk full at once", nullptr, 0},
      {"disk full midway", nullptr, 1000},
      {"read-only target",
       [](const tw::testing::TempFolder& f) { SetFileAttributesA(f.win("f.dat").c_str(), FILE_ATTRIBUTE_READONLY); },
       -1},
      {"temporary name taken by a folder",
       [](const tw::testing::TempFolder& f) { CreateDirectoryA(f.win("f.dat.tmp").c_str(), nullptr); }, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes what the previous row arranged: a read-only f.dat could not be rewritten, and a
    // folder would still hold the temporary name. In the first row there is nothing to undo and
    // both calls simply fail.
    SetFileAttributesA(folder.win("f.dat").c_str(), FILE_ATTRIBUTE_NORMAL);
    RemoveDirectoryA(folder.win("f.dat.tmp").c_str());
    folder.write("f.dat", old);
    if (c.arrange) c.arrange(folder);
    BOOL ok;
    if (c.budget >= 0) {
      // The limit covers just the save; the old file was written before it starts.
      tw::testing::ScopedWriteBudget budget(c.budget);
      ok = Save(folder, "f.dat", bytes);
    } else {
      ok = Save(folder, "f.dat", bytes);
    }
    EXPECT_FALSE(ok);
    EXPECT_NE(0u, GetLastError());
    EXPECT_EQ(old, folder.read("f.dat"));
    // In the folder row f.dat.tmp is the folder made by the test itself, so it is expected to
    // remain.
    if (!c.temp_is_folder) EXPECT_FALSE(folder.exists("f.dat.tmp"));
  }
  EXPECT_FALSE(Save(folder, "missing folder\\f.dat", bytes));
  EXPECT_FALSE(folder.exists("missing folder"));
}

TEST(SaveFile, ATargetThatHoldsTheBytesAlreadyIsNotWrittenAgain) {
  tw::testing::TempFolder folder;
  const std::string bytes = "[Generic]\r\nAlertQuit=0\r\n";
  ASSERT_TRUE(Save(folder, "f.ini", bytes));
  // With a full disk only a save that needs no write succeeds.
  tw::testing::ScopedWriteBudget full_disk(0);
  EXPECT_TRUE(Save(folder, "f.ini", bytes));
  EXPECT_EQ(bytes, folder.read("f.ini"));
  folder.write("empty.ini", "");
  EXPECT_TRUE(Save(folder, "empty.ini", ""));
  // Other bytes of the same length, or a longer file, are written.
  EXPECT_FALSE(Save(folder, "f.ini", "[Generic]\r\nAlertQuit=1\r\n"));
  EXPECT_FALSE(Save(folder, "f.ini", bytes.substr(0, 5)));
  EXPECT_EQ(bytes, folder.read("f.ini"));
  EXPECT_FALSE(folder.exists("f.ini.tmp"));
  // A large file is compared piece by piece: a difference in its last byte,
  // far past the first piece, still makes the save write.
  std::string large(200000, 'x');
  folder.write("large.ini", large);
  EXPECT_TRUE(Save(folder, "large.ini", large));
  large.back() = 'y';
  EXPECT_FALSE(Save(folder, "large.ini", large));
}

TEST(SaveFile, SavesInAGroupAreInPlaceWhenTheyReturn) {
  // A group changes when the folders' entries reach the disk, nothing that
  // can be seen: each save has its file in place and its result at once,
  // in nested groups too.
  tw::testing::TempFolder folder;
  folder.write("old.ini", "old");
  folder.write("locked.ini", "locked");
  SetFileAttributesA(folder.win("locked.ini").c_str(), FILE_ATTRIBUTE_READONLY);
  {
    CSaveFileGroup outer;
    ASSERT_TRUE(Save(folder, "new.ini", "new"));
    EXPECT_EQ("new", folder.read("new.ini"));
    {
      CSaveFileGroup inner;
      ASSERT_TRUE(Save(folder, "old.ini", "replaced"));
      EXPECT_EQ("replaced", folder.read("old.ini"));
      EXPECT_FALSE(Save(folder, "locked.ini", "changed")) << "a refused save says so at once";
      EXPECT_EQ("locked", folder.read("locked.ini"));
    }
    ASSERT_TRUE(Save(folder, "late.ini", "late"));
    EXPECT_FALSE(Save(folder, "missing folder\\f.ini", "x"));
  }
  EXPECT_EQ("new", folder.read("new.ini"));
  EXPECT_EQ("replaced", folder.read("old.ini"));
  EXPECT_EQ("late", folder.read("late.ini"));
  for (const char* name : {"new.ini.tmp", "old.ini.tmp", "locked.ini.tmp", "late.ini.tmp"})
    EXPECT_FALSE(folder.exists(name)) << name;
  SetFileAttributesA(folder.win("locked.ini").c_str(), FILE_ATTRIBUTE_NORMAL);
  // Outside a group saves go on as before.
  EXPECT_TRUE(Save(folder, "old.ini", "after"));
  EXPECT_EQ("after", folder.read("old.ini"));
}

TEST(SaveFile, SavesOfABackgroundGroupAreInPlaceWhenItFinishes) {
  // Each save answers at once for what it can know at the call; the files
  // reach their place beside the caller, the later of two saves of one file
  // wins, and by Finish and by the group's end every file is in place with
  // no temporary file left.
  tw::testing::TempFolder folder;
  folder.write("old.ini", "old");
  folder.write("same.ini", "same");
  folder.write("locked.ini", "locked");
  SetFileAttributesA(folder.win("locked.ini").c_str(), FILE_ATTRIBUTE_READONLY);
  CreateDirectoryA(folder.win("folder.ini").c_str(), nullptr);
  {
    CSaveFileGroup outer(TRUE);
    ASSERT_TRUE(Save(folder, "new.ini", "new"));
    ASSERT_TRUE(Save(folder, "old.ini", "first"));
    {
      // A group nested in a background group saves so too.
      CSaveFileGroup inner;
      ASSERT_TRUE(Save(folder, "old.ini", "second, longer"));
      ASSERT_TRUE(Save(folder, "OLD.INI", "third"));
      ASSERT_TRUE(Save(folder, "same.ini", "same"));
      ASSERT_TRUE(Save(folder, "empty.ini", ""));
    }
    // What the move would refuse, or a missing folder, is refused at the call.
    EXPECT_FALSE(Save(folder, "locked.ini", "changed"));
    EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
    EXPECT_FALSE(Save(folder, "folder.ini", "x"));
    EXPECT_FALSE(Save(folder, "missing folder\\f.ini", "x"));
    // More saves than flushes wait at once.
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(Save(folder, ("many" + std::to_string(i) + ".ini").c_str(), std::to_string(i)));
    CString strFailed = _T("untouched");
    ASSERT_TRUE(outer.Finish(&strFailed));
    EXPECT_EQ(CString(_T("untouched")), strFailed);
    EXPECT_EQ("new", folder.read("new.ini"));
    EXPECT_EQ("third", folder.read("old.ini"));
    EXPECT_EQ("same", folder.read("same.ini"));
    EXPECT_TRUE(folder.exists("empty.ini"));
    EXPECT_EQ("", folder.read("empty.ini"));
    for (int i = 0; i < 20; ++i) EXPECT_EQ(std::to_string(i), folder.read("many" + std::to_string(i) + ".ini"));
    ASSERT_TRUE(Save(folder, "late.ini", "late"));
  }
  EXPECT_EQ("late", folder.read("late.ini"));
  EXPECT_EQ("locked", folder.read("locked.ini"));
  for (const char* name : {"new.ini.tmp", "old.ini.tmp", "same.ini.tmp", "empty.ini.tmp", "locked.ini.tmp",
                           "folder.ini.tmp", "late.ini.tmp", "many0.ini.tmp", "many19.ini.tmp"})
    EXPECT_FALSE(folder.exists(name)) << name;
  SetFileAttributesA(folder.win("locked.ini").c_str(), FILE_ATTRIBUTE_NORMAL);
  // After the group saves are in place when they return again.
  EXPECT_TRUE(Save(folder, "old.ini", "after"));
  EXPECT_EQ("after", folder.read("old.ini"));
}

TEST(SaveFile, ABackgroundGroupInsideAnotherPutsItsFilesInPlaceWhenItEnds) {
  tw::testing::TempFolder folder;
  CSaveFileGroup outer;
  {
    CSaveFileGroup background(TRUE);
    ASSERT_TRUE(Save(folder, "a.ini", "a"));
    ASSERT_TRUE(Save(folder, "b.ini", "b"));
  }
  EXPECT_EQ("a", folder.read("a.ini"));
  EXPECT_EQ("b", folder.read("b.ini"));
  EXPECT_FALSE(folder.exists("a.ini.tmp"));
  // The outer group saves as before: in place when the save returns.
  ASSERT_TRUE(Save(folder, "c.ini", "c"));
  EXPECT_EQ("c", folder.read("c.ini"));
}

TEST(SaveFile, AFlushThatFailsInTheBackgroundIsReportedByFinish) {
  // The save had answered TRUE: the failure comes with Finish, once, with
  // the file's path, and the file keeps its old content.
  tw::testing::TempFolder folder;
  folder.write("f.ini", "old");
  CSaveFileGroup group(TRUE);
  {
    tw::testing::ScopedFlushFailure failing_disk;
    ASSERT_TRUE(Save(folder, "f.ini", "new"));
    CString strFailed;
    EXPECT_FALSE(group.Finish(&strFailed));
    EXPECT_EQ(static_cast<DWORD>(ERROR_WRITE_FAULT), GetLastError());
    EXPECT_EQ(CString(folder.win("f.ini").c_str()), strFailed);
  }
  EXPECT_EQ("old", folder.read("f.ini"));
  EXPECT_FALSE(folder.exists("f.ini.tmp"));
  ASSERT_TRUE(Save(folder, "f.ini", "new"));
  EXPECT_TRUE(group.Finish()) << "a failure is reported once";
  EXPECT_EQ("new", folder.read("f.ini"));
}

TEST(SaveFile, AFlushThatFailsOutsideTheBackgroundFailsTheSave) {
  tw::testing::TempFolder folder;
  folder.write("f.ini", "old");
  tw::testing::ScopedFlushFailure failing_disk;
  EXPECT_FALSE(Save(folder, "f.ini", "new"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_WRITE_FAULT), GetLastError());
  EXPECT_EQ("old", folder.read("f.ini"));
  EXPECT_FALSE(folder.exists("f.ini.tmp"));
}
