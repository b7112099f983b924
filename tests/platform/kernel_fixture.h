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

// A child process (fork) on the test's desktop. The child runs body and
// ends with its result as exit code: 0 when all its checks held, else a
// number that names the first check that failed. The two sides talk by
// single bytes; a child that hangs is ended by an alarm after ten seconds,
// and one still running when the object goes is killed, so nothing waits
// for ever.
class Child {
 public:
  template <class Body>
  explicit Child(Body body) {
    int to_child[2], to_parent[2];
    if (pipe(to_child) != 0 || pipe(to_parent) != 0) return;
    m_pid = fork();
    if (m_pid == 0) {
      close(to_child[1]);
      close(to_parent[0]);
      m_in = to_child[0];
      m_out = to_parent[1];
      alarm(10);
      _exit(body(*this));
    }
    close(to_child[0]);
    close(to_parent[1]);
    m_in = to_parent[0];
    m_out = to_child[1];
  }
  ~Child() {
    if (m_pid > 0) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, nullptr, 0);
    }
    close(m_in);
    close(m_out);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return m_pid > 0; }
  void send(char c) { (void)!write(m_out, &c, 1); }
  // 0 when the other side is gone.
  char receive() {
    char c = 0;
    return read(m_in, &c, 1) == 1 ? c : 0;
  }
  // The child's exit code; -1 when it did not exit (killed by a signal).
  int wait() {
    int status = 0;
    pid_t pid = m_pid;
    m_pid = -1;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }

 private:
  pid_t m_pid = -1;
  int m_in = -1, m_out = -1;
};

}  // namespace tw::testing
