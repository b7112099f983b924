#include "platform/testing/base.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "base/internal/clock.h"
#include "base/internal/environment.h"
#include "base/internal/fixme.h"
#include "base/internal/memory.h"
#include "file/internal/paths.h"
#include "file/internal/profile_batch.h"
#include "text/internal/codepage.h"

namespace tw::testing {

class ManualClock::Impl final : public tw::detail::Clock {
 public:
  explicit Impl(std::int64_t start) : unix_start(start) {}
  std::uint64_t now_ms() override { return ticks; }
  // Wall time follows the ticks: a start of 5000 with ticks at 100250 gives 5250.
  std::int64_t unix_ms() override { return unix_start + static_cast<std::int64_t>(ticks - kStartTicks); }
  // Program code that sleeps only lets time pass; what fell due runs when the
  // message loop (or the test's next advance) gets to it.
  void sleep(std::uint32_t ms) override { ticks += ms; }
  bool manual() const override { return true; }
  void advance(std::uint32_t ms) {
    const std::uint64_t target = ticks + ms;
    std::uint64_t last_due = 0, last_ticks = 0;
    int stuck = 0;
    // Step from one due tick to the next so that every timer fires at its own
    // tick and in order; each step runs the loop's subscribers.
    for (;;) {
      auto due = tw::detail::next_advance_due();
      if (!due || *due > target) break;
      // Overdue work runs at the present tick; the clock is never set back for it.
      if (*due > ticks) ticks = *due;
      // Counts rounds in which neither the due tick nor the clock moved. Several timers due at one
      // tick raise it harmlessly; work that stays due for more than 100000 such rounds ends in the
      // exception instead of an endless loop.
      stuck = (*due == last_due && ticks == last_ticks) ? stuck + 1 : 0;
      if (stuck > 100000) throw std::logic_error("ManualClock::advance: work stays due without running");
      last_due = *due;
      last_ticks = ticks;
      tw::detail::run_advance_hooks();
    }
    // A hook that sleeps may already have carried ticks past target, so only a clock still short
    // of it is moved.
    if (ticks < target) ticks = target;
    // Runs once more at the final tick, so even advance(0) gives the subscribers a turn.
    tw::detail::run_advance_hooks();
  }

