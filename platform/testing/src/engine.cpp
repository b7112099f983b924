/*
 * Gives tests control over the browser engine through canned pages and hosts, a text log of
 * browser events and calls that act as a page would. Served pages and the host table are shared
 * state, so scoped objects set them up and clear them on destruction. EngineLog observes one
 * Browser and turns its events into lines, while CompleteNavigation pumps messages and waits for
 * fetches in turn until that browser has no pending work. The Browser calls meant for drivers take
 * a key, which is made here.
 */
#include "platform/testing/engine.h"

#include <chrono>
#include <cstdio>

#include "engine/internal/loader.h"
#include "engine/internal/nav_queue.h"
#include "engine/internal/page_window.h"
#include "inet/internal/host_table.h"
#include "inet/internal/session_options.h"
#include "platform/testing/user.h"

namespace tw::testing {

struct EngineDriverKeyMaker {
  static tw::engine::EngineDriverKey Make() { return {}; }
};

namespace {
tw::engine::EngineDriverKey key() { return EngineDriverKeyMaker::Make(); }

std::string hex(DWORD v) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%lx", static_cast<unsigned long>(v));
  return buffer;
}
}  // namespace

// Drops pages that earlier code has left, so a test starts with none.
ServedPages::ServedPages() { tw::engine::clear_served_pages(); }

// The destructor clears the table and does not bring back an earlier one, so these objects do not
// nest.
ScopedHostTable::ScopedHostTable(std::map<std::string, std::string> table) { tw::inet::set_host_table(std::move(table)); }
ScopedHostTable::~ScopedHostTable() { tw::inet::set_host_table(std::nullopt); }
ServedPages::~ServedPages() {
  tw::engine::clear_served_pages();
  // Session options changed during the test would otherwise carry over into the next one.
  tw::inet::reset_session_options();
}

void ServedPages::Serve(const std::string& url, std::string bytes, std::string content_type, long status,
                        std::vector<std::pair<std::string, std::string>> headers) {
  tw::engine::ServedPage page;
  page.status = status;
  page.content_type = std::move(content_type);
  page.bytes = std::move(bytes);
  page.headers = std::move(headers);
  tw::engine::serve_page(url, std::move(page));
}

// The log keeps a reference and unregisters itself in the destructor, so the browser must outlive
// it.
EngineLog::EngineLog(tw::engine::Browser& browser) : m_browser(browser) { browser.AddObserver(this); }
EngineLog::~EngineLog() { m_browser.RemoveObserver(this); }

// Puts newlines between the lines but none at the end, so an empty log gives an empty string.
std::string EngineLog::Describe() const {
  std::string out;
  for (const auto& line : m_lines) out += (out.empty() ? "" : "\n") + line;
  return out;
}

void EngineLog::Ignore(std::initializer_list<std::string_view> events) {
  for (auto e : events) m_ignored.emplace(e);
}

// A named frame is labelled by its name alone. An unnamed one gets its parent's label and its
// index among all siblings: at index 1 under the top frame it is top.1, and its own unnamed first
// child is top.1.0.
std::string EngineLog::Label(const tw::engine::Frame& frame) {
  if (frame.is_top()) return "top";
  if (!frame.name().empty()) return frame.name();
  const auto& siblings = frame.parent()->children();
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == &frame) return Label(*frame.parent()) + "." + std::to_string(i);
  // Reached when the parent does not list the frame among its children, so there is no index to
  // give.
  return Label(*frame.parent()) + ".?";
}

// Every logged event passes through here. Ignored events are dropped by name, and the ready state
// is read at the time of the event, not when the log is described.
void EngineLog::Add(std::string_view event, std::string detail) {
  if (m_ignored.count(event)) return;
  std::string line(event);
  if (!detail.empty()) line += " " + detail;
  if (m_ready_state) line += " rs=" + std::to_string(m_browser.ReadyState());
  m_lines.push_back(std::move(line));
}

void EngineLog::BeforeNavigate2(tw::engine::Frame& frame, const tw::engine::NavigateRequest& r, bool& cancel) {
  std::string detail = Label(frame) + " " + r.url;
  // Optional parts are added only when present, so a plain navigation logs just the frame label
  // and the URL.
  if (r.flags) detail += " flags=" + hex(r.flags);
  if (!r.target_frame.empty()) detail += " target=" + r.target_frame;
  if (!r.post_data.empty()) detail += " post=" + r.post_data;
  if (!r.headers.empty()) detail += " headers=" + r.headers;
  Add("BeforeNavigate2", detail);
  // Matches the exact URL. It only ever sets cancel and never clears it, so a cancellation made by
  // another observer stands.
  if (m_cancel.count(r.url)) cancel = true;
}

