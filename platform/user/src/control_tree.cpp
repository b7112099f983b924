// The control channel's view of the window tree: one line per window.
#include <user/window.h>

#include <cstdio>

#include "user/internal/control_channel.h"
#include "user/internal/control_requests.h"
#include "user/internal/thread.h"
#include "user/internal/wnd.h"
#include "user/src/control_edit.h"

namespace tw::detail {

// Renders windows as text for the control channel: tree() walks the desktop and the message root,
// describe() handles one window, and both write it through line(), which escapes names and texts
// with quote_text. Reading a text can run a window procedure that changes the tree, so walks
// collect handles first and look each one up again before use. Only windows in stage Alive are
// printed.
std::string quote_text(std::string_view text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        // Control bytes without a short escape become \x and two hex digits: 0x1B gives \x1B.
        // Bytes from 0x80 up pass through unchanged.
        if (c < 0x20 || c == 0x7F) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\x%02X", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

}  // namespace tw::detail

namespace tw::user::control {
namespace {

// Window texts longer than this are cut in the tree (describers say more).
constexpr int kMaxText = 4096;

// A password edit's text as it shows, masked.
std::string text_of(const Window& w) {
  if (w.thread != this_thread().id) return shown_text(w.handle, w.text);  // no sends to other threads
  std::string buf(kMaxText + 1, '\0');
  const int n = GetWindowTextA(w.handle, buf.data(), kMaxText + 1);
  buf.resize(static_cast<std::size_t>(n > 0 ? n : 0));
  return shown_text(w.handle, buf);
}

void line(const Window& w, int depth, bool message_only, std::string& out) {
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
  char buf[160];
  std::snprintf(buf, sizeof buf, "0x%08X ", static_cast<unsigned>(HandleToValue(w.handle)));
  out += buf;
  out += tw::detail::quote_text(w.cls->name) + " " + tw::detail::quote_text(text_of(w));
  const RECT r = w.rect;
  // A top-level window prints id 0 whatever its id field holds, since creation stores the menu
  // argument there. The visible value comes from visible_chain, not from the window's own
  // WS_VISIBLE bit alone.
  std::snprintf(buf, sizeof buf, " id=%lld style=0x%08X ex=0x%08X rect=%ld,%ld,%ld,%ld visible=%d enabled=%d",
                static_cast<long long>(is_top_level(&w) ? 0 : w.id), static_cast<unsigned>(w.style),
                static_cast<unsigned>(w.ex_style), static_cast<long>(r.left), static_cast<long>(r.top),
                static_cast<long>(r.right), static_cast<long>(r.bottom), visible_chain(&w) ? 1 : 0,
                (w.style & WS_DISABLED) ? 0 : 1);
  out += buf;
  if (message_only) out += " message-only";
  out += '\n';
}

void subtree(const Window& w, int depth, bool message_only, std::string& out) {
  // A window still being created or destroyed is left out together with everything below it.
  if (w.stage != Stage::Alive) return;
  line(w, depth, message_only, out);
  // A procedure run by text_of may change the tree: walk a copy of the handles.
  std::vector<HWND> children;
  for (const Window* c : w.children) children.push_back(c->handle);
  // The lookup drops children destroyed meanwhile, and the parent test drops those moved
  // elsewhere. The message-only mark stays on the top entry because false is passed down.
  for (HWND h : children)
    if (WindowPtr c = find_window(h); c && c->parent == &w) subtree(*c, depth + 1, false, out);
}

}  // namespace

// Windows still being created count here, while describe() accepts only Alive ones.
bool is_our_window(HWND hwnd) {
  WindowPtr w = find_window(hwnd);
  return w && !w->root && w->stage != Stage::Destroying;
}

Outcome tree() {
  std::string out;
  for (Window* root : {&desktop_window(), &message_root()}) {
    std::vector<HWND> tops;
    for (const Window* w : root->children) tops.push_back(w->handle);
    for (HWND h : tops)
      if (WindowPtr w = find_window(h)) subtree(*w, 0, root == &message_root(), out);
  }
  return {Status::kOk, std::move(out)};
}

Outcome describe(HWND hwnd) {
  WindowPtr w = find_window(hwnd);
  if (!w || w->root || w->stage != Stage::Alive) return {Status::kNoSuchWindow, "no such window"};
  std::string out;
  line(*w, 0, w->parent == &message_root(), out);
  // Where the client area lies on the screen: what a pointer aims at.
  const POINT o = client_origin(w.get());
  const RECT c = client_in_parent(w.get());
  out += "screen-client " + std::to_string(o.x) + " " + std::to_string(o.y) + " " + std::to_string(c.right - c.left) +
         " " + std::to_string(c.bottom - c.top) + "\n";
  out += described(hwnd, w->cls->name);
  return {Status::kOk, std::move(out)};
}

}  // namespace tw::user::control
