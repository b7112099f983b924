// The test driver's side of the control channel: requests as methods, and
// the readers of its answers.
#define TW_TESTING_NO_GTEST
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/testing/program.h"
#include "user/internal/control_channel.h"
#include "user/internal/control_client.h"
#include "user/internal/control_keys.h"
#include "user/internal/xproc_wire.h"

namespace tw::testing {

namespace ctl = tw::user::control;

// Sanitizers slow a program down, so such builds wait 20 seconds instead of 5. GCC announces the
// address sanitizer by a macro and Clang through __has_feature, which is tested in a nested #if
// because other preprocessors could not parse it.
std::uint32_t DefaultWait() {
#if defined(__SANITIZE_ADDRESS__)
  return 20000;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
  return 20000;
#else
  return 5000;
#endif
#else
  return 5000;
#endif
}

namespace {

// Reads a quoted text at the start of s; false when s holds none.
bool take_quoted(std::string_view& s, std::string& out) {
  // Works on a position of its own and shortens s at the end, so after a failure s is unchanged,
  // though out may hold a part. Backslash n, r, t and x with two hex digits are decoded; another
  // character after a backslash stands for itself.
  out.clear();
  if (s.empty() || s[0] != '"') return false;
  std::size_t i = 1;
  for (; i < s.size() && s[i] != '"'; ++i) {
    char c = s[i];
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++i == s.size()) return false;
    switch (s[i]) {
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'x':
        // Both digits must be there. For \x41 the code adds 'A' and moves i to the last digit; the
        // loop then steps past it.
        if (i + 2 >= s.size()) return false;
        out += static_cast<char>(std::strtol(std::string(s.substr(i + 1, 2)).c_str(), nullptr, 16));
        i += 2;
        break;
      default: out += s[i];
    }
  }
  // The text ran out before a closing quote.
  if (i == s.size()) return false;
  s.remove_prefix(i + 1);
  return true;
}

// Drops blanks on both sides of the word, so callers can loop until s is empty: "  ab  cd" returns
// "ab" and leaves "cd".
std::string_view take_word(std::string_view& s) {
  while (!s.empty() && s[0] == ' ') s.remove_prefix(1);
  std::size_t end = s.find(' ');
  std::string_view w = s.substr(0, end);
  s.remove_prefix(end == std::string_view::npos ? s.size() : end);
  while (!s.empty() && s[0] == ' ') s.remove_prefix(1);
  return w;
}

// Base 0 takes decimal as well as 0x numbers. Text that is no number gives 0. The copy supplies
// the ending zero that strtoll needs.
long long number(std::string_view v) { return std::strtoll(std::string(v).c_str(), nullptr, 0); }

}  // namespace

// Text that is not properly quoted comes back as it is.
std::string Unquote(std::string_view quoted) {
  std::string out;
  return take_quoted(quoted, out) ? out : std::string(quoted);
}

