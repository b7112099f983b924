#pragma once
// Shared set-up of the kernel object tests: a desktop of the test's own,
// handles that close themselves, another thread that holds a mutex, and a
// child process on the same desktop.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <windows.h>

#include "platform/testing/base.h"
#include "platform/testing/child.h"
#include "platform/testing/kernel.h"
#include "platform/testing/user.h"

namespace tw::testing {

struct HandleCloser {
  void operator()(void* h) const { CloseHandle(h); }
};
using Owned = std::unique_ptr<void, HandleCloser>;

struct ViewUnmapper {
  void operator()(BYTE* p) const { UnmapViewOfFile(p); }
};
using View = std::unique_ptr<BYTE, ViewUnmapper>;

inline View Map(HANDLE mapping, DWORD access = FILE_MAP_ALL_ACCESS, DWORD offset = 0, SIZE_T bytes = 0) {
  return View(static_cast<BYTE*>(MapViewOfFile(mapping, access, 0, offset, bytes)));
}

inline HANDLE Block(const char* name, DWORD size, DWORD protect = PAGE_READWRITE) {
  return CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, protect, 0, size, name);
}

class KernelTest : public ::testing::Test {
 protected:
  void SetUp() override { TakeFixmes(); }
  void TearDown() override {
    EXPECT_EQ("", KernelObjects()) << "objects left open at the end of the test";
    EXPECT_EQ(expected_fixmes, TakeFixmes());
  }

  TempFolder folder;
  ScopedDesktopFolder desktop{folder.linux_of("desktop")};
  std::vector<std::string> expected_fixmes;
};

// Another thread of this process that owns a mutex from construction until
// destruction (taken with a wait of 0: the mutex must be free).
class OtherThread {
 public:
  explicit OtherThread(HANDLE mutex) {
    std::future<void> taken = m_taken.get_future();
    std::future<void> go = m_go.get_future();
    m_thread = std::thread([this, mutex, go = std::move(go)]() mutable {
      m_result = WaitForSingleObject(mutex, 0);
      m_taken.set_value();
      go.wait();
      ReleaseMutex(mutex);
    });
    taken.wait();
  }
  ~OtherThread() {
    m_go.set_value();
    m_thread.join();
  }
  DWORD result() const { return m_result; }

 private:
  std::promise<void> m_taken, m_go;
  DWORD m_result = WAIT_FAILED;
  std::thread m_thread;
};

}  // namespace tw::testing
