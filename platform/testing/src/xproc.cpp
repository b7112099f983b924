/*
 * Gives tests a way into the cross-process side of the window layer. Some functions change its
 * settings or serve its calls, others check that the wire format and the shared window table
 * survive decoding, encoding and editing, and the rest report on the table and its file. Most of
 * the work is done in tw::user, where many calls take a key made by XprocDriverKey. The round-trip
 * checks return true for input that does not decode, so true means that the rule held, not that
 * the bytes were valid.
 */
#define TW_TESTING_NO_GTEST
#include "platform/testing/xproc.h"

#include <chrono>
#include <optional>

#include "user/internal/control_channel.h"
#include "user/internal/desktop.h"
#include "user/internal/loop.h"
#include "user/internal/wintable.h"
#include "user/internal/wintable_file.h"
#include "user/internal/xproc_driver.h"
#include "user/internal/xproc_link.h"
#include "user/internal/xproc_wire.h"

namespace tw::testing {

struct XprocDriverKey {
  static tw::user::XprocKey make() { return {}; }
};

namespace detail {

void UsePrivateDesktop() { tw::user::desktop::use_private_default(XprocDriverKey::make()); }

}  // namespace detail

// The old bounds are read in the initializers, which run before the body replaces them. The
// destructor puts both back, so nested guards must end in reverse order.
ScopedCrossProcessBounds::ScopedCrossProcessBounds(std::uint32_t send_ms, std::uint32_t hung_ms)
    : m_send(tw::user::sockets::bounds().send_ms), m_hung(tw::user::sockets::bounds().hung_ms) {
  tw::user::xproc::set_bounds(send_ms, hung_ms, XprocDriverKey::make());
}

ScopedCrossProcessBounds::~ScopedCrossProcessBounds() {
  tw::user::xproc::set_bounds(m_send, m_hung, XprocDriverKey::make());
}

// Saves the old patience before setting the new one, in the same way as the bounds guard.
CrossProcessWaits::CrossProcessWaits(std::uint32_t patience_ms)
    : m_previous(tw::user::xproc::serve_patience(XprocDriverKey::make())) {
  tw::user::xproc::set_serve_patience(patience_ms, XprocDriverKey::make());
}

CrossProcessWaits::~CrossProcessWaits() { tw::user::xproc::set_serve_patience(m_previous, XprocDriverKey::make()); }

// Serves the calling thread's queue until done() holds or the patience runs out. Each round pumps,
// then asks done(), then looks at the clock, so even a patience of 0 gives one pump and one test.
// The thread's mutex is held only around the wait; pump_pending and done() run without it.
bool ServeOtherProcesses(const std::function<bool()>& done, std::uint32_t patience_ms) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(patience_ms);
  tw::user::ThreadState& t = tw::user::this_thread();
  for (;;) {
    tw::user::pump_pending(t, 100000);
    if (done()) return true;
    if (Clock::now() >= deadline) return false;
    // Something may come from another process, or done() may turn true
    // without a message (a child that ends): look again at least every
    // few milliseconds.
    std::unique_lock lock(t.mutex);
    // The wait ends at the nearer of the two times: with 2 ms of patience left it lasts at most
    // about 2 ms, not 5. The predicate is tested under the lock, so work queued before the wait
    // begins is not slept through.
    t.wake.wait_until(lock, std::min(deadline, Clock::now() + std::chrono::milliseconds(5)),
                      [&] { return !t.posted.empty() || !t.input.empty() || !t.cross_calls.empty(); });
  }
}

void ServeControlChannel(bool on) { tw::user::control::set_enabled(on, XprocDriverKey::make()); }
void BeginOffThreadWork() { tw::detail::background_work_began(); }
void EndOffThreadWork() { tw::detail::background_work_ended(); }
bool WaitForPendingControlWaits(int count, unsigned timeout_ms) {
  return tw::user::control::wait_for_pending_waits(count, timeout_ms);
}

std::string DescribeWindowTable() { return tw::user::xproc::describe_table(XprocDriverKey::make()); }

// The declared size travels apart from the bytes, so a test can announce a length that differs
// from what it sends.
LRESULT SendDamagedCopyData(HWND hwnd, DWORD declared_size, std::string_view bytes, UINT timeout_ms,
                            DWORD_PTR* result) {
  return tw::user::xproc::send_damaged(hwnd, declared_size, bytes, timeout_ms, result, XprocDriverKey::make());
}

std::string ProcessSocketPath(DWORD pid) { return tw::user::sockets::socket_path(pid, XprocDriverKey::make()); }

// Only encodes the frame and sends nothing. Both parameters are widened to 64 bits, and lParam is
// signed, so -1 becomes all one bits.
std::string PostFrameBytes(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  tw::user::wire::Frame f;
  f.type = tw::user::wire::Type::kPost;
  f.hwnd = HandleToValue(hwnd);
  f.message = msg;
  f.wparam = static_cast<std::uint64_t>(wParam);
  f.lparam = static_cast<std::uint64_t>(lParam);
  return tw::user::wire::encode(f);
}