// Reads one window from each line: two blanks of indent for each level, the handle, the quoted
// class and text, then words such as id=5 or visible=1. Lines that do not fit this form are
// skipped. Parents precede their children, which is how the parent handles are found.
std::vector<WindowLine> ParseWindowTree(std::string_view text) {
  std::vector<WindowLine> out;
  std::vector<HWND> parents;  // by depth
  while (!text.empty()) {
    std::size_t nl = text.find('\n');
    std::string_view s = text.substr(0, nl);
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    WindowLine w;
    std::size_t indent = s.find_first_not_of(' ');
    // Skips blank lines and odd indents, which belong to no level.
    if (indent == std::string_view::npos || indent % 2) continue;
    w.depth = static_cast<int>(indent / 2);
    s.remove_prefix(indent);
    w.hwnd = ValueToHandle<HWND>(static_cast<DWORD>(number(take_word(s))));
    if (!w.hwnd || !take_quoted(s, w.cls)) continue;
    while (!s.empty() && s[0] == ' ') s.remove_prefix(1);
    if (!take_quoted(s, w.text)) continue;
    while (!s.empty()) {
      std::string_view word = take_word(s);
      if (word == "message-only") {
        w.message_only = true;
        continue;
      }
      std::size_t eq = word.find('=');
      // Words and keys not known here are passed over, so further ones in the answer do no harm.
      if (eq == std::string_view::npos) continue;
      std::string_view key = word.substr(0, eq), value = word.substr(eq + 1);
      if (key == "id") w.id = number(value);
      if (key == "style") w.style = static_cast<DWORD>(number(value));
      if (key == "ex") w.ex_style = static_cast<DWORD>(number(value));
      if (key == "visible") w.visible = value == "1";
      if (key == "enabled") w.enabled = value == "1";
      if (key == "rect") {
        long v[4] = {};
        std::string r(value);
        // Taken just when all four numbers are there; otherwise the rectangle keeps its initial
        // value.
        if (std::sscanf(r.c_str(), "%ld,%ld,%ld,%ld", &v[0], &v[1], &v[2], &v[3]) == 4) w.rect = {static_cast<LONG>(v[0]), static_cast<LONG>(v[1]), static_cast<LONG>(v[2]), static_cast<LONG>(v[3])};
      }
    }
    // parents holds the handles from the top level down to the last window taken. After a line of
    // depth 1 it has two; another line of depth 1 cuts it to one, whose last entry is the parent.
    // A line that skips a level has no known parent and is dropped.
    if (w.depth > static_cast<int>(parents.size())) continue;
    parents.resize(static_cast<std::size_t>(w.depth));
    w.parent = parents.empty() ? nullptr : parents.back();
    parents.push_back(w.hwnd);
    out.push_back(std::move(w));
  }
  return out;
}

// The result points into tree, so the vector must outlive it and stay unchanged. An empty text
// matches any window of the class.
const WindowLine* FindLine(const std::vector<WindowLine>& tree, std::string_view cls, std::string_view text) {
  for (const WindowLine& w : tree)
    if (w.cls == cls && (text.empty() || w.text == text)) return &w;
  return nullptr;
}

// Returns the rest of the first line that begins with key and a blank. The blank is required, so
// the key "id" does not pick up a line "idle 1". A key may itself contain blanks, which
// DescribedBox relies on.
std::optional<std::string> DescribedValue(std::string_view description, std::string_view key) {
  while (!description.empty()) {
    std::size_t nl = description.find('\n');
    std::string_view line = description.substr(0, nl);
    description.remove_prefix(nl == std::string_view::npos ? description.size() : nl + 1);
    if (line.size() > key.size() && line.substr(0, key.size()) == key && line[key.size()] == ' ')
      return std::string(line.substr(key.size() + 1));
  }
  return std::nullopt;
}

// For the id "ok" it looks for a line such as: box "ok" 10 20 90 44. The numbers are left, top,
// right and bottom; those that cannot be read stay 0.
std::optional<RECT> DescribedBox(std::string_view description, std::string_view id) {
  const std::string key = "box \"" + std::string(id) + "\"";
  const std::optional<std::string> value = DescribedValue(description, key);
  if (!value) return std::nullopt;
  RECT r{};
  std::istringstream(*value) >> r.left >> r.top >> r.right >> r.bottom;
  return r;
}

ControlAnswer ControlClient::Ask(std::uint32_t op, HWND hwnd, std::vector<std::uint64_t> args,
                                 std::string payload) const {
  return Ask(op, hwnd, std::move(args), std::move(payload), m_timeout);
}

// The other request methods end here. Without a reply ok stays false and text tells why the
// exchange failed. With one, status is the program's own verdict.
ControlAnswer ControlClient::Ask(std::uint32_t op, HWND hwnd, std::vector<std::uint64_t> args, std::string payload,
                                 std::uint32_t timeout_ms) const {
  ctl::Request r;
  r.op = static_cast<ctl::Op>(op);
  r.hwnd = hwnd;
  r.args = std::move(args);
  r.payload = std::move(payload);
  std::string error;
  ControlAnswer a;
  auto reply = ctl::ask(m_pid, r, timeout_ms, &error);
  if (!reply) {
    a.text = error;
    return a;
  }
  a.status = static_cast<int>(reply->status);
  a.ok = reply->status == ctl::Status::kOk;
  // A refusal without a payload gets the name of its status, so a failed answer still has
  // something to print.
  a.text = a.ok || !reply->payload.empty() ? std::move(reply->payload) : ctl::status_name(reply->status);
  return a;
}

