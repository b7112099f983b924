// The engine's events raised on the DWebBrowserEvents2 sinks, each with its
// arguments in the interface's order. Strings and objects made for a call
// are the object's and are freed after it; arguments by reference carry the
// sinks' answers back (Cancel, the new window's browser).
#include <array>

#include <engine/frame.h>

#include "engine/src/com_browser.h"
#include "engine/src/com_browser_util.h"
#include "engine/src/page_view.h"

namespace tw::engine::com {
namespace {

// Owns the arguments of one event: every variant is cleared at the end.
template <std::size_t N>
struct EventArgs {
  std::array<VARIANT, N> v;
  EventArgs() {
    for (VARIANT& a : v) VariantInit(&a);
  }
  ~EventArgs() {
    for (VARIANT& a : v) VariantClear(&a);
  }
  EventArgs(const EventArgs&) = delete;
  EventArgs& operator=(const EventArgs&) = delete;

  void Dispatch(std::size_t i, IDispatch* d) {
    V_VT(&v[i]) = VT_DISPATCH;
    V_DISPATCH(&v[i]) = d;
  }
  void String(std::size_t i, const std::string& s) {
    V_VT(&v[i]) = VT_BSTR;
    V_BSTR(&v[i]) = Utf8ToBstr(s);
  }
  void Long(std::size_t i, LONG n) {
    V_VT(&v[i]) = VT_I4;
    V_I4(&v[i]) = n;
  }
  void Bool(std::size_t i, bool b) {
    V_VT(&v[i]) = VT_BOOL;
    V_BOOL(&v[i]) = b ? VARIANT_TRUE : VARIANT_FALSE;
  }
  // A reference to another variant; the referenced one owns the value.
  void Ref(std::size_t i, VARIANT* target) {
    V_VT(&v[i]) = VT_BYREF | VT_VARIANT;
    V_VARIANTREF(&v[i]) = target;
  }
  void BoolRef(std::size_t i, VARIANT_BOOL* b) {
    V_VT(&v[i]) = VT_BYREF | VT_BOOL;
    V_BOOLREF(&v[i]) = b;
  }
  void DispatchRef(std::size_t i, IDispatch** d) {
    V_VT(&v[i]) = VT_BYREF | VT_DISPATCH;
    V_DISPATCHREF(&v[i]) = d;
  }
  std::span<VARIANT> All() { return v; }
};

}  // namespace

// The engine navigates the browser a sink answered with right after the
// event; the answer's reference is kept until the next new window (or this
// object's end) so that browser lives at least that long.
Browser* WebBrowserObject::TakeNewWindow(IDispatch* answer) {
  if (answer && BrowserOf(answer) == m_browser.get()) {
    // Holding ourselves would keep this object alive for ever.
    answer->Release();
    return m_browser.get();
  }
  if (m_new_window) m_new_window->Release();
  m_new_window = answer;
  return answer ? BrowserOf(answer) : nullptr;
}

void WebBrowserObject::Bridge::BeforeNavigate2(Frame& frame, const NavigateRequest& request, bool& cancel) {
  // The by-reference arguments point at values that live in `values`.
  EventArgs<5> values;
  values.String(0, request.url);
  values.Long(1, static_cast<LONG>(request.flags));
  values.String(2, request.target_frame);
  if (SAFEARRAY* bytes = BytesToArray(request.post_data)) {
    V_VT(&values.v[3]) = VT_ARRAY | VT_UI1;
    V_ARRAY(&values.v[3]) = bytes;
  }
  values.String(4, request.headers);
  VARIANT_BOOL cancelled = cancel ? VARIANT_TRUE : VARIANT_FALSE;
  EventArgs<7> args;
  args.Dispatch(0, o.FrameDispatch(frame));
  for (std::size_t i = 0; i < 5; ++i) args.Ref(i + 1, &values.v[i]);
  args.BoolRef(6, &cancelled);
  o.Fire(DISPID_BEFORENAVIGATE2, args.All());
  cancel = cancelled != VARIANT_FALSE;
}

void WebBrowserObject::Bridge::DownloadBegin() { o.Fire(DISPID_DOWNLOADBEGIN, {}); }

void WebBrowserObject::Bridge::NavigateComplete2(Frame& frame, const std::string& url) {
  if (frame.is_top()) o.PruneFrames();
  EventArgs<1> value;
  value.String(0, url);
  EventArgs<2> args;
  args.Dispatch(0, o.FrameDispatch(frame));
  args.Ref(1, &value.v[0]);
  o.Fire(DISPID_NAVIGATECOMPLETE2, args.All());
  if (!frame.is_top()) return;
  // The page's security: a lock for pages that came over TLS.
  constexpr LONG kUnsecure = 0, kSecure128Bit = 6;
  EventArgs<1> lock;
  lock.Long(0, url.rfind("https:", 0) == 0 ? kSecure128Bit : kUnsecure);
  o.Fire(DISPID_SETSECURELOCKICON, lock.All());
}

void WebBrowserObject::Bridge::TitleChange(const std::string& title) {
  EventArgs<1> args;
  args.String(0, title);
  o.Fire(DISPID_TITLECHANGE, args.All());
}

void WebBrowserObject::Bridge::StatusTextChange(const std::string& text) {
  EventArgs<1> args;
  args.String(0, text);
  o.Fire(DISPID_STATUSTEXTCHANGE, args.All());
}

void WebBrowserObject::Bridge::ProgressChange(long progress, long progress_max) {
  EventArgs<2> args;
  args.Long(0, progress);
  args.Long(1, progress_max);
  o.Fire(DISPID_PROGRESSCHANGE, args.All());
}

void WebBrowserObject::Bridge::CommandStateChange(long command, bool enable) {
  EventArgs<2> args;
  args.Long(0, command);
  args.Bool(1, enable);
  o.Fire(DISPID_COMMANDSTATECHANGE, args.All());
}

void WebBrowserObject::Bridge::DocumentComplete(Frame& frame, const std::string& url) {
  // The window shows the page that has arrived.
  if (o.m_window) InvalidatePage(o.m_window);
  EventArgs<1> value;
  value.String(0, url);
  EventArgs<2> args;
  args.Dispatch(0, o.FrameDispatch(frame));
  args.Ref(1, &value.v[0]);
  o.Fire(DISPID_DOCUMENTCOMPLETE, args.All());
}

void WebBrowserObject::Bridge::DownloadComplete() { o.Fire(DISPID_DOWNLOADCOMPLETE, {}); }

void WebBrowserObject::Bridge::NewWindow2(Browser*& browser, bool& cancel) {
  IDispatch* answer = nullptr;
  VARIANT_BOOL cancelled = cancel ? VARIANT_TRUE : VARIANT_FALSE;
  EventArgs<2> args;
  args.DispatchRef(0, &answer);
  args.BoolRef(1, &cancelled);
  o.Fire(DISPID_NEWWINDOW2, args.All());
  cancel = cancelled != VARIANT_FALSE;
  if (Browser* target = o.TakeNewWindow(answer)) browser = target;
}

void WebBrowserObject::Bridge::NewWindow3(Browser*& browser, bool& cancel, DWORD flags, const std::string& url_context,
                                  const std::string& url) {
  IDispatch* answer = nullptr;
  VARIANT_BOOL cancelled = cancel ? VARIANT_TRUE : VARIANT_FALSE;
  EventArgs<5> args;
  args.DispatchRef(0, &answer);
  args.BoolRef(1, &cancelled);
  V_VT(&args.v[2]) = VT_UI4;
  V_UI4(&args.v[2]) = flags;
  args.String(3, url_context);
  args.String(4, url);
  o.Fire(DISPID_NEWWINDOW3, args.All());
  cancel = cancelled != VARIANT_FALSE;
  if (Browser* target = o.TakeNewWindow(answer)) browser = target;
}

void WebBrowserObject::Bridge::WindowClosing(bool is_child_window, bool& cancel) {
  VARIANT_BOOL cancelled = cancel ? VARIANT_TRUE : VARIANT_FALSE;
  EventArgs<2> args;
  args.Bool(0, is_child_window);
  args.BoolRef(1, &cancelled);
  o.Fire(DISPID_WINDOWCLOSING, args.All());
  cancel = cancelled != VARIANT_FALSE;
}

void WebBrowserObject::Bridge::Quit() {
  // The page closed its window: the control's window goes too, and its
  // host's window hears of it (WM_PARENTNOTIFY). The host may let go of the
  // object while it handles the event.
  o.AddRef();
  o.Fire(DISPID_ONQUIT, {});
  o.InPlaceDeactivate();
  o.Release();
}

}  // namespace tw::engine::com
