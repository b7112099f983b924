// The control channel's message log: what chosen windows of the process
// were sent or dispatched, one line per message, kept until read.
//
//   0x00020010 sent 0x004A WM_COPYDATA wp=0x0 lp=0x0 tag=0 data="%activate\x00"
//   0x00020010 posted 0x0111 WM_COMMAND wp=0xE101 lp=0x0
//   0x00020010 sent 0xC012 "TaskbarCreated" wp=0x0 lp=0x0
#include <user/messages.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <vector>

#include "user/internal/control_channel.h"
#include "user/internal/control_requests.h"
#include "user/src/desktop_atoms.h"

namespace tw::user::control {
namespace {

constexpr std::size_t kMaxLines = 4096;
constexpr std::size_t kMaxData = 256;  // bytes of a WM_COPYDATA block shown

// The mutex guards everything here; only the flag is also read without it, which is why it is
// atomic.
struct Log {
  std::mutex mutex;
  std::atomic<bool> on{false};
  std::vector<HWND> windows;  // empty: all
  std::vector<UINT> messages;  // empty: all
  bool registered = false;     // every registered message too
  std::vector<std::string> lines;
  std::size_t dropped = 0;
  std::map<UINT, std::string> names;  // registered messages seen
};

// Never freed, so messages that arrive while static objects are being destroyed at exit still find
// a valid log.
Log& log() {
  static Log* l = new Log;
  return *l;
}

// Call with the mutex held, as it may add to names. The ranges are tested from the highest down:
// 0x8005 becomes "WM_APP+5" and 0x0405 "WM_USER+5", whereas testing WM_USER first would catch
// both.
std::string name_of(Log& l, UINT msg) {
  static constexpr struct {
    UINT value;
    const char* name;
  } kKnown[] = {
      {WM_CREATE, "WM_CREATE"},   {WM_DESTROY, "WM_DESTROY"},     {WM_SIZE, "WM_SIZE"},
      {WM_ACTIVATE, "WM_ACTIVATE"}, {WM_SETFOCUS, "WM_SETFOCUS"}, {WM_KILLFOCUS, "WM_KILLFOCUS"},
      {WM_SETTEXT, "WM_SETTEXT"}, {WM_CLOSE, "WM_CLOSE"},         {WM_QUIT, "WM_QUIT"},
      {WM_SHOWWINDOW, "WM_SHOWWINDOW"}, {WM_COPYDATA, "WM_COPYDATA"}, {WM_NOTIFY, "WM_NOTIFY"},
      {WM_KEYDOWN, "WM_KEYDOWN"}, {WM_KEYUP, "WM_KEYUP"},         {WM_CHAR, "WM_CHAR"},
      {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"}, {WM_SYSKEYUP, "WM_SYSKEYUP"}, {WM_COMMAND, "WM_COMMAND"},
      {WM_SYSCOMMAND, "WM_SYSCOMMAND"}, {WM_TIMER, "WM_TIMER"},   {WM_INITMENUPOPUP, "WM_INITMENUPOPUP"},
      {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"}, {WM_LBUTTONUP, "WM_LBUTTONUP"}, {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"},
      {WM_RBUTTONUP, "WM_RBUTTONUP"}, {WM_MOUSEMOVE, "WM_MOUSEMOVE"}, {WM_CONTEXTMENU, "WM_CONTEXTMENU"},
  };
  for (const auto& k : kKnown)
    if (k.value == msg) return k.name;
  if (msg >= atoms::kFirst) {
    auto it = l.names.find(msg);
    // A failed lookup is stored too, as "-", so each number is looked up once.
    if (it == l.names.end()) {
      auto n = atoms::name_of(msg);
      it = l.names.emplace(msg, n ? tw::detail::quote_text(*n) : "-").first;
    }
    return it->second;
  }
  if (msg >= WM_APP) return "WM_APP+" + std::to_string(msg - WM_APP);
  if (msg >= WM_USER) return "WM_USER+" + std::to_string(msg - WM_USER);
  return "-";
}

// The window filter applies first. Then a message passes if it is listed or, with registered set,
// if it is in the registered range; with neither filter given, all pass.
bool wanted(const Log& l, HWND hwnd, UINT msg) {
  if (!l.windows.empty() && std::find(l.windows.begin(), l.windows.end(), hwnd) == l.windows.end()) return false;
  if (l.messages.empty() && !l.registered) return true;
  if (l.registered && msg >= atoms::kFirst) return true;
  return std::find(l.messages.begin(), l.messages.end(), msg) != l.messages.end();
}

}  // namespace

void observe(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, Delivery how) {
  Log& l = log();
  // Keeps the cost to one atomic read while logging is off. The flag is read again under the lock
  // because log_stop may run in between.
  if (!l.on.load(std::memory_order_relaxed)) return;
  std::lock_guard lock(l.mutex);
  if (!l.on || !wanted(l, hwnd, msg)) return;
  char buf[160];
  const bool copydata = msg == WM_COPYDATA && lp;
  std::snprintf(buf, sizeof buf, "0x%08X %s 0x%04X ", static_cast<unsigned>(HandleToValue(hwnd)),
                how == Delivery::Sent ? "sent" : "posted", static_cast<unsigned>(msg));
  // The name is appended outside buf, since a registered name may be longer than the buffer.
  std::string line = buf + name_of(l, msg);
  // For WM_COPYDATA lp is an address in this process, so 0 is printed and the block's contents
  // follow instead.
  std::snprintf(buf, sizeof buf, " wp=0x%llX lp=0x%llX", static_cast<unsigned long long>(wp),
                copydata ? 0ull : static_cast<unsigned long long>(lp));
  line += buf;
  if (copydata) {
    const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lp);
    // A block of 1000 bytes prints size=1000 but only its first 256 bytes. A null lpData shows as
    // empty data whatever its size says.
    const std::size_t n = cds->lpData ? std::min<std::size_t>(cds->cbData, kMaxData) : 0;
    line += " tag=" + std::to_string(static_cast<unsigned long long>(cds->dwData)) + " size=" +
            std::to_string(cds->cbData) + " data=" +
            tw::detail::quote_text(std::string_view(static_cast<const char*>(cds->lpData), n));
  }
  // The oldest line makes room, so the log holds the latest 4096 and counts the rest.
  if (l.lines.size() == kMaxLines) {
    l.lines.erase(l.lines.begin());
    ++l.dropped;
  }
  l.lines.push_back(std::move(line));
}

// The words are parsed before the lock is taken, so a bad one leaves a running log and its filters
// untouched.
Outcome log_start(const std::vector<std::uint64_t>& windows, std::string_view messages) {
  Log& l = log();
  std::vector<UINT> msgs;
  bool registered = false;
  std::size_t at = 0;
  while (at < messages.size()) {
    if (messages[at] == ' ') {
      ++at;
      continue;
    }
    // On the last word find returns npos, which min turns into the end of the text.
    std::size_t end = std::min(messages.find(' ', at), messages.size());
    const std::string word(messages.substr(at, end - at));
    at = end;
    if (word == "registered") {
      registered = true;
      continue;
    }
    char* stop = nullptr;
    // Base 0 accepts "0x4A" and "74" alike, but a leading zero means octal: "010" is 8. "-1" wraps
    // to a huge value and fails the range test.
    const unsigned long v = std::strtoul(word.c_str(), &stop, 0);
    if (*stop || word.empty() || v > 0xFFFF) return {Status::kBadRequest, "not a message number: " + word};
    msgs.push_back(static_cast<UINT>(v));
  }
  std::lock_guard lock(l.mutex);
  // A new start replaces the filters and discards unread lines; the names already looked up are
  // kept.
  l.windows.clear();
  for (std::uint64_t w : windows) l.windows.push_back(ValueToHandle<HWND>(static_cast<DWORD>(w)));
  l.messages = std::move(msgs);
  l.registered = registered;
  l.lines.clear();
  l.dropped = 0;
  l.on = true;
  return {Status::kOk, "logging"};
}

Outcome log_stop() {
  Log& l = log();
  std::lock_guard lock(l.mutex);
  // Lines collected so far stay and can still be read.
  l.on = false;
  return {Status::kOk, "stopped"};
}

// Reading empties the log without stopping it, so each line is returned once. The count of dropped
// lines comes first, as those were older than all that follow.
Outcome log_read() {
  Log& l = log();
  std::lock_guard lock(l.mutex);
  std::string out;
  if (l.dropped) out += "dropped " + std::to_string(l.dropped) + "\n";
  for (const std::string& s : l.lines) out += s + "\n";
  l.lines.clear();
  l.dropped = 0;
  return {Status::kOk, std::move(out)};
}

}  // namespace tw::user::control
