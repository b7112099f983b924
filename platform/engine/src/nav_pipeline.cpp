// The steps of a navigation, each posted through the message loop. The
// order of the events is the contract of observer.h.
#include <exdisp_constants.h>
#include <mshtmdid.h>

#include "engine/internal/nav_page.h"
#include "inet/internal/url_history.h"
#include "engine/src/web_impl.h"

namespace tw::engine {
namespace {

constexpr int kMaxFrameDepth = 8;       // a page that frames itself ends here
constexpr std::size_t kMaxFrames = 100;  // frames of one page; the rest are skipped

// The image, video and sound bits grant something, while the script, java and control bits forbid
// it, hence the negations. With DLCTL_DLIMAGES alone, images are loaded, videos and sounds
// skipped, and scripts, java and controls allowed.
void record_decisions(Frame& frame, DWORD dl) {
  const PageContent& c = frame.content();
  auto each = [&](const std::vector<std::string>& items, const char* kind, bool on, const char* yes, const char* no) {
    for (const auto& item : items) frame.AddDecision(std::string(kind) + " " + item + " " + (on ? yes : no));
  };
  each(c.images, "image", dl & DLCTL_DLIMAGES, "loaded", "skipped");
  each(c.videos, "video", dl & DLCTL_VIDEOS, "loaded", "skipped");
  each(c.sounds, "sound", dl & DLCTL_BGSOUNDS, "loaded", "skipped");
  each(c.scripts, "script", !(dl & DLCTL_NO_SCRIPTS), "allowed", "blocked");
  each(c.java, "java", !(dl & DLCTL_NO_JAVA), "allowed", "blocked");
  each(c.controls, "control", !(dl & DLCTL_NO_RUNACTIVEXCTLS), "allowed", "blocked");
  // This adds a second entry for each control, next to the allowed or blocked one.
  if (dl & DLCTL_NO_DLACTIVEXCTLS) each(c.controls, "control", false, "", "not downloaded");
}

}  // namespace

// The browser's own setting wins over the host's ambient one, which wins over the default of
// images, videos and sounds. The ambient value is read when a top navigation or a refresh begins,
// so the frames loaded later go by the same one.
DWORD Browser::Impl::EffectiveDownloadControl() const {
  if (download_control) return *download_control;
  if (ambient) return *ambient;
  return DLCTL_DLIMAGES | DLCTL_VIDEOS | DLCTL_BGSOUNDS;
}

// Staleness is checked when the step runs, not when it is posted, so a step already in the queue
// is dropped if its navigation has been overtaken by then.
void Browser::Impl::Then(std::uint64_t nav, std::function<void()> step) {
  queue.Post([this, nav, step = std::move(step)] {
    if (!Stale(nav)) step();
  });
}

void Browser::Impl::Navigate(Frame& frame, NavigateRequest request, Origin origin, bool asked_now) {
  const std::string& t = request.target_frame;
  Frame* target = &frame;
  if (t == "_top") {
    target = &top;
  } else if (t == "_parent") {
    // The top frame has no parent and stands in for its own.
    target = frame.parent() ? frame.parent() : &top;
  } else if (t == "_blank") {
    target = nullptr;
  } else if (!t.empty() && t != "_self") {
    // A name that no frame bears gives null, which opens a new window below just as _blank does.
    target = top.FindFrame(t);
  }
  if (!target || (request.flags & navOpenInNewWindow)) {
    OpenWindow(request.url, NWMF_FIRST);
    return;
  }
  if (target->is_top()) {
    // With asked_now, BeforeNavigate2 fires before this call returns; otherwise it waits for a
    // message.
    if (asked_now)
      BeginTop(std::move(request), origin);
    else
      queue.Post([this, request, origin] { BeginTop(request, origin); });
    return;
  }
  // A frame lives until its parent's next page: a step queued for it does
  // not run once any page has been set since.
  const std::uint64_t generation = page_generation;
  // The generation is compared before target is touched, because the pointer may dangle once a
  // page has been set.
  queue.Post([this, target, request, generation] {
    if (generation == page_generation) BeginFrame(*target, request);
  });
}

void Browser::Impl::BeginTop(NavigateRequest request, Origin origin) {
  bool cancel = false;
  // An observer may destroy the browser during the event. The weak pointer lives on the stack, so
  // it can be asked afterwards without touching a member.
  const std::weak_ptr<char> still(alive);
  Fire([&](BrowserObserver& o) { o.BeforeNavigate2(top, request, cancel); });
  if (still.expired()) return;
  // A pending travel survives only if this navigation is that travel and was not cancelled.
  if (cancel || !origin.travel) pending_travel = 0;
  if (cancel) return;
  // One navigation at a time: what the previous one still fetches is dropped.
  queue.AbortFetches();
  // Both counters take the same number here, but a frame's navigation moves only current_nav.
  // Completed relies on that to tell whether the top page itself was replaced.
  const std::uint64_t nav = top_nav = ++current_nav;
  ambient = host ? host->AmbientDownloadControl() : std::nullopt;
  ready_state = 1;
  busy = true;
  Then(nav, [this, nav, request, origin] {
    download_begun = true;
    Fire([](BrowserObserver& o) { o.DownloadBegin(); });
    Load(nav, request, request.flags & navNoReadFromCache,
         [this, nav, request, origin](LoadResult r) { TopArrived(nav, request, origin, std::move(r)); });
  });
}

// Unlike BeginTop this leaves top_nav, the ambient setting and the travel log alone, so the top
// page's refresh timer stays valid.
void Browser::Impl::BeginFrame(Frame& frame, NavigateRequest request) {
  bool cancel = false;
  Fire([&](BrowserObserver& o) { o.BeforeNavigate2(frame, request, cancel); });
  if (cancel) return;
  queue.AbortFetches();
  const std::uint64_t nav = ++current_nav;
  busy = true;
  Frame* f = &frame;
  Then(nav, [this, nav, f, request] {
    download_begun = true;
    Fire([](BrowserObserver& o) { o.DownloadBegin(); });
    Load(nav, request, false, [this, nav, f, request](LoadResult r) {
      SetPage(*f, std::move(r), request.url);
      Fire([&](BrowserObserver& o) { o.NavigateComplete2(*f, f->url()); });
      LoadFrames(nav, *f, 0, false, 1, [this, nav, f] {
        Then(nav, [this, nav, f] {
          // The page around the frame is whole again, also when this
          // navigation cut short one of the top page.
          ready_state = 4;
          Fire([&](BrowserObserver& o) { o.DocumentComplete(*f, f->url()); });
          Then(nav, [this] {
            busy = download_begun = false;
            Fire([](BrowserObserver& o) { o.DownloadComplete(); });
          });
        });
      });
    });
  });
}

// done runs from a later message on either path and not inside this call, so callers may finish
// their own work after it.
void Browser::Impl::Load(std::uint64_t nav, const NavigateRequest& request, bool no_cache, StepQueue::Done done) {
  const DWORD dl = EffectiveDownloadControl();
  LoadRequest load{request.url, request.post_data, request.headers,
                   no_cache || (dl & (DLCTL_PRAGMA_NO_CACHE | DLCTL_RESYNCHRONIZE)) != 0,
                   (dl & DLCTL_FORCEOFFLINE) != 0};
  if (auto result = load_without_network(load)) {
    Then(nav, [done, r = std::move(*result)] { done(r); });
    return;
  }
  queue.Fetch(std::move(load), [this, nav, done](LoadResult r) {
    if (!Stale(nav)) done(std::move(r));
  });
}

// A failed load still gives the frame a page: the error text as HTML, under the address that was
// asked for.
void Browser::Impl::SetPage(Frame& frame, LoadResult r, const std::string& requested_url) {
  if (!r.ok) {
    r.bytes = error_page(requested_url, r.reason);
    r.content_type = "text/html";
    r.charset.clear();
    r.url = requested_url;
  }
  // Document and content are built first, because the call below moves the strings they are read
  // from into the frame.
  std::unique_ptr<Document> document = parse_page(r.bytes, r.url, r.content_type, r.charset);
  PageContent content = read_content(*document);
  frame.SetPage(std::move(r.url), std::move(r.content_type), std::move(r.bytes), std::move(document),
                std::move(content));
  // Invalidates the frame navigations that Navigate has queued, whose target frames may have gone
  // with the old page.
  ++page_generation;
  record_decisions(frame, EffectiveDownloadControl());
}

void Browser::Impl::TopArrived(std::uint64_t nav, const NavigateRequest& request, Origin origin, LoadResult r) {
  // Read before r is moved away and before SetPage replaces a failed result with the error page.
  const bool arrived = r.ok;
  SetPage(top, std::move(r), request.url);
  const std::string url = top.url(), title = top.title();
  // Every page shown at the top level is a visit of the user's URL history;
  // the engine's own error page is not.
  if (arrived && tw::inet::history_records(url)) tw::inet::history_add_visit(url, title);
  // A travel moves within the log and refreshes the title there, navNoHistory overwrites the
  // current entry, and anything else adds one.
  if (origin.travel) {
    pending_travel = 0;
    log.Travel(origin.travel);
    log.SetCurrentTitle(title);
  } else if (request.flags & navNoHistory) {
    log.ReplaceCurrent({url, title});
  } else {
    log.Add({url, title});
  }
  ready_state = 3;
  Fire([&](BrowserObserver& o) { o.NavigateComplete2(top, url); });
  const long size = static_cast<long>(top.bytes().size());
  // Each event is a step of its own, so a navigation begun or a Stop called by one observer drops
  // the events still to come. The steps carry copies of title, address and size.
  Then(nav, [this, title] { Fire([&](BrowserObserver& o) { o.TitleChange(title); }); });
  Then(nav, [this, url] { Fire([&](BrowserObserver& o) { o.StatusTextChange(url); }); });
  Then(nav, [this, size] { Fire([&](BrowserObserver& o) { o.ProgressChange(size, size); }); });
  Then(nav, [this] {
    const bool back = log.CanGoBack();
    Fire([&](BrowserObserver& o) { o.CommandStateChange(CSC_NAVIGATEBACK, back); });
  });
  Then(nav, [this] {
    const bool forward = log.CanGoForward();
    Fire([&](BrowserObserver& o) { o.CommandStateChange(CSC_NAVIGATEFORWARD, forward); });
  });
  Then(nav, [this, nav] { LoadFrames(nav, top, 0, false, 1, [this, nav] { Then(nav, [this, nav] { Finish(nav, true); }); }); });
}

// Loads the child frames one after another, depth first, and calls then once after the last. With
// frames A and B, where A holds A1, the order is A, A1, A complete, B. With quiet set, as in a
// refresh, no events are fired.
void Browser::Impl::LoadFrames(std::uint64_t nav, Frame& parent, std::size_t index, bool quiet, int depth,
                               std::function<void()> then) {
  const PageContent& c = parent.content();
  // Records the frames that may not load and stops at the first that may; the rest of the function
  // handles that one.
  for (; index < c.frames.size(); ++index) {
    const bool blocked = (EffectiveDownloadControl() & (DLCTL_NO_FRAMEDOWNLOAD | DLCTL_NOFRAMES)) != 0;
    if (!blocked && depth <= kMaxFrameDepth && index < kMaxFrames) break;
    parent.AddDecision("frame " + c.frames[index] + " skipped");
  }
  if (index >= c.frames.size()) {
    // Called directly, not posted, so a page without frames gets here within the first call.
    then();
    return;
  }
  Frame* pp = &parent;
  Element* element = nullptr;
  if (Document* doc = parent.document()) {
    const auto elements = doc->frames();
    // The content was read from this same list, so equal indexes mean the same frame; if the
    // document now has fewer, the child gets no element.
    if (index < elements.size()) element = elements[index];
  }
  // The child is added before BeforeNavigate2 can cancel it, so a cancelled frame stays in the
  // tree without a page.
  Frame* f = &parent.AddChild(c.frame_names[index], element);
  NavigateRequest request{c.frames[index], 0, c.frame_names[index], {}, {}};
  auto next = [this, nav, pp, index, quiet, depth, then] { LoadFrames(nav, *pp, index + 1, quiet, depth, then); };
  Then(nav, [this, nav, f, request, quiet, depth, next] {
    if (!quiet) {
      bool cancel = false;
      Fire([&](BrowserObserver& o) { o.BeforeNavigate2(*f, request, cancel); });
      if (cancel) return next();
    }
    Load(nav, request, false, [this, nav, f, request, quiet, depth, next](LoadResult r) {
      SetPage(*f, std::move(r), request.url);
      if (!quiet) Fire([&](BrowserObserver& o) { o.NavigateComplete2(*f, f->url()); });
      // Children of the top page are at depth 1, so with a limit of 8 the eighth level still loads
      // and a ninth is skipped.
      LoadFrames(nav, *f, 0, quiet, depth + 1, [this, nav, f, quiet, next] {
        if (quiet) return next();
        Then(nav, [this, f, next] {
          Fire([&](BrowserObserver& o) { o.DocumentComplete(*f, f->url()); });
          next();
        });
      });
    });
  });
}

// A refresh passes false and skips the progress, status and DocumentComplete events, leaving only
// DownloadComplete to come.
void Browser::Impl::Finish(std::uint64_t nav, bool with_document_complete) {
  if (with_document_complete) {
    // The load's end: progress -1 and the status text cleared, then the
    // page is complete.
    const long size = static_cast<long>(top.bytes().size());
    Fire([&](BrowserObserver& o) { o.ProgressChange(-1, size); });
    Then(nav, [this] { Fire([](BrowserObserver& o) { o.StatusTextChange(std::string()); }); });
    Then(nav, [this, nav] {
      ready_state = 4;
      Fire([&](BrowserObserver& o) { o.DocumentComplete(top, top.url()); });
      Completed(nav);
    });
    return;
  }
  ready_state = 4;
  Completed(nav);
}

void Browser::Impl::Completed(std::uint64_t nav) {
  Then(nav, [this] {
    busy = download_begun = false;
    Fire([](BrowserObserver& o) { o.DownloadComplete(); });
  });
  // The page's refresh META: another page, or this one again, after its
  // seconds on the clock, unless something else has happened meanwhile.
  const PageContent& c = top.content();
  // A negative number means that the page has no refresh; 0 is a real one, due at once.
  if (c.refresh_seconds < 0) return;
  const std::string url = c.refresh_url;
  // parse_refresh caps the seconds at 2147483, so the product is at most 2147483000 and fits in 32
  // bits. The queue keeps a single timer, and a later After replaces this one.
  queue.After(static_cast<unsigned>(c.refresh_seconds) * 1000u, [this, nav, url] {
    // A frame's own navigation since leaves the page as it was; a host that
    // refuses client pull keeps it too.
    if (top_nav != nav || (EffectiveDownloadControl() & DLCTL_NO_CLIENTPULL)) return;
    if (url.empty())
      Refresh(REFRESH_NORMAL);
    else
      Navigate(top, NavigateRequest{url, 0, {}, {}, {}});
  });
}

// Loads the top page again without BeforeNavigate2 or a new log entry; only the title of the
// current entry is updated. REFRESH_NORMAL and REFRESH_COMPLETELY bypass the cache, and other
// levels do so only if the download control asks for it. Without a page only the level is
// remembered.
void Browser::Impl::Refresh(int level) {
  last_refresh_level = level;
  if (top.url().empty()) return;
  queue.Post([this, level] {
    queue.AbortFetches();
    const std::uint64_t nav = top_nav = ++current_nav;
    ambient = host ? host->AmbientDownloadControl() : std::nullopt;
    ready_state = 1;
    busy = download_begun = true;
    Fire([](BrowserObserver& o) { o.DownloadBegin(); });
    const NavigateRequest request{top.url(), 0, {}, {}, {}};
    Load(nav, request, level == REFRESH_NORMAL || level == REFRESH_COMPLETELY, [this, nav, request](LoadResult r) {
      SetPage(top, std::move(r), request.url);
      log.SetCurrentTitle(top.title());
      Then(nav, [this] {
        const std::string title = top.title();
        Fire([&](BrowserObserver& o) { o.TitleChange(title); });
      });
      Then(nav, [this, nav] { LoadFrames(nav, top, 0, true, 1, [this, nav] { Then(nav, [this, nav] { Finish(nav, false); }); }); });
    });
  });
}

void Browser::Impl::Stop() {
  // Has to come first: cleared later, the queue would also lose the DownloadComplete posted below.
  queue.Clear();
  pending_travel = 0;
  ++current_nav;
  busy = false;
  ready_state = top.url().empty() ? 0 : 4;
  // Observers that saw DownloadBegin get the matching DownloadComplete, and the flag is reset so
  // that a second Stop does not send another. It is posted without Then, as it belongs to no
  // navigation.
  if (download_begun) {
    download_begun = false;
    queue.Post([this] { Fire([](BrowserObserver& o) { o.DownloadComplete(); }); });
  }
}

}  // namespace tw::engine
