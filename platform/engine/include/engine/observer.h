#pragma once
// What a browser tells the code that hosts it. BrowserObserver receives the
// events of navigation (the control's event interface will be a sink on
// it); BrowserHost answers the questions the engine asks its site. Both are
// called on the browser's UI thread. BeforeNavigate2 of the top page that
// the host asks for with Navigate is raised inside that call, so the host
// knows when the call returns whether the navigation was taken; every
// other event comes from the message loop, never from inside a call.
//
// Order of one navigation of the top page:
//   BeforeNavigate2(top)   cancel: nothing else follows
//   DownloadBegin
//   NavigateComplete2(top)  LocationURL is the new page from here
//   TitleChange, StatusTextChange, ProgressChange
//   CommandStateChange(CSC_NAVIGATEBACK), CommandStateChange(CSC_NAVIGATEFORWARD)
//   for each FRAME/IFRAME, in document order and depth first:
//     BeforeNavigate2(frame), NavigateComplete2(frame), its own frames,
//     DocumentComplete(frame)
//   ProgressChange(-1, size), StatusTextChange("")   the load has ended
//   DocumentComplete(top)   ReadyState is 4 from here, never before
//   DownloadComplete
// A refresh raises DownloadBegin, TitleChange and DownloadComplete only.
// A top page with a refresh META goes on after its seconds on the clock:
// to its address (a navigation as above) or, without one, a refresh; a
// navigation or refresh of the top page or Stop meanwhile drops it.
#include <optional>
#include <string>

#include <wintypes.h>

namespace tw::engine {

class Frame;

struct NavigateRequest {
  std::string url;
  DWORD flags = 0;  // BrowserNavConstants
  std::string target_frame;
  std::string post_data;
  std::string headers;
};

class BrowserObserver {
 public:
  virtual ~BrowserObserver() = default;
  virtual void BeforeNavigate2(Frame& frame, const NavigateRequest& request, bool& cancel) {}
  virtual void DownloadBegin() {}
  virtual void NavigateComplete2(Frame& frame, const std::string& url) {}
  virtual void TitleChange(const std::string& title) {}
  virtual void StatusTextChange(const std::string& text) {}
  virtual void ProgressChange(long progress, long progress_max) {}
  virtual void CommandStateChange(long command, bool enable) {}
  virtual void DocumentComplete(Frame& frame, const std::string& url) {}
  virtual void DownloadComplete() {}
  // A page asks for a new window. NewWindow2 first; when it neither cancels
  // nor names a browser, NewWindow3 with the address. `browser` set by the
  // handler receives the navigation; neither: the engine opens no window
  // of its own here and records the refusal.
  virtual void NewWindow2(class Browser*& browser, bool& cancel) {}
  virtual void NewWindow3(class Browser*& browser, bool& cancel, DWORD flags, const std::string& url_context,
                          const std::string& url) {}
  // The page closes its window; cancel keeps it open.
  virtual void WindowClosing(bool is_child_window, bool& cancel) {}
  // The window is gone after WindowClosing (the host destroys the control).
  virtual void Quit() {}
};

// Menu kinds of ShowContextMenu, as the host's handler receives them.
enum ContextMenuKind { kMenuDefault = 0, kMenuImage = 1, kMenuControl = 2, kMenuTable = 3, kMenuTextSelect = 4,
                       kMenuAnchor = 5 };

class BrowserHost {
 public:
  virtual ~BrowserHost() = default;
  // The ambient download-control value, or nullopt for the engine's default
  // (images, videos and background sounds).
  virtual std::optional<DWORD> AmbientDownloadControl() { return std::nullopt; }
  // true: the host showed its own menu and the engine shows none.
  virtual bool ShowContextMenu(int kind, POINT screen) { return false; }
  // true: the host dealt with the script error; the engine shows no dialog.
  // keep_running is what the host asks for the page's scripts.
  virtual bool ShowScriptError(long line, long character, long code, const std::string& message,
                               const std::string& url, bool& keep_running) {
    return false;
  }
  // true: the host dealt with (or dropped) a message box of the page.
  virtual bool ShowMessage(const std::string& text, const std::string& caption, UINT type) { return false; }
};

}  // namespace tw::engine
