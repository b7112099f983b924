// Mutexes and shared memory between two processes of one desktop: the
// browser's single instance and the block it shares with the favorites tool.
#include <cstring>
#include <string>

#include "kernel_fixture.h"

namespace tw::testing {
namespace {

using KernelProcess = KernelTest;

constexpr DWORD kMainWindow = 0x00020004;
constexpr DWORD kEditorWindow = 0x00020008;

DWORD ReadDword(const BYTE* p) {
  DWORD v = 0;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// The favorites tool's side: it finds the browser's mutex and block, runs
// with its own mutex held, and tells the browser its window. Returns the
// number of the first check that failed.
int RunTool(ChildProcess& parent) {
  HANDLE browser = CreateMutexA(nullptr, FALSE, "Exemplar-Mutex");
  if (!browser || GetLastError() != ERROR_ALREADY_EXISTS) return 1;
  if (WaitForSingleObject(browser, 0) != WAIT_TIMEOUT) return 2;  // the browser owns it
  HANDLE tool = CreateMutexA(nullptr, TRUE, "Exemplar-Tool-Mutex");
  if (!tool || GetLastError() != 0) return 3;
  HANDLE block = Block("Exemplar-Shared-Data", 2056);
  if (!block || GetLastError() != ERROR_ALREADY_EXISTS) return 4;
  auto* shared = static_cast<BYTE*>(MapViewOfFile(block, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  if (!shared || ReadDword(shared + 4) != kMainWindow) return 5;
  std::memcpy(shared, &kEditorWindow, 4);
  std::strcpy(reinterpret_cast<char*>(shared) + 1032, "http://example.com/");
  parent.Tell("r");
  // Runs until the browser has looked; ends without closing anything.
  return parent.Hear() == "q" ? 0 : 6;
}

TEST_F(KernelProcess, TheToolSeesTheBrowsersMutexAndBytesAndTheBrowserSeesTheTools) {
  Owned browser(CreateMutexA(nullptr, FALSE, "Exemplar-Mutex"));
  ASSERT_EQ(0u, GetLastError());
  ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(browser.get(), 0));
  Owned block(Block("Exemplar-Shared-Data", 2056));
  View shared = Map(block.get());
  ASSERT_TRUE(shared);
  std::memcpy(shared.get() + 4, &kMainWindow, 4);

  ChildProcess tool(RunTool);
  ASSERT_TRUE(tool.started());
  ASSERT_EQ("r", tool.Hear()) << "the tool ended early with " << tool.Wait();
  EXPECT_EQ(kEditorWindow, ReadDword(shared.get()));
  EXPECT_STREQ("http://example.com/", reinterpret_cast<char*>(shared.get()) + 1032);
  {
    // Its mutex exists while it runs.
    Owned running(OpenMutexA(MUTEX_ALL_ACCESS, FALSE, "Exemplar-Tool-Mutex"));
    EXPECT_TRUE(running);
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(running.get(), 0)) << "the tool owns it";
  }
  tool.Tell("q");
  EXPECT_EQ(0, tool.Wait());

  // Its end closed its handles: its mutex is gone, the block stays ours.
  SetLastError(0xDEAD);
  EXPECT_EQ(nullptr, OpenMutexA(MUTEX_ALL_ACCESS, FALSE, "Exemplar-Tool-Mutex"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());
  EXPECT_EQ("mutex Exemplar-Mutex\nsection Exemplar-Shared-Data 2056\n", KernelObjects());
  EXPECT_EQ(kEditorWindow, ReadDword(shared.get()));
  EXPECT_TRUE(ReleaseMutex(browser.get()));
}

TEST_F(KernelProcess, AMutexWhoseOwnerEndedIsAbandoned) {
  Owned a(CreateMutexA(nullptr, FALSE, "A"));
  Owned b(CreateMutexA(nullptr, FALSE, "B"));
  ChildProcess owner([](ChildProcess& parent) {
    HANDLE a = OpenMutexA(SYNCHRONIZE, FALSE, "A");
    HANDLE b = OpenMutexA(SYNCHRONIZE, FALSE, "B");
    if (WaitForSingleObject(a, 0) != WAIT_OBJECT_0 || WaitForSingleObject(b, 0) != WAIT_OBJECT_0) return 1;
    parent.Tell("o");
    return parent.Hear() == "q" ? 0 : 2;  // ends owning both
  });
  ASSERT_EQ("o", owner.Hear()) << "the owner ended early with " << owner.Wait();
  EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(a.get(), 0)) << "owned by the other process";
  owner.Tell("q");
  ASSERT_EQ(0, owner.Wait());

  {
    // A wait for all that cannot take them all leaves them abandoned.
    Owned busy(CreateMutexA(nullptr, FALSE, "Busy"));
    OtherThread holder(busy.get());
    HANDLE with_busy[] = {a.get(), busy.get()};
    EXPECT_EQ(WAIT_TIMEOUT, WaitForMultipleObjects(2, with_busy, TRUE, 0));
  }
  HANDLE both[] = {b.get(), a.get()};
  EXPECT_EQ(WAIT_ABANDONED_0, WaitForMultipleObjects(2, both, TRUE, 0)) << "the first abandoned one";
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(a.get(), 0)) << "ours now, recursively";
  EXPECT_TRUE(ReleaseMutex(a.get()));
  EXPECT_TRUE(ReleaseMutex(a.get()));
  EXPECT_TRUE(ReleaseMutex(b.get()));
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(a.get(), 0)) << "released properly: no longer abandoned";
  EXPECT_TRUE(ReleaseMutex(a.get()));
}

TEST_F(KernelProcess, ObjectsOfAnEndedProcessGoWithIt) {
  ChildProcess creator([](ChildProcess& parent) {
    HANDLE m = CreateMutexA(nullptr, TRUE, "Orphan");
    HANDLE block = Block("Orphan-Data", 64);
    auto* bytes = static_cast<BYTE*>(MapViewOfFile(block, FILE_MAP_WRITE, 0, 0, 0));
    if (!m || !bytes) return 1;
    std::memset(bytes, 0xAB, 64);
    parent.Tell("m");
    return 0;  // ends without closing or unmapping
  });
  ASSERT_EQ("m", creator.Hear()) << "the creator ended early with " << creator.Wait();
  ASSERT_EQ(0, creator.Wait());

  EXPECT_EQ("mutex Orphan (left over)\nsection Orphan-Data 64 (left over)\n", KernelObjects());
  SetLastError(0xDEAD);
  EXPECT_EQ(nullptr, OpenMutexA(SYNCHRONIZE, FALSE, "Orphan"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());
  Owned block(Block("Orphan-Data", 64));
  EXPECT_EQ(0u, GetLastError()) << "a new block";
  View view = Map(block.get());
  ASSERT_TRUE(view);
  for (int i = 0; i < 64; ++i) ASSERT_EQ(0, view.get()[i]) << i;
  EXPECT_EQ("section Orphan-Data 64\n", KernelObjects());
}

TEST_F(KernelProcess, AWaiterInAnotherProcessGetsTheMutexWhenItIsReleased) {
  // The real clock: the other process really waits.
  Owned m(CreateMutexA(nullptr, TRUE, "Handed"));
  ChildProcess waiter([](ChildProcess& parent) {
    HANDLE m = OpenMutexA(SYNCHRONIZE, FALSE, "Handed");
    if (!m) return 1;
    parent.Tell("w");
    if (WaitForSingleObject(m, 5000) != WAIT_OBJECT_0) return 2;
    parent.Tell("g");
    return parent.Hear() == "q" ? 0 : 3;
  });
  ASSERT_EQ("w", waiter.Hear()) << "the waiter ended early with " << waiter.Wait();
  EXPECT_TRUE(ReleaseMutex(m.get()));
  ASSERT_EQ("g", waiter.Hear()) << "the waiter ended with " << waiter.Wait();
  EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(m.get(), 0)) << "the waiter owns it";
  waiter.Tell("q");
  EXPECT_EQ(0, waiter.Wait());
  EXPECT_EQ(WAIT_ABANDONED, WaitForSingleObject(m.get(), 0)) << "the waiter ended owning it";
  EXPECT_TRUE(ReleaseMutex(m.get()));
}

}  // namespace
}  // namespace tw::testing