bool WireBytesRoundTrip(std::string_view bytes) {
  namespace wire = tw::user::wire;
  for (;;) {
    wire::Decoded d = wire::decode(bytes);
    if (d.kind == wire::Decoded::kNeedMore || d.kind == wire::Decoded::kBroken) return true;
    // Without this check a frame of zero length would loop forever, and one longer than the input
    // would make remove_prefix undefined.
    if (d.consumed == 0 || d.consumed > bytes.size()) return false;
    if (d.kind == wire::Decoded::kFrame) {
      std::string again = wire::encode(d.frame);
      wire::Decoded e = wire::decode(again);
      // Compares the two encodings with each other, not with the input, which may spell the same
      // frame differently.
      if (e.kind != wire::Decoded::kFrame || e.consumed != again.size() || wire::encode(e.frame) != again)
        return false;
    }
    bytes.remove_prefix(d.consumed);
  }
}

bool WindowTableRoundTrip(std::string_view bytes) {
  namespace wt = tw::user::wintable;
  std::optional<wt::Table> t = wt::decode(bytes);
  if (!t) return true;
  std::string once = wt::encode(*t);
  std::optional<wt::Table> again = wt::decode(once);
  // Decoding what was encoded must give an equal table, and encoding that must give the same bytes
  // again.
  if (!again || !(*again == *t) || wt::encode(*again) != once) return false;
  // Each window is found by its handle, as the first of its table has it.
  for (const wt::Record& r : t->records)
    for (const wt::Window& w : r.windows) {
      // Searches the original bytes, not the re-encoded ones, and expects a record cut down to the
      // one window.
      std::optional<wt::Record> found = wt::find(bytes, w.hwnd);
      if (!found || found->windows.size() != 1) return false;
    }
  return true;
}

// Runs a fixed series of edits over a copy of the bytes and checks that the table stays readable.
// Slots edits the copy in place, so decoding the copy sees each change; the string must not be
// resized while s is in use.
bool WindowTableChangesHold(std::string_view bytes) {
  namespace wt = tw::user::wintable;
  std::string copy(bytes);
  wt::Slots s(std::span<char>(copy.data(), copy.size()));
  if (!s.valid()) return true;
  const tw::user::desktop::Process self{4242, 77};
  const std::uint32_t record = s.add_record(self, 9);
  // A table with no room for another record is a valid outcome, but the failed attempt must leave
  // it decodable.
  if (record == wt::kNone) return wt::decode(copy).has_value();
  wt::Window small;
  small.hwnd = 0x20002;
  small.cls = "Small";
  small.text = "t";
  wt::Window large = small;
  large.hwnd = 0x20004;
  large.text.assign(3000, 'x');
  large.props.push_back(wt::Prop{"Exemplar-Mutex", 1});
  std::uint32_t a = s.put(record, wt::kNone, small);
  std::uint32_t b = s.put(record, wt::kNone, large);
  // The two windows swap contents, so one slot has to grow and the other to shrink. Either put may
  // fail for lack of room, hence the tests for kNone before each later use.
  if (a != wt::kNone) a = s.put(record, a, large);
  if (b != wt::kNone) b = s.put(record, b, small);
  if (a != wt::kNone) s.set_order(a, s.next_order(record));
  s.raise(record);
  if (!s.valid() || !wt::decode(copy)) return false;
  if (b != wt::kNone) s.drop(b);
  s.sweep([](const tw::user::desktop::Process&) { return false; }, self);
  if (!s.valid() || !wt::decode(copy)) return false;
  // Without the record, a sweep that finds every process ended leaves only
  // free blocks (damaged bytes may hold records that pass for this one).
  s.drop_record(record);
  s.sweep([](const tw::user::desktop::Process&) { return false; }, self);
  std::optional<wt::Table> t = wt::decode(copy);
  if (!s.valid() || !t) return false;
  for (const wt::Record& r : t->records)
    if (!(r.process == self)) return false;
  // With no records left, all blocks but one must be free: a table of 64 blocks must report 63.
  return !t->records.empty() || s.free_blocks() + 1 == s.blocks();
}

WindowTableWrites CountWindowTableWrites() {
  const tw::user::wintable::FileCounts& c = tw::user::wintable::file_counts();
  return WindowTableWrites{c.made, c.grown, c.changes};
}

// Returns 0 also when the table cannot be opened or is not valid. The Access object is declared
// before Slots so that it outlives the user of its span.
std::uint64_t WindowTableChangeCount() {
  tw::user::wintable::Access access(false);
  tw::user::wintable::Slots s(access.span());
  return access.ok() && s.valid() ? s.changes() : 0;
}

struct WindowTableWatch::Impl {
  tw::user::wintable::ChangeWatch watch;
};
WindowTableWatch::WindowTableWatch() : m_impl(std::make_unique<Impl>()) {}
// Defaulted here, where Impl is a complete type, because deleting the owned object needs its
// definition.
WindowTableWatch::~WindowTableWatch() = default;
bool WindowTableWatch::Arm() { return m_impl->watch.arm(); }
int WindowTableWatch::fd() const { return m_impl->watch.fd(); }
void WindowTableWatch::Drain() { m_impl->watch.drain(); }

std::string WindowTablePath() {
  return tw::user::desktop::folder() + "/" + std::string(tw::user::wintable::kFileName);
}

}  // namespace tw::testing
