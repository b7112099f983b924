#pragma once
// Test driver for the layer's base: the manual clock, the environment, the
// ANSI code page, memory and file faults, temporary folders.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <wintypes.h>

namespace tw::testing {

// Installs a manual clock for its lifetime. Time moves only by advance() (and
// by Sleep, which advances instead of waiting).
class ManualClock {
 public:
  // start_unix_ms: the wall clock at start (default 2007-06-01 12:00:00 UTC).
  explicit ManualClock(std::int64_t start_unix_ms = 1180699200000LL);
  ~ManualClock();
  ManualClock(const ManualClock&) = delete;
  ManualClock& operator=(const ManualClock&) = delete;

  // Moves the clock forward and runs everything that became due: each timer
  // fires at its own tick, in order, through the message queue, and what that
  // posts is dispatched before time moves on. Sleep only moves the clock.
  void advance(std::uint32_t ms);
  std::uint64_t now_ms() const;

 private:
  class Impl;
  Impl* m_impl;
  void* m_previous;
};

// Sets the ANSI code page (1252, 932, ...) for its lifetime.
class ScopedCodePage {
 public:
  explicit ScopedCodePage(UINT cp);
  ~ScopedCodePage();

 private:
  UINT m_previous;
};

// Sets the reported Windows version for its lifetime (platform 2: NT family,
// 1: the 9x family).
class ScopedWindowsVersion {
 public:
  ScopedWindowsVersion(DWORD major, DWORD minor, DWORD platform = 2);
  ~ScopedWindowsVersion();

 private:
  DWORD m_saved[4];
};

class ScopedUserName {
 public:
  explicit ScopedUserName(std::string name);
  ~ScopedUserName();

 private:
  std::string m_previous;
};

// Makes GetModuleFileName(NULL) report another program file (a Linux path)
// for its lifetime, so the program folder can be a temporary folder.
class ScopedProgramFile {
 public:
  explicit ScopedProgramFile(std::string linux_path);
  ~ScopedProgramFile();

 private:
  std::string m_previous;
};

// Makes GlobalMemoryStatus report this physical memory (bytes, total and
// available) for its lifetime.
class ScopedMemoryStatus {
 public:
  ScopedMemoryStatus(unsigned long long total, unsigned long long available);
  ~ScopedMemoryStatus();

 private:
  unsigned long long m_previous[2];
};

// The gaps the layer announced (FIXMEs) since the last call, each once. A
// test that does not expect one asserts that this is empty.
std::vector<std::string> TakeFixmes();

// The next n memory allocations (GlobalAlloc, LocalAlloc) or locks fail.
void FailNextAllocations(int n);
// The next `pass` allocations succeed, then n fail: walks a failure through
// every allocation of an operation. FailNextAllocations(0) resets both.
void FailAllocationsAfter(int pass, int n = 1);
void FailNextLocks(int n);
// The global and local memory blocks allocated and not yet freed (blocks the
// clipboard holds count too): a test compares the number before and after an
// operation to see that it frees what it no longer needs.
std::size_t LiveMemoryBlocks();

// After budget more bytes, every file write is cut short with a full disk,
// for the lifetime of the object.
class ScopedWriteBudget {
 public:
  explicit ScopedWriteBudget(long long bytes);
  ~ScopedWriteBudget();
};

// While it lives, every flush of a file to the disk (FlushFileBuffers, on
// any thread) fails with ERROR_WRITE_FAULT, as on a failing disk.
class ScopedFlushFailure {
 public:
  ScopedFlushFailure();
  ~ScopedFlushFailure();
};

// While it lives, private-profile writes are held in memory and each
// changed file is written once when it ends, as during the framework's
// state saving (the layer's file/internal/profile_batch.h).
class ScopedProfileWriteBatch {
 public:
  ScopedProfileWriteBatch();
  ~ScopedProfileWriteBatch();
  ScopedProfileWriteBatch(const ScopedProfileWriteBatch&) = delete;
  ScopedProfileWriteBatch& operator=(const ScopedProfileWriteBatch&) = delete;

 private:
  struct Impl;
  Impl* m_impl;
};

// A fresh folder under the system's temporary folder, removed with its
// content at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& linux_path() const { return m_linux; }
  // The Windows path of the folder, with a trailing backslash.
  std::string win_path() const;
  // Windows path of a file in the folder ("a\b.ini" allowed).
  std::string win(const std::string& relative) const;
  std::string linux_of(const std::string& relative) const;

  void write(const std::string& relative, const std::string& bytes) const;
  std::string read(const std::string& relative) const;
  bool exists(const std::string& relative) const;

 private:
  std::string m_linux;
};

}  // namespace tw::testing
