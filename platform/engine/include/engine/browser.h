#pragma once
// The engine's browser: one per WebBrowser control. It navigates its top
// frame and the frames inside, keeps the travel log and the download-control
// flags, and raises the events of observer.h.
//
// Navigation is asynchronous. Navigate of the top page asks BeforeNavigate2
// before it returns and queues the rest; the other verbs only queue the
// first step and return. Every step runs from the UI thread's message loop
// (a message posted to the browser's own message-only window), one event per
// step, each step posting the next. Pages of http: and https: are fetched on
// a worker thread whose result is posted back; the loop never blocks for
// them. about:, file: and data: are read by the engine itself. Anything that
// cannot be loaded shows the engine's own error page, with the address and
// the reason, and still completes as a page.
//
// A new navigation of the top frame that passes BeforeNavigate2 abandons the
// one in progress (its later steps and its fetch are dropped). Stop abandons
// the one in progress and leaves the page that was there.
#include <memory>
#include <string>

#include <engine/frame.h>
#include <engine/observer.h>
#include <engine/travel_log.h>
#include <wintypes.h>

namespace tw::testing {
struct EngineDriverKeyMaker;
}

namespace tw::engine {

// The control channel's page request, which performs them for a test in
// another process (engine/src/control_page.cpp).
struct ControlPageKeyMaker;

// Pass-key of the page actions only the test driver performs.
class EngineDriverKey {
  friend struct tw::testing::EngineDriverKeyMaker;
  friend struct ControlPageKeyMaker;
  EngineDriverKey() = default;
};

class Browser {
 public:
  Browser();
  ~Browser();
  Browser(const Browser&) = delete;
  Browser& operator=(const Browser&) = delete;

  // Not owned; an observer must be removed before it ends.
  void AddObserver(BrowserObserver* observer);
  void RemoveObserver(BrowserObserver* observer);
  // Not owned; nullptr: no host (every question gets the engine's answer).
  void SetHost(BrowserHost* host);

  // target_frame names a frame of the page (empty or "_self": the top).
  void Navigate(const std::string& url, DWORD flags = 0, const std::string& target_frame = {},
                const std::string& post_data = {}, const std::string& headers = {});
  // false (nothing queued) when the travel log has no such entry.
  bool GoBack();
  bool GoForward();
  // The start page of the user's settings ("Start Page" of
  // HKCU\Software\Microsoft\Internet Explorer\Main), else about:blank.
  void GoHome();
  void Stop();
  void Refresh() { Refresh2(0); }
  // level: RefreshConstants; REFRESH_NORMAL and REFRESH_COMPLETELY fetch
  // again bypassing caches, the others may use them.
  void Refresh2(int level);

  // The top page's address and title: empty before the first navigation.
  std::string LocationURL() const;
  std::string LocationName() const;
  // 0 uninitialized (no navigation yet), 1 loading, 3 interactive (the top
  // page arrived, frames may be loading), 4 complete.
  long ReadyState() const;
  // A navigation is in progress.
  bool Busy() const;
  Frame& top();
  const TravelLog& travel_log() const;
  // The last level given to Refresh2 (tests), -1 before any.
  int last_refresh_level() const;

  // Download control: the value given, else the host's ambient value at
  // the start of each navigation, else DLIMAGES|VIDEOS|BGSOUNDS.
  void SetDownloadControl(DWORD flags);
  DWORD DownloadControl() const;
  // The host's ambient property changed: read it again now.
  void AmbientPropertyChanged(long dispid);

  // --- page actions (test driver) -------------------------------------------
  // The page opens a window (window.open, a link with a target that names
  // no frame) with this address.
  void PageOpensWindow(EngineDriverKey, const std::string& url, bool user_initiated);
  // The user opens a link in a new window (Shift+click, the open-in-new-
  // window command): NewWindow2 and NewWindow3 come before this returns.
  void UserOpensLink(EngineDriverKey, const std::string& url);
  // The page closes its own window (window.close()).
  void PageClosesItself(EngineDriverKey);
  // A script error; without a host that handles it the engine shows its
  // script-error window (class "Internet Explorer_TridentDlgFrame", a
  // modeless top-level window), never when the download control has
  // DLCTL_SILENT.
  void PageScriptError(EngineDriverKey, long line, long character, long code, const std::string& message);
  // alert(): the host first, else the engine's own message box (caption
  // "Microsoft Internet Explorer").
  void PageShowsMessage(EngineDriverKey, const std::string& text);
  // A right click on the page; the engine's own menu is recorded in the
  // frame's decisions when the host shows none.
  void PageContextMenu(EngineDriverKey, int kind, POINT screen);
  // A click on a link of a frame: a navigation with navHyperlink.
  void PageClicksLink(EngineDriverKey, Frame& frame, const std::string& url, const std::string& target = {});
  // Steps queued and fetches in flight (tests).
  bool HasPendingWork(EngineDriverKey) const;
  // Blocks (real time) until no fetch is in flight or the deadline passes;
  // false at the deadline.
  bool WaitForFetches(EngineDriverKey, unsigned timeout_ms);

  class Impl;

 private:
  std::unique_ptr<Impl> m_impl;
};

}  // namespace tw::engine