namespace {
constexpr std::uint32_t op(ctl::Op o) { return static_cast<std::uint32_t>(o); }
// Keeps the sign over all 64 bits: an lParam of -1 travels as 0xFFFFFFFFFFFFFFFF.
std::uint64_t u(std::intptr_t v) { return static_cast<std::uint64_t>(v); }
}  // namespace

ControlAnswer ControlClient::Ping() const { return Ask(op(ctl::Op::kPing), nullptr, {}, {}); }
ControlAnswer ControlClient::TreeText() const { return Ask(op(ctl::Op::kTree), nullptr, {}, {}); }
// A failed request gives an empty list; TreeText is the one to call when the reason matters.
std::vector<WindowLine> ControlClient::Tree() const {
  ControlAnswer a = TreeText();
  return a ? ParseWindowTree(a.text) : std::vector<WindowLine>{};
}
ControlAnswer ControlClient::Describe(HWND hwnd) const { return Ask(op(ctl::Op::kDescribe), hwnd, {}, {}); }
// The four arguments are message, wParam, lParam and the kind of payload. Kind 0 goes with a plain
// lParam number.
ControlAnswer ControlClient::Send(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) const {
  return Ask(op(ctl::Op::kSend), hwnd, {msg, wp, u(lp), 0}, {});
}
// A pointer of this process means nothing in the other one, so lParam is 0 and the text itself
// travels as the payload, marked as a string.
ControlAnswer ControlClient::SendText(HWND hwnd, UINT msg, WPARAM wp, std::string_view text) const {
  return Ask(op(ctl::Op::kSend), hwnd, {msg, wp, 0, static_cast<std::uint64_t>(ctl::Payload::kString)},
             std::string(text));
}
// The bytes go as the payload and the tag as a fifth argument, after the kind. The length is not
// sent as an argument.
ControlAnswer ControlClient::SendCopyData(HWND hwnd, WPARAM wp, ULONG_PTR tag, std::string_view bytes) const {
  return Ask(op(ctl::Op::kSend), hwnd, {WM_COPYDATA, wp, 0, static_cast<std::uint64_t>(ctl::Payload::kCopyData), tag},
             std::string(bytes));
}
ControlAnswer ControlClient::Post(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) const {
  return Ask(op(ctl::Op::kPost), hwnd, {msg, wp, u(lp)}, {});
}
// Posted rather than sent, so the answer does not wait for the command to finish, which could take
// as long as a dialog it opens.
ControlAnswer ControlClient::Command(HWND hwnd, UINT id) const { return Post(hwnd, WM_COMMAND, id, 0); }
ControlAnswer ControlClient::Keys(std::string_view chords) const {
  return Ask(op(ctl::Op::kKeys), nullptr, {}, std::string(chords));
}
ControlAnswer ControlClient::Type(std::string_view text) const {
  return Ask(op(ctl::Op::kType), nullptr, {}, std::string(text));
}
ControlAnswer ControlClient::Pointer(std::string_view steps) const {
  return Ask(op(ctl::Op::kPointer), nullptr, {}, std::string(steps));
}
ControlAnswer ControlClient::Click(HWND hwnd) const { return Ask(op(ctl::Op::kClick), hwnd, {}, {}); }
// Coordinates pass through 32 bits: x = -1 travels as 0xFFFFFFFF without filling the upper half.
// Drop, DragData and Move do the same.
ControlAnswer ControlClient::Click(HWND hwnd, int x, int y, int button, int clicks) const {
  return Ask(op(ctl::Op::kClick), hwnd,
             {static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), static_cast<std::uint64_t>(button),
              static_cast<std::uint64_t>(clicks)},
             {});
}
ControlAnswer ControlClient::Focus() const { return Ask(op(ctl::Op::kFocus), nullptr, {}, {}); }
// Windows go as arguments and messages as decimal words in the payload: messages 15 and 16 with
// registered set give "registered 15 16".
ControlAnswer ControlClient::LogStart(const std::vector<HWND>& windows, const std::vector<UINT>& messages,
                                      bool registered) const {
  std::vector<std::uint64_t> args;
  for (HWND h : windows) args.push_back(HandleToValue(h));
  std::string payload = registered ? "registered" : "";
  for (UINT m : messages) payload += " " + std::to_string(m);
  return Ask(op(ctl::Op::kLogStart), nullptr, std::move(args), std::move(payload));
}
ControlAnswer ControlClient::LogStop() const { return Ask(op(ctl::Op::kLogStop), nullptr, {}, {}); }
ControlAnswer ControlClient::LogRead() const { return Ask(op(ctl::Op::kLogRead), nullptr, {}, {}); }
ControlAnswer ControlClient::Snapshot(HWND hwnd) const { return Ask(op(ctl::Op::kSnapshot), hwnd, {}, {}); }
ControlAnswer ControlClient::MessageBoxShown() const { return Ask(op(ctl::Op::kMessageBox), nullptr, {}, {}); }
ControlAnswer ControlClient::Beeps() const { return Ask(op(ctl::Op::kBeeps), nullptr, {}, {}); }
// One text for each level, separated by newlines with none at the end, so an item's text cannot
// itself contain a newline.
ControlAnswer ControlClient::TreeItem(HWND tree, const std::vector<std::string>& path) const {
  std::string payload;
  for (const std::string& text : path) payload += (payload.empty() ? "" : "\n") + text;
  return Ask(op(ctl::Op::kTreeItem), tree, {}, payload);
}
ControlAnswer ControlClient::Launches() const { return Ask(op(ctl::Op::kLaunches), nullptr, {}, {}); }
ControlAnswer ControlClient::UrlCache() const { return Ask(op(ctl::Op::kUrlCache), nullptr, {}, {}); }
ControlAnswer ControlClient::AnswerMessageBox(int button) const {
  return Ask(op(ctl::Op::kAnswerBox), nullptr, {static_cast<std::uint64_t>(button)}, {});
}

