// Named and unnamed mutexes within one process: create and open, names,
// ownership, waits and their timeouts.
#include <string>

#include "kernel_fixture.h"

namespace tw::testing {
namespace {

using KernelMutex = KernelTest;

TEST_F(KernelMutex, CreateMakesANewMutexOrOpensTheExistingOne) {
  // A value no call here sets. Reading 0 afterwards shows that making a new mutex clears the last
  // error, which is how callers tell it from opening an existing one.
  SetLastError(0xDEAD);
  Owned first(CreateMutexA(nullptr, FALSE, "Exemplar-Mutex"));
  ASSERT_TRUE(first);
  EXPECT_EQ(0u, GetLastError());
  SetLastError(0xDEAD);
  Owned second(CreateMutexA(nullptr, FALSE, "Exemplar-Mutex"));
  ASSERT_TRUE(second);
  EXPECT_EQ(static_cast<DWORD>(ERROR_ALREADY_EXISTS), GetLastError());
  EXPECT_NE(first.get(), second.get());
  Owned opened(OpenMutexA(MUTEX_ALL_ACCESS, FALSE, "Exemplar-Mutex"));
  ASSERT_TRUE(opened);
  // The listing has one line per object, not per handle, so three open handles still show one
  // mutex.
  EXPECT_EQ("mutex Exemplar-Mutex\n", KernelObjects());

  // Three handles of one mutex: the ownership counts through all of them.
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(first.get(), 0));
  // This second wait, through another handle, raises the ownership count to 2. The releases
  // through opened and first bring it to 0, and the third one fails because nobody owns the mutex
  // any more.
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(second.get(), 0));
  EXPECT_TRUE(ReleaseMutex(opened.get()));
  EXPECT_TRUE(ReleaseMutex(first.get()));
  EXPECT_FALSE(ReleaseMutex(second.get()));
  EXPECT_EQ(static_cast<DWORD>(ERROR_NOT_OWNER), GetLastError());
}

