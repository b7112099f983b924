/*
 * Answers the time functions from one replaceable Clock backend. Each call goes through clock() to
 * the pointer held by current(), which is set on first use to the driven or the real clock and
 * changed by set_clock. The backend supplies a tick count and UTC milliseconds; the functions
 * below turn the latter into SYSTEMTIME fields or 100-ns FILETIME counts. The advance hooks are a
 * separate table that whoever moves a manual clock asks for due work and then runs.
 */
#include "base/internal/clock.h"

#include <time.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>

#include <winbase.h>

namespace tw::detail {
namespace {

class RealClock final : public Clock {
 public:
  // CLOCK_MONOTONIC is not moved by a change of the system's date, which keeps the promise that
  // ticks never go backwards. unix_ms reads CLOCK_REALTIME and does follow such a change.
  std::uint64_t now_ms() override {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec / 1000000);
  }
  std::int64_t unix_ms() override {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
  }
  void sleep(std::uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

// TWPLATFORM_MANUAL_CLOCK=1: ticks move only when the process is told so.
class DrivenClock final : public Clock {
 public:
  DrivenClock() : m_wall_start(RealClock().unix_ms()) {}
  std::uint64_t now_ms() override { return m_ticks.load(); }
  std::int64_t unix_ms() override {
    // The wall clock is an anchor plus the ticks passed since it was set. With 5000 set at tick
    // 100000, tick 100250 reads 5250, so moving the ticks moves the date too.
    return m_wall_start.load() + static_cast<std::int64_t>(m_ticks.load() - m_wall_tick.load());
  }
  // The thread really waits first, and only then do the ticks count the time, so other threads see
  // the old tick during the wait.
  void sleep(std::uint32_t ms) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    m_ticks += ms;
  }
  bool driven() const override { return true; }
  void waited(std::uint32_t ms) override { m_ticks += ms; }
  void move_to(std::uint64_t tick) {
    std::uint64_t now = m_ticks.load();
    // A failed exchange reloads now, so ticks added meanwhile by a sleeping thread are kept, and
    // the loop ends once the clock has reached tick. A tick in the past changes nothing.
    while (tick > now && !m_ticks.compare_exchange_weak(now, tick)) {
    }
  }
  void set_wall(std::int64_t unix_ms) {
    m_wall_tick = m_ticks.load();
    m_wall_start = unix_ms;
  }

 private:
  static constexpr std::uint64_t kStartTicks = 100000;
  std::atomic<std::uint64_t> m_ticks{kStartTicks};
  std::atomic<std::int64_t> m_wall_start;
  std::atomic<std::uint64_t> m_wall_tick{kStartTicks};
};

RealClock& real_clock() {
  static RealClock r;
  return r;
}

DrivenClock* driven_from_environment() {
  // The variable is read once, at the first call; later changes to it have no effect. Only the
  // exact text "1" selects the driven clock.
  static DrivenClock* const driven = []() -> DrivenClock* {
    const char* v = std::getenv("TWPLATFORM_MANUAL_CLOCK");
    if (!v || std::strcmp(v, "1") != 0) return nullptr;
    return new DrivenClock;  // lives as long as the process
  }();
  return driven;
}

Clock* initial_clock() {
  if (DrivenClock* d = driven_from_environment()) return d;
  return &real_clock();
}

// The backend in use; first read (perhaps during another file's static
// initialisation) chooses it.
Clock*& current() {
  static Clock* c = initial_clock();
  return c;
}
std::map<int, AdvanceHook>& hooks() {
  static std::map<int, AdvanceHook> h;
  return h;
}
int g_next_hook = 1;

}  // namespace

Clock& clock() { return *current(); }

Clock* set_clock(Clock* c) {
  Clock* prev = current();
  // The base is what nullptr stands for: the driven clock if the process has one, else the real
  // one. A previous backend equal to the base is returned as nullptr, so passing the result back
  // to set_clock restores the earlier state.
  Clock* const base = driven_from_environment() ? static_cast<Clock*>(driven_from_environment()) : &real_clock();
  current() = c ? c : base;
  return prev == base ? nullptr : prev;
}

bool driven_clock_on() { return current()->driven(); }

void move_driven_clock_to(std::uint64_t tick) {
  // Acts only while the driven clock is the installed backend. In a normal run, or with another
  // backend set over it, the call does nothing.
  if (DrivenClock* d = driven_from_environment(); d && current() == d) d->move_to(tick);
}

void set_driven_wall_clock(std::int64_t unix_ms) {
  if (DrivenClock* d = driven_from_environment(); d && current() == d) d->set_wall(unix_ms);
}

int add_advance_hook(AdvanceHook hook) {
  // Ids only grow and the map is sorted by id, so walking it visits the hooks in the order they
  // were added.
  int id = g_next_hook++;
  hooks()[id] = std::move(hook);
  return id;
}

void remove_advance_hook(int id) { hooks().erase(id); }

std::optional<std::uint64_t> next_advance_due() {
  std::optional<std::uint64_t> best;
  // The walk uses a copy, so a next_due that adds or removes hooks cannot invalidate the
  // iteration. Hooks without next_due are skipped here but still run in run_advance_hooks.
  auto copy = hooks();
  for (auto& [id, hook] : copy) {
    if (!hook.next_due) continue;
    auto due = hook.next_due();
    if (due && (!best || *due < *best)) best = due;
  }
  return best;
}

void run_advance_hooks() {
  // Copy: a hook may add or remove hooks.
  auto copy = hooks();
  for (auto& [id, hook] : copy)
    if (hook.run) hook.run();
}

}  // namespace tw::detail

