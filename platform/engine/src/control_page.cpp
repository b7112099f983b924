// The control channel's page request: what a page does by itself, done in a
// page of this process for a test in another (contract in
// user/internal/control_requests.h).
#include <cstdlib>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <engine/browser.h>
#include <engine/dom.h>
#include <engine/frame.h>
#include <windows.h>

#include "engine/src/control_page.h"
#include "engine/src/embedding.h"

namespace tw::engine {

// Carries out one page request in this process. control_page finds the browser behind a window
// handle, splits the payload into lines and chooses the action by the first line together with the
// number of lines. Most actions call the browser before the answer is given; message and
// script-error are put in a queue instead and run when a hidden window receives its posted
// message. The select action searches the documents of the page's frames. Each call into the
// browser's page methods passes a key made here, and the exported wrappers below do the same for
// other callers.
struct ControlPageKeyMaker {
  static EngineDriverKey Make() { return {}; }
};

namespace {

using namespace tw::user::control;

using tw::engine::com::BrowserInWindow;
using tw::engine::com::kEmbeddingClass;

// Empty lines inside the payload stay, so that later fields keep their places; those at the end
// go. "a\n\nb\n" gives a, an empty line and b, while "message\n" gives one line only and so fails
// the count of two that action needs.
std::vector<std::string> lines_of(const std::string& payload) {
  std::vector<std::string> out;
  std::size_t at = 0;
  // Equality is let in so that the piece after the last newline is taken too; at then becomes size
  // + 1 and the loop ends.
  while (at <= payload.size()) {
    std::size_t end = payload.find('\n', at);
    if (end == std::string::npos) end = payload.size();
    out.push_back(payload.substr(at, end - at));
    at = end + 1;
  }
  while (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

// Depth first, and the search goes on below a window that is itself a page, so a page nested in
// another counts as a second one.
void collect_pages(HWND parent, std::vector<HWND>& out) {
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (BrowserInWindow(c)) out.push_back(c);
    collect_pages(c, out);
  }
}

Outcome refused(Status s, std::string why) { return {s, std::move(why)}; }

// What a page shows by itself may wait in a box of its own: it runs from
// the queue, after the request has been answered.
constexpr char kLaterClass[] = "TwPageActionLater";
constexpr UINT kRunLater = WM_APP + 1;

// Each entry is paired with one posted kRunLater message; the message carries no data, and the
// order of the queue decides what runs.
std::deque<std::function<void()>>& later() {
  static std::deque<std::function<void()>> queued;  // the UI thread's
  return queued;
}

LRESULT CALLBACK later_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kRunLater) return DefWindowProcA(hwnd, message, wParam, lParam);
  if (later().empty()) return 0;
  // The entry leaves the queue before it runs. If it dispatches messages itself, a nested
  // kRunLater takes the next entry and not this one again.
  std::function<void()> run = std::move(later().front());
  later().pop_front();
  run();
  return 0;
}

// The window belongs to the thread that creates it, and only that thread's message loop dispatches
// the posted message. Calls are therefore expected on the UI thread.
void run_later(std::function<void()> run) {
  static HWND window = nullptr;
  if (!window || !IsWindow(window)) {
    WNDCLASSEXA wc{};
    if (!GetClassInfoExA(nullptr, kLaterClass, &wc)) {
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = later_proc;
      wc.lpszClassName = kLaterClass;
      RegisterClassExA(&wc);
    }
    window = CreateWindowExA(0, kLaterClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  }
  // Queued before the post, so that the message finds its entry.
  later().push_back(std::move(run));
  PostMessageA(window, kRunLater, 0, 0);
}

// A decimal number of a request line; false when it is none.
bool number_of(const std::string& text, long& out) {
  // strtol would read an empty text as 0 and stop at its end, which the check below would accept.
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtol(text.c_str(), &end, 10);
  // The whole text must be used up: "12" passes, "12x" does not, though out has been set to 12 by
  // then.
  return *end == '\0';
}

}  // namespace

void FollowPageLink(Browser& browser, Frame& frame, const std::string& url, const std::string& target) {
  browser.PageClicksLink(ControlPageKeyMaker::Make(), frame, url, target);
}

void ShowPageContextMenu(Browser& browser, int kind, POINT screen) {
  browser.PageContextMenu(ControlPageKeyMaker::Make(), kind, screen);
}

void OpenLinkInNewWindow(Browser& browser, const std::string& url) {
  browser.UserOpensLink(ControlPageKeyMaker::Make(), url);
}

namespace {

// The frames' documents in document order, the top first.
void CollectDocuments(tw::engine::Frame& frame, std::vector<Document*>& out, int depth = 0) {
  // The top frame has depth 0, so 16 levels of frames are gathered, 0 to 15. A frame without a
  // document adds nothing, but its children are still visited.
  if (depth >= 16) return;
  if (Document* d = frame.document()) out.push_back(d);
  for (const auto& child : frame.children())
    if (child) CollectDocuments(*child, out, depth + 1);
}

// As a user drags over a text: the first occurrence in the page becomes the
// selection of its document; the other documents' selections go.
bool SelectText(Browser& browser, const std::string& text) {
  std::vector<Document*> documents;
  CollectDocuments(browser.top(), documents);
  for (Document* d : documents) {
    TextRange range = d->createTextRange();
    if (!range.findText(text)) continue;
    // Only after a hit are the other selections emptied, so a text that is not found leaves them
    // as they were.
    for (Document* other : documents)
      if (other != d) other->selection().empty();
    range.select();
    return true;
  }
  return false;
}

}  // namespace

Outcome control_page(HWND hwnd, const std::string& payload) {
  if (!is_our_window(hwnd)) return refused(Status::kNoSuchWindow, "no such window");
  // The page's own window, or the one page inside the window named.
  HWND window = hwnd;
  // A handle that is a page itself is used as it stands, even if it holds further pages. Otherwise
  // there must be exactly one below it, as there is no rule to choose among several.
  if (!BrowserInWindow(hwnd)) {
    std::vector<HWND> pages;
    collect_pages(hwnd, pages);
    if (pages.empty()) return refused(Status::kUnsupported, std::string("no ") + kEmbeddingClass + " window there");
    if (pages.size() > 1)
      return refused(Status::kBadRequest, "the window holds " + std::to_string(pages.size()) + " pages");
    window = pages.front();
  }
  tw::engine::Browser& browser = *BrowserInWindow(window);
  const std::vector<std::string> a = lines_of(payload);
  const auto key = tw::engine::ControlPageKeyMaker::Make();
  const std::string action = a.empty() ? std::string() : a[0];
  // The number of lines is part of each match: a known action with too few or too many lines ends
  // in the refusal that lists the forms.
  if (action == "open-window" && a.size() == 2 && !a[1].empty()) {
    browser.PageOpensWindow(key, a[1], true);
  } else if (action == "click-link" && (a.size() == 2 || a.size() == 3) && !a[1].empty()) {
    browser.PageClicksLink(key, browser.top(), a[1], a.size() == 3 ? a[2] : std::string());
  } else if (action == "close" && a.size() == 1) {
    browser.PageClosesItself(key);
  } else if (action == "message" && a.size() == 2) {
    const std::string text = a[1];
    // The handle is captured and not the browser, which may be gone when the queue runs; the
    // lookup is then made afresh and the message dropped if it finds none.
    run_later([window, text] {
      if (Browser* b = BrowserInWindow(window)) b->PageShowsMessage(ControlPageKeyMaker::Make(), text);
    });
  } else if (long line = 0, character = 0, code = 0; action == "script-error" && a.size() == 5 &&
                                                     number_of(a[1], line) && number_of(a[2], character) &&
                                                     number_of(a[3], code)) {
    const std::string text = a[4];
    run_later([window, line, character, code, text] {
      if (Browser* b = BrowserInWindow(window)) b->PageScriptError(ControlPageKeyMaker::Make(), line, character, code, text);
    });
  } else if (action == "select" && a.size() == 2 && !a[1].empty()) {
    if (!SelectText(browser, a[1])) return refused(Status::kBadRequest, "the page does not hold that text");
  } else {
    return refused(Status::kBadRequest,
                   "page takes open-window URL | click-link URL [TARGET] | close | message TEXT"
                   " | script-error LINE CHAR CODE TEXT | select TEXT");
  }
  // For the queued actions this says only that they were accepted; they have not run yet.
  return {Status::kOk, "", true};
}

}  // namespace tw::engine
