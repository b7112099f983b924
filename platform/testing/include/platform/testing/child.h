#pragma once
// A forked child process for tests that need a second process on the same
// desktop (the child inherits the test's desktop folder).
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

namespace tw::testing {

// A forked child on the test's desktop. The child runs body and ends with
// its result as exit code. The two sides talk in lines; every wait for a
// line is bounded, a child that hangs is ended by an alarm after ten
// seconds, and one still running when the object goes is killed.
class ChildProcess {
 public:
  template <class Body>
  explicit ChildProcess(Body body) {
    int to_child[2], to_parent[2];
    if (pipe(to_child) != 0 || pipe(to_parent) != 0) return;
    std::fflush(nullptr);
    m_pid = fork();
    if (m_pid == 0) {
      close(to_child[1]);
      close(to_parent[0]);
      m_in = to_child[0];
      m_out = to_parent[1];
      alarm(10);
      int code = 99;
      try {
        code = body(*this);
      } catch (...) {
        code = 98;
      }
      _exit(code);
    }
    close(to_child[0]);
    close(to_parent[1]);
    m_in = to_parent[0];
    m_out = to_child[1];
  }
  ~ChildProcess() {
    Kill();
    close(m_in);
    close(m_out);
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return m_pid > 0; }
  pid_t pid() const { return m_pid; }
  void Tell(std::string_view line) {
    std::string s(line);
    s += '\n';
    (void)!write(m_out, s.data(), s.size());
  }
  // The next line from the other side; "" when it ended or none came in
  // time (0: only what has come already).
  std::string Hear(int timeout_ms = 5000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
      if (auto nl = m_buffer.find('\n'); nl != std::string::npos) {
        std::string line = m_buffer.substr(0, nl);
        m_buffer.erase(0, nl + 1);
        return line;
      }
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      pollfd p{m_in, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(std::max<long long>(left.count(), 0))) <= 0) return "";
      char buf[4096];
      ssize_t n = read(m_in, buf, sizeof buf);
      if (n <= 0) return "";
      m_buffer.append(buf, static_cast<std::size_t>(n));
    }
  }
  // The child's exit code; -1 when it was killed by a signal.
  int Wait() {
    if (m_pid <= 0) return -1;
    int status = 0;
    pid_t pid = m_pid;
    m_pid = -1;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }
  void Kill() {
    if (m_pid > 0) kill(m_pid, SIGKILL);
    Reap();
  }
  // Ends the child and waits until it has ended, without reaping it: it
  // stays a zombie until Reap.
  void KillKeepingZombie() {
    if (m_pid <= 0) return;
    kill(m_pid, SIGKILL);
    siginfo_t info{};
    waitid(P_PID, static_cast<id_t>(m_pid), &info, WEXITED | WNOWAIT);
  }
  void Reap() {
    if (m_pid > 0) waitpid(m_pid, nullptr, 0);
    m_pid = -1;
  }

 private:
  pid_t m_pid = -1;
  int m_in = -1, m_out = -1;
  std::string m_buffer;
};

}  // namespace tw::testing