  static constexpr std::uint64_t kStartTicks = 100000;
  std::uint64_t ticks = kStartTicks;
  std::int64_t unix_start;
};

ManualClock::ManualClock(std::int64_t start_unix_ms) : m_impl(new Impl(start_unix_ms)) {
  m_previous = tw::detail::set_clock(m_impl);
}

ManualClock::~ManualClock() {
  // The old clock goes back in before the delete, so that the layer is not left with a pointer to
  // a dead one.
  tw::detail::set_clock(static_cast<tw::detail::Clock*>(m_previous));
  delete m_impl;
}

void ManualClock::advance(std::uint32_t ms) { m_impl->advance(ms); }
std::uint64_t ManualClock::now_ms() const { return m_impl->ticks; }

ScopedCodePage::ScopedCodePage(UINT cp) : m_previous(tw::detail::ansi_code_page()) {
  tw::detail::set_ansi_code_page(cp);
}
ScopedCodePage::~ScopedCodePage() { tw::detail::set_ansi_code_page(m_previous); }

ScopedWindowsVersion::ScopedWindowsVersion(DWORD major, DWORD minor, DWORD platform) {
  auto& e = tw::detail::environment();
  m_saved[0] = e.major;
  m_saved[1] = e.minor;
  m_saved[2] = e.platform;
  // Saved although the constructor leaves it alone, so a build number changed in the meantime is
  // undone as well.
  m_saved[3] = e.build;
  e.major = major;
  e.minor = minor;
  e.platform = platform;
}

ScopedWindowsVersion::~ScopedWindowsVersion() {
  auto& e = tw::detail::environment();
  e.major = m_saved[0];
  e.minor = m_saved[1];
  e.platform = m_saved[2];
  e.build = m_saved[3];
}

ScopedUserName::ScopedUserName(std::string name) : m_previous(tw::detail::environment().user_name) {
  tw::detail::environment().user_name = std::move(name);
}
ScopedUserName::~ScopedUserName() { tw::detail::environment().user_name = m_previous; }

ScopedProgramFile::ScopedProgramFile(std::string linux_path) : m_previous(tw::detail::environment().program_file) {
  tw::detail::environment().program_file = std::move(linux_path);
}
ScopedProgramFile::~ScopedProgramFile() { tw::detail::environment().program_file = m_previous; }

ScopedMemoryStatus::ScopedMemoryStatus(unsigned long long total, unsigned long long available) {
  auto& e = tw::detail::environment();
  m_previous[0] = e.memory_total;
  m_previous[1] = e.memory_available;
  e.memory_total = total;
  e.memory_available = available;
}
ScopedMemoryStatus::~ScopedMemoryStatus() {
  auto& e = tw::detail::environment();
  e.memory_total = m_previous[0];
  e.memory_available = m_previous[1];
}

std::vector<std::string> TakeFixmes() { return tw::detail::take_fixmes(); }

void FailNextAllocations(int n) { tw::detail::fail_next_allocations(n); }
void FailAllocationsAfter(int pass, int n) { tw::detail::fail_allocations_after(pass, n); }
void FailNextLocks(int n) { tw::detail::fail_next_locks(n); }
std::size_t LiveMemoryBlocks() { return tw::detail::live_memory_blocks(); }

ScopedWriteBudget::ScopedWriteBudget(long long bytes) { tw::detail::set_write_budget(bytes); }
// Sets the fixed value -1, not an earlier budget, so these objects do not nest.
ScopedWriteBudget::~ScopedWriteBudget() { tw::detail::set_write_budget(-1); }
ScopedFlushFailure::ScopedFlushFailure() { tw::detail::set_flush_failure(true); }
ScopedFlushFailure::~ScopedFlushFailure() { tw::detail::set_flush_failure(false); }

struct ScopedProfileWriteBatch::Impl {
  tw::detail::ProfileWriteBatch batch;
};
ScopedProfileWriteBatch::ScopedProfileWriteBatch() : m_impl(new Impl) {}
ScopedProfileWriteBatch::~ScopedProfileWriteBatch() { delete m_impl; }

TempFolder::TempFolder() {
  const char* base = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset.
  std::string tmpl = std::string(base && *base ? base : "/tmp") + "/twplatform-test-XXXXXX";
  // mkdtemp writes the chosen name over the X's in tmpl itself, so tmpl holds the real path
  // afterwards.
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  m_linux = tmpl;
}

TempFolder::~TempFolder() {
  // File system errors end up here and are dropped, since a destructor must not throw.
  std::error_code ec;
  // Restore write bits first so read-only test files go too.
  for (auto it = std::filesystem::recursive_directory_iterator(m_linux, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_write, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(m_linux, ec);
}

// Ends in a backslash, so win() can append a relative name directly.
std::string TempFolder::win_path() const { return tw::detail::to_windows_path(m_linux) + "\\"; }

std::string TempFolder::win(const std::string& relative) const { return win_path() + relative; }

// Turns sub\a.txt into sub/a.txt below the folder; letter case stays as given.
std::string TempFolder::linux_of(const std::string& relative) const {
  std::string r = relative;
  for (char& c : r)
    if (c == '\\') c = '/';
  return m_linux + "/" + r;
}

// Creates missing parent folders and replaces the contents of an existing file.
void TempFolder::write(const std::string& relative, const std::string& bytes) const {
  std::filesystem::path p = linux_of(relative);
  std::filesystem::create_directories(p.parent_path());
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A missing file reads as an empty string, just like an empty one; exists() tells them apart.
std::string TempFolder::read(const std::string& relative) const {
  std::ifstream f(linux_of(relative), std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

bool TempFolder::exists(const std::string& relative) const { return std::filesystem::exists(linux_of(relative)); }

}  // namespace tw::testing