namespace {

// 100-ns intervals between 1601-01-01 and 1970-01-01.
constexpr std::int64_t kEpochDiff100ns = 116444736000000000LL;

void to_systemtime(std::int64_t unix_ms, bool local, LPSYSTEMTIME st) {
  time_t secs = static_cast<time_t>(unix_ms / 1000);
  std::int64_t ms = unix_ms % 1000;
  // Division truncates toward zero, so a time before 1970 leaves a negative remainder. For -1 ms,
  // secs is 0 and ms is -1; borrowing a second gives secs -1 and ms 999, which is 23:59:59.999 on
  // 1969-12-31.
  if (ms < 0) {
    ms += 1000;
    --secs;
  }
  tm t{};
  if (local)
    localtime_r(&secs, &t);
  else
    gmtime_r(&secs, &t);
  st->wYear = static_cast<WORD>(t.tm_year + 1900);
  st->wMonth = static_cast<WORD>(t.tm_mon + 1);
  st->wDayOfWeek = static_cast<WORD>(t.tm_wday);
  st->wDay = static_cast<WORD>(t.tm_mday);
  st->wHour = static_cast<WORD>(t.tm_hour);
  st->wMinute = static_cast<WORD>(t.tm_min);
  st->wSecond = static_cast<WORD>(t.tm_sec);
  st->wMilliseconds = static_cast<WORD>(ms);
}

}  // namespace

DWORD GetTickCount() { return static_cast<DWORD>(tw::detail::clock().now_ms()); }

void Sleep(DWORD ms) { tw::detail::clock().sleep(ms); }

void GetLocalTime(LPSYSTEMTIME st) {
  if (st) to_systemtime(tw::detail::clock().unix_ms(), true, st);
}

void GetSystemTime(LPSYSTEMTIME st) {
  if (st) to_systemtime(tw::detail::clock().unix_ms(), false, st);
}

void GetSystemTimeAsFileTime(LPFILETIME ft) {
  if (!ft) return;
  // One millisecond is 10000 intervals of 100 ns. A unix_ms of 0 therefore gives exactly
  // kEpochDiff100ns, and 1 gives 10000 more.
  std::int64_t v = tw::detail::clock().unix_ms() * 10000 + kEpochDiff100ns;
  ft->dwLowDateTime = static_cast<DWORD>(v & 0xFFFFFFFF);
  ft->dwHighDateTime = static_cast<DWORD>(static_cast<std::uint64_t>(v) >> 32);
}

BOOL FileTimeToSystemTime(const FILETIME* ft, LPSYSTEMTIME st) {
  if (!ft || !st) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::int64_t v = static_cast<std::int64_t>((static_cast<std::uint64_t>(ft->dwHighDateTime) << 32) | ft->dwLowDateTime);
  to_systemtime((v - kEpochDiff100ns) / 10000, false, st);
  return TRUE;
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* st, LPFILETIME ft) {
  // The month is checked before it becomes the zero-based tm_mon. wDayOfWeek is ignored, as the
  // date alone fixes the moment.
  if (!st || !ft || st->wMonth < 1 || st->wMonth > 12 || st->wDay < 1 || st->wDay > 31) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  tm t{};
  t.tm_year = st->wYear - 1900;
  t.tm_mon = st->wMonth - 1;
  t.tm_mday = st->wDay;
  t.tm_hour = st->wHour;
  t.tm_min = st->wMinute;
  t.tm_sec = st->wSecond;
  // timegm reads the fields as UTC, so the process's time zone does not shift the result; mktime
  // would apply it.
  std::int64_t secs = timegm(&t);
  std::int64_t v = (secs * 1000 + st->wMilliseconds) * 10000 + kEpochDiff100ns;
  ft->dwLowDateTime = static_cast<DWORD>(v & 0xFFFFFFFF);
  ft->dwHighDateTime = static_cast<DWORD>(static_cast<std::uint64_t>(v) >> 32);
  return TRUE;
}

namespace {

// The local time zone's offset from UTC now, in 100-ns intervals.
std::int64_t local_offset_100ns() {
  // The offset is the one in force at the clock's present moment, daylight saving included,
  // whatever date is being converted. Two hours east of UTC, tm_gmtoff is 7200 and the result is
  // 72000000000.
  const time_t now = static_cast<time_t>(tw::detail::clock().unix_ms() / 1000);
  tm t{};
  localtime_r(&now, &t);
  return static_cast<std::int64_t>(t.tm_gmtoff) * 10000000LL;
}

BOOL shift(const FILETIME* from, LPFILETIME to, std::int64_t by) {
  if (!from || !to) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::uint64_t v = (static_cast<std::uint64_t>(from->dwHighDateTime) << 32) | from->dwLowDateTime;
  // A negative offset becomes a large unsigned value, and the addition modulo 2^64 then subtracts
  // it, so one function serves both directions.
  const std::uint64_t r = v + static_cast<std::uint64_t>(by);
  to->dwLowDateTime = static_cast<DWORD>(r & 0xFFFFFFFF);
  to->dwHighDateTime = static_cast<DWORD>(r >> 32);
  return TRUE;
}

}  // namespace

BOOL FileTimeToLocalFileTime(const FILETIME* ft, LPFILETIME local) { return shift(ft, local, local_offset_100ns()); }
BOOL LocalFileTimeToFileTime(const FILETIME* local, LPFILETIME ft) { return shift(local, ft, -local_offset_100ns()); }