TEST_F(KernelMutex, TheLastCloseRemovesTheMutex) {
  Owned first(CreateMutexA(nullptr, FALSE, "M"));
  Owned second(OpenMutexA(SYNCHRONIZE, FALSE, "M"));
  ASSERT_TRUE(first && second);
  // The name lives as long as any handle does. Only the second reset, closing the last one, frees
  // it for a new mutex.
  first.reset();
  EXPECT_EQ("mutex M\n", KernelObjects()) << "one handle is still open";
  second.reset();
  EXPECT_EQ("", KernelObjects());
  SetLastError(0xDEAD);
  EXPECT_EQ(nullptr, OpenMutexA(SYNCHRONIZE, FALSE, "M"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());
  Owned again(CreateMutexA(nullptr, FALSE, "M"));
  EXPECT_EQ(0u, GetLastError()) << "made afresh";
}

TEST_F(KernelMutex, NamesThatOpenNothing) {
  // Both objects stay open throughout, so the near misses below fail because of the name and not
  // because there is nothing to find.
  Owned mutex(CreateMutexA(nullptr, FALSE, "Exemplar-Mutex"));
  Owned block(Block("Exemplar-Shared-Data", 2056));
  const std::string too_long(MAX_PATH + 1, 'x');
  struct Case {
    const char* name;
    const char* object;
    DWORD open_error;
    // Opening and creating differ for a missing name and for none at all: opening needs an
    // existing name, while creating makes a new mutex, unnamed for null or "". A malformed name,
    // or one that shared memory holds, is refused by both.
    DWORD create_error;  // 0: CreateMutex makes it
  } const cases[] = {
      {"missing", "Nobody", ERROR_FILE_NOT_FOUND, 0},
      {"names are case-sensitive", "exemplar-mutex", ERROR_FILE_NOT_FOUND, 0},
      {"a backslash", "Exemplar\\Mutex", ERROR_BAD_PATHNAME, ERROR_BAD_PATHNAME},
      {"a backslash after the prefix", "Local\\Exemplar\\Mutex", ERROR_BAD_PATHNAME, ERROR_BAD_PATHNAME},
      {"a prefix of another case", "local\\Exemplar-Mutex", ERROR_BAD_PATHNAME, ERROR_BAD_PATHNAME},
      {"longer than MAX_PATH", too_long.c_str(), ERROR_FILENAME_EXCED_RANGE, ERROR_FILENAME_EXCED_RANGE},
      {"the name of shared memory", "Exemplar-Shared-Data", ERROR_INVALID_HANDLE, ERROR_INVALID_HANDLE},
      {"no name", nullptr, ERROR_INVALID_PARAMETER, 0},
      {"an empty name", "", ERROR_INVALID_PARAMETER, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetLastError(0xDEAD);
    EXPECT_EQ(nullptr, OpenMutexA(MUTEX_ALL_ACCESS, FALSE, c.object));
    EXPECT_EQ(c.open_error, GetLastError());
    SetLastError(0xDEAD);
    // Closed at the end of each pass, so a mutex made for one row does not exist for the next.
    Owned made(CreateMutexA(nullptr, FALSE, c.object));
    EXPECT_EQ(c.create_error == 0, made != nullptr);
    EXPECT_EQ(c.create_error, GetLastError());
  }
}

TEST_F(KernelMutex, WhichNamesNameTheSameMutex) {
  // Both names have exactly MAX_PATH characters, the longest allowed, and differ only in the last.
  // An implementation that shortened long names would take them for one.
  const std::string long_a = std::string(MAX_PATH - 1, 'n') + "a";
  const std::string long_b = std::string(MAX_PATH - 1, 'n') + "b";
  struct Case {
    const char* name;
    const char* first;
    const char* second;
    bool same;
  } const cases[] = {
      {"the same name", "Exemplar-Mutex", "Exemplar-Mutex", true},
      {"Local is the user's namespace", "Local\\Exemplar-Mutex", "Exemplar-Mutex", true},
      {"Global is a namespace of its own", "Global\\Exemplar-Mutex", "Exemplar-Mutex", false},
      {"another case", "Exemplar-Mutex", "EXEMPLAR-MUTEX", false},
      {"a trailing space", "Exemplar-Mutex ", "Exemplar-Mutex", false},
      {"a slash is an ordinary character", "a/b", "a%2Fb", false},
      {"dots", "..", ".", false},
      {"bytes above 127", "\x83\x40", "\x83\x41", false},
      {"long names that differ at the end", long_a.c_str(), long_b.c_str(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Owned first(CreateMutexA(nullptr, FALSE, c.first));
    ASSERT_TRUE(first);
    // The first mutex of each row must be new. Several rows use the same name, so this also relies
    // on both handles being closed at the end of the previous pass.
    ASSERT_EQ(0u, GetLastError());
    Owned second(CreateMutexA(nullptr, FALSE, c.second));
    ASSERT_TRUE(second);
    EXPECT_EQ(c.same ? static_cast<DWORD>(ERROR_ALREADY_EXISTS) : 0u, GetLastError());
  }
}

TEST_F(KernelMutex, ABackslashTrailByteIsPartOfItsCharacter) {
  struct Case {
    const char* name;
    UINT code_page;
    bool valid;
  } const cases[] = {
      {"a Japanese character", 932, true},
      {"two characters, the second a backslash", 1252, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same two bytes are read under each code page. In 932, 0x83 leads a two-byte character
    // and the 0x5C after it is no separator; in 1252, 0x5C is a backslash of its own and makes the
    // name invalid.
    ScopedCodePage cp(c.code_page);
    SetLastError(0xDEAD);
    Owned m(CreateMutexA(nullptr, FALSE, "\x83\x5c"));  // "so" in code page 932
    EXPECT_EQ(c.valid, m != nullptr);
    EXPECT_EQ(c.valid ? 0u : static_cast<DWORD>(ERROR_BAD_PATHNAME), GetLastError());
  }
}

TEST_F(KernelMutex, OwnershipIsRecursive) {
  struct Case {
    const char* name;
    const char* object;
  } const cases[] = {{"named", "Recursive"}, {"unnamed", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Creating with ownership counts as the first acquisition. The two waits make it 3, so exactly
    // three releases succeed and the fourth finds no owner.
    Owned m(CreateMutexA(nullptr, TRUE, c.object));
    ASSERT_TRUE(m);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(m.get(), 0));
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(m.get(), INFINITE)) << "owned: no wait";
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(ReleaseMutex(m.get())) << i;
    SetLastError(0xDEAD);
    EXPECT_FALSE(ReleaseMutex(m.get()));
    EXPECT_EQ(static_cast<DWORD>(ERROR_NOT_OWNER), GetLastError());
  }
}

TEST_F(KernelMutex, OnlyTheCreatorBecomesTheInitialOwner) {
  Owned created(CreateMutexA(nullptr, FALSE, "M"));
  // The request for initial ownership has no effect when the mutex already exists. The failed
  // release below shows it, and a caller that needs ownership has to wait for it.
  Owned opened(CreateMutexA(nullptr, TRUE, "M"));
  ASSERT_EQ(static_cast<DWORD>(ERROR_ALREADY_EXISTS), GetLastError());
  EXPECT_FALSE(ReleaseMutex(opened.get()));
  EXPECT_EQ(static_cast<DWORD>(ERROR_NOT_OWNER), GetLastError());
}

TEST_F(KernelMutex, AnotherThreadsMutexCannotBeReleasedOrTaken) {
  Owned m(CreateMutexA(nullptr, FALSE, "Busy"));
  {
    // The constructor returns only after the thread has tried to take the mutex, so result() can
    // be read at once. Leaving the block makes the thread release it and joins it, which is why
    // the wait after the block succeeds.
    OtherThread owner(m.get());
    ASSERT_EQ(WAIT_OBJECT_0, owner.result());
    SetLastError(0xDEAD);
    EXPECT_FALSE(ReleaseMutex(m.get()));
    EXPECT_EQ(static_cast<DWORD>(ERROR_NOT_OWNER), GetLastError());
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(m.get(), 0));
  }
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(m.get(), 0)) << "released by its owner";
  EXPECT_TRUE(ReleaseMutex(m.get()));
}

TEST_F(KernelMutex, TimeoutsRunOnTheManualClock) {
  // Waits advance this clock instead of sleeping, so the 250 ms pass without real time. The owner
  // holds the mutex until the end of the test, so no wait below can succeed.
  ManualClock clock;
  Owned m(CreateMutexA(nullptr, FALSE, "Busy"));
  OtherThread owner(m.get());
  struct Case {
    const char* name;
    DWORD timeout;
    DWORD result;
    // A timeout is a result and not a failure, so the last error keeps the 0xDEAD set before the
    // call. Only the refused INFINITE wait, which nothing could ever end, sets one.
    DWORD error;
    std::uint64_t moved_ms;
  } const cases[] = {
      {"0 only tests", 0, WAIT_TIMEOUT, 0xDEAD, 0},
      {"a timeout lets its time pass", 250, WAIT_TIMEOUT, 0xDEAD, 250},
      {"INFINITE would hang the test", INFINITE, WAIT_FAILED, ERROR_POSSIBLE_DEADLOCK, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::uint64_t start = clock.now_ms();
    SetLastError(0xDEAD);
    EXPECT_EQ(c.result, WaitForSingleObject(m.get(), c.timeout));
    EXPECT_EQ(c.error, GetLastError());
    EXPECT_EQ(c.moved_ms, clock.now_ms() - start);
  }
  // The refused wait also logs this line. The fixture compares the log with this list at the end
  // of each test, so a missing or an extra line fails it.
  expected_fixmes = {"WaitForSingleObject INFINITE on the manual clock"};
}

TEST_F(KernelMutex, WaitsRefuseHandlesTheyCannotWaitOn) {
  Owned block(Block("Exemplar-Shared-Data", 2056));
  Owned mutex(CreateMutexA(nullptr, FALSE, "M"));
  // Opened with the right to modify but not to wait. The handle is valid, so the wait reports
  // denied access where the other rows report an invalid handle.
  Owned no_synchronize(OpenMutexA(MUTEX_MODIFY_STATE, FALSE, "M"));
  struct Case {
    const char* name;
    HANDLE handle;
    DWORD error;
  } const cases[] = {
      {"no handle", nullptr, ERROR_INVALID_HANDLE},
      {"a handle never opened", ValueToHandle(0x7FFC), ERROR_INVALID_HANDLE},
      {"shared memory", block.get(), ERROR_INVALID_HANDLE},
      {"a mutex opened without SYNCHRONIZE", no_synchronize.get(), ERROR_ACCESS_DENIED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetLastError(0xDEAD);
    EXPECT_EQ(WAIT_FAILED, WaitForSingleObject(c.handle, 0));
    EXPECT_EQ(c.error, GetLastError());
  }
  SetLastError(0xDEAD);
  // An object of the wrong kind gives an invalid handle error, not the "not owner" error of a
  // mutex held by someone else.
  EXPECT_FALSE(ReleaseMutex(block.get()));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), GetLastError());
}

TEST_F(KernelMutex, WaitForAnyTakesTheFirstFreeOne) {
  Owned busy(CreateMutexA(nullptr, FALSE, "Busy"));
  Owned free_one(CreateMutexA(nullptr, FALSE, "Free"));
  OtherThread owner(busy.get());
  HANDLE both[] = {busy.get(), free_one.get()};
  // The result carries the index of the object taken: index 0 is busy, so the wait takes index 1.
  // Only that one is then owned, as the two releases show.
  EXPECT_EQ(WAIT_OBJECT_0 + 1, WaitForMultipleObjects(2, both, FALSE, 0));
  EXPECT_TRUE(ReleaseMutex(free_one.get()));
  EXPECT_FALSE(ReleaseMutex(busy.get()));
}

TEST_F(KernelMutex, WaitForAllTakesAllOrNone) {
  Owned a(CreateMutexA(nullptr, FALSE, "A"));
  Owned b(CreateMutexA(nullptr, FALSE, "B"));
  HANDLE both[] = {a.get(), b.get()};
  {
    OtherThread owner(b.get());
    // The mutex a is free but b is held, so the wait ends with neither. Had it kept a, the release
    // on the next line would succeed.
    EXPECT_EQ(WAIT_TIMEOUT, WaitForMultipleObjects(2, both, TRUE, 0));
    EXPECT_FALSE(ReleaseMutex(a.get())) << "the free one was given back";
  }
  EXPECT_EQ(WAIT_OBJECT_0, WaitForMultipleObjects(2, both, TRUE, 0));
  EXPECT_TRUE(ReleaseMutex(a.get()));
  EXPECT_TRUE(ReleaseMutex(b.get()));
}

TEST_F(KernelMutex, WaitForMultipleRefusesBadLists) {
  Owned a(CreateMutexA(nullptr, FALSE, "A"));
  Owned a_again(OpenMutexA(SYNCHRONIZE, FALSE, "A"));
  // One handle more than a wait accepts. All are valid, so the row that passes the whole array can
  // only fail for its count.
  HANDLE many[MAXIMUM_WAIT_OBJECTS + 1];
  for (HANDLE& h : many) h = a.get();
  // Two different handles of one mutex. The refusal in a wait for all goes by the object behind
  // the handles, not by their values; a wait for any allows the repetition and takes the first.
  HANDLE twice[] = {a.get(), a_again.get()};
  struct Case {
    const char* name;
    DWORD count;
    const HANDLE* handles;
    BOOL all;
    DWORD result;
  } const cases[] = {
      {"none", 0, many, FALSE, WAIT_FAILED},
      {"more than the most", MAXIMUM_WAIT_OBJECTS + 1, many, FALSE, WAIT_FAILED},
      {"one mutex twice, all of them", 2, twice, TRUE, WAIT_FAILED},
      {"one mutex twice, any of them", 2, twice, FALSE, WAIT_OBJECT_0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetLastError(0xDEAD);
    EXPECT_EQ(c.result, WaitForMultipleObjects(c.count, c.handles, c.all, 0));
    EXPECT_EQ(c.result == WAIT_FAILED ? static_cast<DWORD>(ERROR_INVALID_PARAMETER) : 0xDEADu, GetLastError());
  }
  // Only the last row acquired the mutex, and only once, so a single release gives it back.
  EXPECT_TRUE(ReleaseMutex(a.get()));
}

// Without a usable desktop folder the process still has its named objects,
// as its own.
TEST(KernelNoDesktop, NamedObjectsStayInTheProcess) {
  TempFolder folder;
  folder.write("not-a-folder", "");
  // The path names an ordinary file, so no desktop folder can be used there.
  ScopedDesktopFolder desktop(folder.linux_of("not-a-folder"));
  Owned m(CreateMutexA(nullptr, TRUE, "Exemplar-Mutex"));
  ASSERT_TRUE(m);
  EXPECT_EQ(0u, GetLastError());
  Owned again(CreateMutexA(nullptr, FALSE, "Exemplar-Mutex"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_ALREADY_EXISTS), GetLastError());
  // The ownership taken when m was created is released through the second handle, so both lead to
  // the same mutex.
  EXPECT_TRUE(ReleaseMutex(again.get())) << "one mutex";

  Owned block(Block("Exemplar-Shared-Data", 2056));
  ASSERT_TRUE(block);
  Owned opened(OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, "Exemplar-Shared-Data"));
  ASSERT_TRUE(opened);
  View a = Map(block.get());
  View b = Map(opened.get());
  ASSERT_TRUE(a && b);
  // The last byte of the 2056-byte block. Written through one view and read through the other, it
  // shows that both map the same memory to its very end.
  a.get()[2055] = 1;
  EXPECT_EQ(1, b.get()[2055]);
  // Mutexes and shared memory share one set of names here too, so the name of the block cannot
  // become a mutex.
  EXPECT_EQ(static_cast<HANDLE>(nullptr), CreateMutexA(nullptr, FALSE, "Exemplar-Shared-Data"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), GetLastError());

  // With both handles closed the name is gone, the same rule as for objects on a desktop.
  m.reset();
  again.reset();
  EXPECT_EQ(nullptr, OpenMutexA(SYNCHRONIZE, FALSE, "Exemplar-Mutex"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());
}

}  // namespace
}  // namespace tw::testing
