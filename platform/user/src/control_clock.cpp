// The control channel's clock requests: the driven clock of the process
// (TWPLATFORM_MANUAL_CLOCK=1) moved forward, and its local time set. Both
// answer the clock as it then reads.
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>

#include <winbase.h>

#include "base/internal/clock.h"
#include "user/internal/control_channel.h"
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

// The advances asked and not yet reached, in the order asked; each ends at
// its target tick (UI thread).
struct PendingAdvance {
  std::shared_ptr<Conn> to;
  std::uint64_t seq = 0;
  std::uint64_t target = 0;
};

std::deque<PendingAdvance>& advances() {
  static std::deque<PendingAdvance> pending;
  return pending;
}

}  // namespace

void start_advance(ThreadState& t, const std::shared_ptr<Conn>& to, std::uint64_t seq,
                   const std::vector<std::uint64_t>& a) {
  (void)t;
  if (!tw::detail::driven_clock_on()) {
    answer(*to, seq, static_cast<std::uint32_t>(Status::kUnsupported), "the process runs on the real clock");
    return;
  }
  if (a.size() != 1 || a[0] > 0xFFFFFFFFull) {
    answer(*to, seq, static_cast<std::uint32_t>(Status::kBadRequest), "advance takes milliseconds");
    return;
  }
  const std::uint64_t from = advances().empty() ? tw::detail::clock().now_ms() : advances().back().target;
  advances().push_back(PendingAdvance{to, seq, from + a[0]});
}

bool step_driven_clock(ThreadState& t) {
  if (t.id != ui_thread() || advances().empty()) return false;
  PendingAdvance& next = advances().front();
  // The loop waits only when nothing is left to handle: the clock moves on
  // to the next timer due by the target, whose tick the loop then takes.
  const std::optional<std::uint64_t> due = earliest_timer(t);
  if (due && *due <= next.target) {
    tw::detail::move_driven_clock_to(*due);
    return true;
  }
  tw::detail::move_driven_clock_to(next.target);
  const PendingAdvance done = std::move(next);
  advances().pop_front();
  answer(*done.to, done.seq, static_cast<std::uint32_t>(Status::kOk), clock_line());
  return true;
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
