#pragma once
// The inside of a browser: its state and the steps of its navigations.
// Everything here runs on the UI thread.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <engine/browser.h>

#include "engine/internal/loader.h"
#include "engine/internal/nav_queue.h"

namespace tw::engine {

// Where a navigation comes from: a new page (0) or a move through the
// travel log by this offset.
struct NavOrigin {
  int travel = 0;
};

class Browser::Impl {
 public:
  explicit Impl(Browser& self) : self(self), top(self, nullptr, "") {}

  using Origin = NavOrigin;

  // --- nav_pipeline.cpp ------------------------------------------------------
  // Queues the navigation of `frame` (the frame that asks; its target
  // decides which frame loads). asked_now: the host's own Navigate call;
  // a navigation of the top page then raises its BeforeNavigate2 inside
  // the call, so a cancel is known when the call returns.
  void Navigate(Frame& frame, NavigateRequest request, Origin origin = {}, bool asked_now = false);
  void Refresh(int level);
  void Stop();

  // --- web_page_actions.cpp --------------------------------------------------
  // Posted as a page's own request is; at once (now) for the user's.
  void OpenWindow(const std::string& url, DWORD flags, bool now = false);

  // --- state -----------------------------------------------------------------
  template <typename F>
  void Fire(F&& f) {
    // A copy: an observer may remove itself (or another) while called; one
    // removed is not called after that.
    // The browser may end inside a handler: nobody is called after that.
    const auto snapshot = observers;
    const std::weak_ptr<char> still(alive);
    for (BrowserObserver* o : snapshot) {
      if (still.expired()) return;
      if (std::find(observers.begin(), observers.end(), o) != observers.end()) f(*o);
    }
  }
  DWORD EffectiveDownloadControl() const;
  bool Stale(std::uint64_t nav) const { return nav != current_nav; }

  Browser& self;
  Frame top;
  std::vector<BrowserObserver*> observers;
  BrowserHost* host = nullptr;
  TravelLog log;
  long ready_state = 0;
  bool busy = false;
  bool download_begun = false;
  std::optional<DWORD> download_control;  // given by SetDownloadControl
  std::optional<DWORD> ambient;            // the host's, read at navigation start
  int last_refresh_level = -1;
  // The offset in the travel log that the travels asked for and not yet
  // arrived lead to: GoBack called again before the page arrives steps on
  // from there.
  int pending_travel = 0;
  std::uint64_t page_generation = 0;  // counts the pages set in any frame
  std::uint64_t current_nav = 0;
  std::uint64_t top_nav = 0;  // the latest navigation or refresh of the top page
  StepQueue queue;  // its steps refer to the members above
  // Expires with the browser: an event handler may end it.
  std::shared_ptr<char> alive = std::make_shared<char>();

 private:
  void BeginTop(NavigateRequest request, Origin origin);
  void BeginFrame(Frame& frame, NavigateRequest request);
  void Load(std::uint64_t nav, const NavigateRequest& request, bool no_cache, StepQueue::Done done);
  void TopArrived(std::uint64_t nav, const NavigateRequest& request, Origin origin, LoadResult result);
  // Loads the frames of `parent`'s page from `index` on, then runs `then`.
  // quiet: no events (a refresh).
  void LoadFrames(std::uint64_t nav, Frame& parent, std::size_t index, bool quiet, int depth,
                  std::function<void()> then);
  void Finish(std::uint64_t nav, bool with_document_complete);
  // The page is complete: DownloadComplete, and its refresh META set going.
  void Completed(std::uint64_t nav);
  void SetPage(Frame& frame, LoadResult result, const std::string& requested_url);
  // Posts one step of navigation `nav`; it does not run once the navigation
  // is abandoned.
  void Then(std::uint64_t nav, std::function<void()> step);
};

}  // namespace tw::engine