namespace {
// Ends each part with a newline, the last one too. No parts give an empty payload, while a single
// empty part gives one newline.
std::string joined_lines(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts) out += p + "\n";
  return out;
}
}  // namespace

ControlAnswer ControlClient::Drop(HWND hwnd, const std::vector<std::string>& paths) const {
  return Ask(op(ctl::Op::kDrop), hwnd, {}, joined_lines(paths));
}
ControlAnswer ControlClient::Drop(HWND hwnd, int x, int y, const std::vector<std::string>& paths) const {
  return Ask(op(ctl::Op::kDrop), hwnd, {static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)},
             joined_lines(paths));
}
// The byte count stands before the bytes, so these may hold newlines or zeros. "CF_TEXT" with
// "abc" gives the name, a newline, 3, a newline and abc; the next format follows directly.
ControlAnswer ControlClient::DragData(HWND hwnd, int x, int y,
                                      const std::vector<std::pair<std::string, std::string>>& formats) const {
  std::string payload;
  for (const auto& [name, bytes] : formats) payload += name + "\n" + std::to_string(bytes.size()) + "\n" + bytes;
  return Ask(op(ctl::Op::kOleDrag), hwnd, {static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)}, payload);
}
ControlAnswer ControlClient::Page(HWND hwnd, const std::vector<std::string>& action) const {
  return Ask(op(ctl::Op::kPage), hwnd, {}, joined_lines(action));
}