void EngineLog::DownloadBegin() { Add("DownloadBegin"); }
void EngineLog::NavigateComplete2(tw::engine::Frame& frame, const std::string& url) {
  Add("NavigateComplete2", Label(frame) + " " + url);
}
void EngineLog::TitleChange(const std::string& title) { Add("TitleChange", title); }
void EngineLog::StatusTextChange(const std::string& text) { Add("StatusTextChange", text); }
void EngineLog::ProgressChange(long progress, long progress_max) {
  Add("ProgressChange", std::to_string(progress) + "/" + std::to_string(progress_max));
}
void EngineLog::CommandStateChange(long command, bool enable) {
  Add("CommandStateChange", std::to_string(command) + " " + (enable ? "1" : "0"));
}
void EngineLog::DocumentComplete(tw::engine::Frame& frame, const std::string& url) {
  Add("DocumentComplete", Label(frame) + " " + url);
}
void EngineLog::DownloadComplete() { Add("DownloadComplete"); }
void EngineLog::NewWindow2(tw::engine::Browser*& browser, bool& cancel) {
  Add("NewWindow2");
  // Cancelling takes precedence over a replacement browser; with neither configured, both
  // arguments keep their values.
  if (m_cancel_new_window) cancel = true;
  else if (m_new_window) browser = m_new_window;
}
// Only logs and leaves browser and cancel alone; the decision is made in NewWindow2.
void EngineLog::NewWindow3(tw::engine::Browser*& browser, bool& cancel, DWORD flags, const std::string&,
                           const std::string& url) {
  Add("NewWindow3", url + " flags=" + hex(flags));
}
void EngineLog::WindowClosing(bool, bool& cancel) {
  Add("WindowClosing");
  if (m_cancel_closing) cancel = true;
}
void EngineLog::Quit() { Add("Quit"); }

// Returns true once no work is pending and false at the timeout. Pumping comes before the check
// because handling a message can finish work or start more, so even a timeout of 0 gets one round
// of messages and one check.
bool CompleteNavigation(tw::engine::Browser& browser, unsigned timeout_ms) {
  // The steady clock keeps the deadline right when the system time is changed.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    PumpMessages();
    if (!browser.HasPendingWork(key())) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    // Waits at most for the time left, then loops so that the next pump handles what has arrived.
    browser.WaitForFetches(key(), static_cast<unsigned>(left.count()));
  }
}

int FetchWorkersRunning() { return tw::engine::fetch_workers_running(); }
bool WaitForFetchWorkers(int count, unsigned timeout_ms) { return tw::engine::wait_fetch_workers(count, timeout_ms); }
HeldFetchWorkers::HeldFetchWorkers() { tw::engine::hold_fetch_workers(true); }
// Destruction lifts the hold even when a test leaves early; after an explicit Release it just
// passes false again.
HeldFetchWorkers::~HeldFetchWorkers() { Release(); }
void HeldFetchWorkers::Release() { tw::engine::hold_fetch_workers(false); }

void PageOpensWindow(tw::engine::Browser& b, const std::string& url, bool user) { b.PageOpensWindow(key(), url, user); }
void PageClosesItself(tw::engine::Browser& b) { b.PageClosesItself(key()); }
void PageScriptError(tw::engine::Browser& b, long line, long character, long code, const std::string& message) {
  b.PageScriptError(key(), line, character, code, message);
}
void PageShowsMessage(tw::engine::Browser& b, const std::string& text) { b.PageShowsMessage(key(), text); }
void PageContextMenu(tw::engine::Browser& b, int kind, POINT screen) { b.PageContextMenu(key(), kind, screen); }
void PageClicksLink(tw::engine::Browser& b, tw::engine::Frame& frame, const std::string& url,
                    const std::string& target) {
  b.PageClicksLink(key(), frame, url, target);
}

std::string DescribeEmbedding(HWND embedding) { return tw::engine::com::DescribeEmbedding(embedding); }

HWND PageWindow(HWND embedding) { return tw::engine::com::PageWindowOf(embedding); }

}  // namespace tw::testing
