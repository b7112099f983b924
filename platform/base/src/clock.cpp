#include "base/internal/clock.h"

#include <time.h>

#include <map>
#include <thread>

#include <winbase.h>

namespace tw::detail {
namespace {

class RealClock final : public Clock {
 public:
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

RealClock g_real;
Clock* g_clock = &g_real;
std::map<int, AdvanceHook>& hooks() {
  static std::map<int, AdvanceHook> h;
  return h;
}
int g_next_hook = 1;

}  // namespace

Clock& clock() { return *g_clock; }

Clock* set_clock(Clock* c) {
  Clock* prev = g_clock;
  g_clock = c ? c : &g_real;
  return prev == &g_real ? nullptr : prev;
}

int add_advance_hook(AdvanceHook hook) {
  int id = g_next_hook++;
  hooks()[id] = std::move(hook);
  return id;
}

void remove_advance_hook(int id) { hooks().erase(id); }

std::optional<std::uint64_t> next_advance_due() {
  std::optional<std::uint64_t> best;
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

BOOL FileTimeToLocalFileTime(const FILETIME* ft, LPFILETIME local) {
  if (!ft || !local) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::int64_t v = static_cast<std::int64_t>((static_cast<std::uint64_t>(ft->dwHighDateTime) << 32) | ft->dwLowDateTime);
  // The zone's offset at that moment (daylight saving included).
  time_t secs = static_cast<time_t>((v - kEpochDiff100ns) / 10000000);
  tm t{};
  localtime_r(&secs, &t);
  v += static_cast<std::int64_t>(t.tm_gmtoff) * 10000000;
  local->dwLowDateTime = static_cast<DWORD>(v & 0xFFFFFFFF);
  local->dwHighDateTime = static_cast<DWORD>(static_cast<std::uint64_t>(v) >> 32);
  return TRUE;
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* st, LPFILETIME ft) {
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
  std::int64_t secs = timegm(&t);
  std::int64_t v = (secs * 1000 + st->wMilliseconds) * 10000 + kEpochDiff100ns;
  ft->dwLowDateTime = static_cast<DWORD>(v & 0xFFFFFFFF);
  ft->dwHighDateTime = static_cast<DWORD>(static_cast<std::uint64_t>(v) >> 32);
  return TRUE;
}