ControlAnswer ControlClient::ChooserShown() const { return Ask(op(ctl::Op::kChooser), nullptr, {}, {}); }
ControlAnswer ControlClient::AnswerChooser(const std::string& path) const {
  return Ask(op(ctl::Op::kAnswerChooser), nullptr, {}, path);
}
// Shares its operation with AnswerChooser; the argument 1 tells a cancel from a path.
ControlAnswer ControlClient::CancelChooser() const { return Ask(op(ctl::Op::kAnswerChooser), nullptr, {1}, {}); }
ControlAnswer ControlClient::Clipboard() const { return Ask(op(ctl::Op::kClipboard), nullptr, {}, {}); }
ControlAnswer ControlClient::ClipboardData(const std::string& format) const {
  return Ask(op(ctl::Op::kClipboard), nullptr, {}, format);
}
ControlAnswer ControlClient::SetClipboardText(const std::string& text) const {
  return Ask(op(ctl::Op::kSetClipboard), nullptr, {}, text);
}
// The argument 1 marks a payload whose first line is the format name. SetClipboardText sends no
// argument, and its whole payload is the text.
ControlAnswer ControlClient::SetClipboardData(const std::string& format, const std::string& bytes) const {
  return Ask(op(ctl::Op::kSetClipboard), nullptr, {1}, format + "\n" + bytes);
}
ControlAnswer ControlClient::Repaint(HWND hwnd) const { return Ask(op(ctl::Op::kRepaint), hwnd, {}, {}); }
ControlAnswer ControlClient::RepaintAfter(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) const {
  return Ask(op(ctl::Op::kRepaint), hwnd,
             {msg, static_cast<std::uint64_t>(wParam), static_cast<std::uint64_t>(static_cast<std::int64_t>(lParam))},
             {});
}

ControlAnswer ControlClient::Move(HWND hwnd, int x, int y) const {
  return Ask(op(ctl::Op::kMove), hwnd, {static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)}, {});
}
ControlAnswer ControlClient::Advance(std::uint32_t ms) const { return Ask(op(ctl::Op::kAdvance), nullptr, {ms}, {}); }
ControlAnswer ControlClient::SetLocalTime(const std::string& local) const {
  return Ask(op(ctl::Op::kSetTime), nullptr, {}, local);
}
ControlAnswer ControlClient::TrayIcons() const { return Ask(op(ctl::Op::kTray), nullptr, {}, {}); }
ControlAnswer ControlClient::ClickTrayIcon(HWND hwnd, UINT id, UINT mouse_message) const {
  return Ask(op(ctl::Op::kTray), hwnd, {id, mouse_message}, {});
}

ControlAnswer ControlClient::Wait(const std::vector<std::string>& conditions, std::uint32_t ms) const {
  // The answer comes at the bound at the latest: the request's own bound
  // lies beyond it.
  return Ask(op(ctl::Op::kWait), nullptr, {ms}, joined_lines(conditions), ms + m_timeout);
}

// A wait with the single condition "idle", so it has the same bounds as Wait.
ControlAnswer ControlClient::Idle(std::uint32_t ms) const { return Wait({"idle"}, ms); }

// The two lists run in parallel. Null means the window was not described or its description
// failed. The pointer leads into this view and ends with it.
const std::string* ProgramView::Description(HWND hwnd) const {
  for (std::size_t i = 0; i < described.size() && i < descriptions.size(); ++i)
    if (described[i] == hwnd) return descriptions[i].ok ? &descriptions[i].text : nullptr;
  return nullptr;
}

// Takes the window tree and then describes each window that pick accepts, in tree order. The
// digest sums up the answers in that same order, which lets WaitForView ask the program whether
// anything has changed since.
ProgramView ControlClient::Look(const ViewPick& pick) const {
  ProgramView v;
  ctl::StateDigest digest;
  const ControlAnswer tree = TreeText();
  v.ok = tree.ok;
  // The status goes in with the text, so a request that starts or stops failing changes the digest
  // too.
  digest.add(static_cast<std::uint32_t>(tree.status), tree.text);
  if (!tree.ok) {
    v.digest = digest.value;
    return v;
  }
  v.tree = ParseWindowTree(tree.text);
  for (const WindowLine& w : v.tree) {
    // Without a pick function no window is described, and the digest covers the tree alone.
    if (!pick || !pick(w)) continue;
    ControlAnswer a = Describe(w.hwnd);
    // The channel's own answers always carry a payload; one that never
    // came spoils the look.
    if (a.status < 0) v.ok = false;
    digest.add(static_cast<std::uint32_t>(a.status), a.text);
    v.described.push_back(w.hwnd);
    v.descriptions.push_back(std::move(a));
  }
  v.digest = digest.value;
  return v;
}

