#pragma once
// Test driver of the HTML engine: pages served from memory, the event log
// of a browser, running a navigation to its end, and what a page does by
// itself (open a window, close itself, fail in a script, show a message,
// get a right click, follow a link).
//
//   tw::testing::ServedPages pages;
//   pages.Serve("http://a.test/", "<title>A</title>");
//   tw::engine::Browser browser;
//   tw::testing::EngineLog log(browser);
//   browser.Navigate("http://a.test/");
//   ASSERT_TRUE(tw::testing::CompleteNavigation(browser));
//   EXPECT_EQ("BeforeNavigate2 top http://a.test/\nDownloadBegin\n...", log.Describe());
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <engine/browser.h>

namespace tw::testing {

// Pages the loaders find before looking anywhere else, for the object's
// lifetime (any address: http:, file:, ...). At its end the Internet
// session options (user agent, proxy) are back to their defaults too.
class ServedPages {
 public:
  ServedPages();
  ~ServedPages();
  ServedPages(const ServedPages&) = delete;
  ServedPages& operator=(const ServedPages&) = delete;

  // content_type may carry a charset ("text/html; charset=shift_jis").
  void Serve(const std::string& url, std::string bytes, std::string content_type = "text/html", long status = 200,
             std::vector<std::pair<std::string, std::string>> headers = {});
};

// For its lifetime the fetches resolve host names only through this table
// (name -> loopback address): any other name fails as unknown, and the
// system's resolver is never asked. The program under test gets the same
// from TWPLATFORM_HOSTS="name=127.0.0.1;other=127.0.0.1".
class ScopedHostTable {
 public:
  explicit ScopedHostTable(std::map<std::string, std::string> table);
  ~ScopedHostTable();
  ScopedHostTable(const ScopedHostTable&) = delete;
  ScopedHostTable& operator=(const ScopedHostTable&) = delete;
};

// Records a browser's events in order, one line each:
//   "BeforeNavigate2 top http://a.test/ flags=0x40 target=main"  (flags,
//       target, post and headers only when given)
//   "DownloadBegin", "NavigateComplete2 left http://a.test/l.html",
//   "TitleChange A", "StatusTextChange ...", "ProgressChange 10/10",
//   "CommandStateChange 2 0", "DocumentComplete top http://a.test/",
//   "DownloadComplete", "NewWindow2", "NewWindow3 http://b.test/ flags=0x6",
//   "WindowClosing", "Quit".
// A frame is "top", else its name, else its parent's label and its index
// ("top.0"). With ShowReadyState each line ends in " rs=N", the browser's
// ready state as the event arrives.
class EngineLog : public tw::engine::BrowserObserver {
 public:
  explicit EngineLog(tw::engine::Browser& browser);
  ~EngineLog() override;

  std::string Describe() const;
  const std::vector<std::string>& lines() const { return m_lines; }
  void Clear() { m_lines.clear(); }
  // Events (by name) left out of the log.
  void Ignore(std::initializer_list<std::string_view> events);
  void ShowReadyState(bool on) { m_ready_state = on; }

  // Answers the log gives: cancel BeforeNavigate2 of this address; a
  // browser for new windows; cancel new windows; keep the window open.
  void CancelNavigationTo(std::string url) { m_cancel.insert(std::move(url)); }
  void SetNewWindowBrowser(tw::engine::Browser* browser) { m_new_window = browser; }
  void CancelNewWindows(bool on) { m_cancel_new_window = on; }
  void CancelWindowClosing(bool on) { m_cancel_closing = on; }

  static std::string Label(const tw::engine::Frame& frame);

  void BeforeNavigate2(tw::engine::Frame& frame, const tw::engine::NavigateRequest& request, bool& cancel) override;
  void DownloadBegin() override;
  void NavigateComplete2(tw::engine::Frame& frame, const std::string& url) override;
  void TitleChange(const std::string& title) override;
  void StatusTextChange(const std::string& text) override;
  void ProgressChange(long progress, long progress_max) override;
  void CommandStateChange(long command, bool enable) override;
  void DocumentComplete(tw::engine::Frame& frame, const std::string& url) override;
  void DownloadComplete() override;
  void NewWindow2(tw::engine::Browser*& browser, bool& cancel) override;
  void NewWindow3(tw::engine::Browser*& browser, bool& cancel, DWORD flags, const std::string& url_context,
                  const std::string& url) override;
  void WindowClosing(bool is_child_window, bool& cancel) override;
  void Quit() override;

 private:
  void Add(std::string_view event, std::string detail = {});
  tw::engine::Browser& m_browser;
  std::vector<std::string> m_lines;
  std::set<std::string, std::less<>> m_ignored;
  std::set<std::string> m_cancel;
  bool m_ready_state = false;
  tw::engine::Browser* m_new_window = nullptr;
  bool m_cancel_new_window = false;
  bool m_cancel_closing = false;
};

// Runs the browser's queued steps through the message loop and waits (real
// time, blocking on the fetch threads' completion) for its fetches, until
// nothing is left; false when work remains after timeout_ms.
bool CompleteNavigation(tw::engine::Browser& browser, unsigned timeout_ms = 10000);

// The engine's fetch workers (the threads that fetch http: pages), in the
// whole process: how many have not ended yet, and a wait (real time) until
// at most `count` run; false at the deadline.
int FetchWorkersRunning();
bool WaitForFetchWorkers(int count, unsigned timeout_ms = 10000);
// While it lives (or until Release), a worker that is done with the
// network waits, at most 10 s, before it ends: whatever returns meanwhile
// did not wait for that worker.
class HeldFetchWorkers {
 public:
  HeldFetchWorkers();
  ~HeldFetchWorkers();
  HeldFetchWorkers(const HeldFetchWorkers&) = delete;
  HeldFetchWorkers& operator=(const HeldFetchWorkers&) = delete;
  void Release();
};

// What a page does (each queues or shows what the engine would).
void PageOpensWindow(tw::engine::Browser& browser, const std::string& url, bool user_initiated = true);
void PageClosesItself(tw::engine::Browser& browser);
void PageScriptError(tw::engine::Browser& browser, long line, long character, long code, const std::string& message);
void PageShowsMessage(tw::engine::Browser& browser, const std::string& text);
void PageContextMenu(tw::engine::Browser& browser, int kind, POINT screen);
void PageClicksLink(tw::engine::Browser& browser, tw::engine::Frame& frame, const std::string& url,
                    const std::string& target = {});

// What the control channel's describer says of a "Shell Embedding" window
// (url, title, ready, busy, scroll, the boxes of elements with an id);
// empty for another window. Lays the page out when it is not yet.
std::string DescribeEmbedding(HWND embedding);
// The page window ("Internet Explorer_Server") inside it; nullptr when none.
HWND PageWindow(HWND embedding);

}  // namespace tw::testing
