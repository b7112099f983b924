// The control channel's clock requests: the driven clock of the process
// (TWPLATFORM_MANUAL_CLOCK=1) moved forward, and its local time set. Both
// answer the clock as it then reads.
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <winbase.h>

#include "base/internal/clock.h"
#include "user/internal/control_requests.h"
#include "user/internal/loop.h"

namespace tw::user::control {
namespace {

Outcome bad(std::string why) { return {Status::kBadRequest, std::move(why)}; }

// "ticks N local YYYY-MM-DD HH:MM:SS.mmm"
std::string clock_line() {
  SYSTEMTIME st{};
  GetLocalTime(&st);
  char buf[96];
  std::snprintf(buf, sizeof buf, "ticks %lu local %04u-%02u-%02u %02u:%02u:%02u.%03u",
                static_cast<unsigned long>(GetTickCount()), st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute,
                st.wSecond, st.wMilliseconds);
  return buf;
}

// A limit on the steps of one advance: a timer of period 0 would otherwise
// hold the clock at its tick for ever.
constexpr int kMaxSteps = 1000000;

}  // namespace

Outcome advance(const std::vector<std::uint64_t>& a) {
  if (!tw::detail::driven_clock_on()) return {Status::kUnsupported, "the process runs on the real clock"};
  if (a.size() != 1 || a[0] > 0xFFFFFFFFull) return bad("advance takes milliseconds");
  ThreadState& t = this_thread();
  const std::uint64_t target = tw::detail::clock().now_ms() + a[0];
  // What was already waiting is handled at the tick it came; then each due
  // timer fires at its own tick, in order, and what it posts is dispatched
  // before the clock moves on.
  pump_pending(t, 100000);
  for (int steps = 0; steps < kMaxSteps; ++steps) {
    const std::optional<std::uint64_t> due = earliest_timer(t);
    if (!due || *due > target) break;
    tw::detail::move_driven_clock_to(*due);
    pump_pending(t, 100000);
  }
  tw::detail::move_driven_clock_to(target);
  pump_pending(t, 100000);
  Outcome o{Status::kOk, clock_line()};
  o.settle_later = true;
  return o;
}

Outcome set_time(const std::string& payload) {
  if (!tw::detail::driven_clock_on()) return {Status::kUnsupported, "the process runs on the real clock"};
  if (payload.empty()) return {Status::kOk, clock_line()};
  unsigned y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  char tail = 0;
  const int n = std::sscanf(payload.c_str(), "%4u-%2u-%2u %2u:%2u:%2u%c", &y, &mo, &d, &h, &mi, &s, &tail);
  if ((n != 6 && !(n == 7 && tail == '\n')) || y < 1970 || y > 2999 || mo < 1 || mo > 12 || d < 1 || d > 31 ||
      h > 23 || mi > 59 || s > 59)
    return bad("set-time takes the local time as YYYY-MM-DD HH:MM:SS");
  tm local{};
  local.tm_year = static_cast<int>(y) - 1900;
  local.tm_mon = static_cast<int>(mo) - 1;
  local.tm_mday = static_cast<int>(d);
  local.tm_hour = static_cast<int>(h);
  local.tm_min = static_cast<int>(mi);
  local.tm_sec = static_cast<int>(s);
  local.tm_isdst = -1;
  const time_t secs = mktime(&local);
  if (secs == static_cast<time_t>(-1)) return bad("set-time: no such local time");
  tw::detail::set_driven_wall_clock(static_cast<std::int64_t>(secs) * 1000);
  return {Status::kOk, clock_line()};
}

}  // namespace tw::user::control