// Looks, tests the view, and lets the program itself wait until its state differs from the view's
// digest. A change after the look is not missed, because the digest stands for what was seen. If
// last is given it receives the final view, on failure as well.
bool ControlClient::WaitForView(const ViewPick& pick, const std::function<bool(const ProgramView&)>& done,
                                std::uint32_t ms, ProgramView* last) const {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    ProgramView v = Look(pick);
    if (v.ok && done(v)) {
      if (last) *last = std::move(v);
      return true;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // At least one look is taken even with a bound of 0. A look that failed ends the wait at once,
    // as its digest is no base for a comparison.
    if (left <= 0 || !v.ok) {
      if (last) *last = std::move(v);
      return false;
    }
    char digest[24];
    std::snprintf(digest, sizeof digest, "0x%016llX", static_cast<unsigned long long>(v.digest));
    std::string changed = std::string("changed ") + digest;
    // The windows are listed in the order they were described, since the digest depends on that
    // order.
    for (HWND h : v.described) {
      char handle[16];
      std::snprintf(handle, sizeof handle, " 0x%08X", static_cast<unsigned>(HandleToValue(h)));
      changed += handle;
    }
    const ControlAnswer a = Wait({changed}, static_cast<std::uint32_t>(left));
    // A timeout is no error here: the loop looks once more, so a change at the last moment still
    // counts, and then ends at the deadline check.
    if (!a.ok && a.status != static_cast<int>(ctl::Status::kTimedOut)) {
      if (last) *last = std::move(v);
      return false;
    }
  }
}

// Writes chords in one fixed form, with the modifiers in the order Ctrl, Shift, Alt and the key in
// hex: Ctrl+Shift+S becomes "Ctrl+Shift+0x53". Text that does not parse gives no value.
std::optional<std::string> ReadKeyChords(std::string_view text) {
  auto chords = ctl::parse_chords(text);
  if (!chords) return std::nullopt;
  std::string out;
  for (const ctl::Chord& c : *chords) {
    if (!out.empty()) out += ' ';
    if (c.modifiers & ctl::kChordCtrl) out += "Ctrl+";
    if (c.modifiers & ctl::kChordShift) out += "Shift+";
    if (c.modifiers & ctl::kChordAlt) out += "Alt+";
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02X", static_cast<unsigned>(c.vk));
    out += buf;
  }
  return out;
}

std::string QuoteText(std::string_view text) { return tw::detail::quote_text(text); }

// Encodes a control request without sending it, with the sequence number left to the caller. A
// test can alter the bytes and pass them to AskWithBytes.
std::string ControlRequestBytes(std::uint32_t op, HWND hwnd, const std::vector<std::uint64_t>& args,
                                std::string_view payload, std::uint64_t seq) {
  tw::user::wire::Frame f;
  f.type = tw::user::wire::Type::kControl;
  f.seq = seq;
  f.op = op;
  f.hwnd = HandleToValue(hwnd);
  f.args = args;
  f.payload = std::string(payload);
  return tw::user::wire::encode(f);
}

// Sends the bytes as given. Unlike Ask, it leaves the text empty when a refusal carries no
// payload, so a test sees just what came back.
ControlAnswer AskWithBytes(DWORD pid, std::string_view bytes, std::uint32_t timeout_ms) {
  std::string error;
  auto reply = ctl::ask_with_bytes(pid, bytes, timeout_ms, &error);
  ControlAnswer a;
  if (!reply) {
    a.text = error;
    return a;
  }
  a.status = static_cast<int>(reply->status);
  a.ok = reply->status == ctl::Status::kOk;
  a.text = std::move(reply->payload);
  return a;
}

}  // namespace tw::testing
