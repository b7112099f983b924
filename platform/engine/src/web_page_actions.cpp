// What a page does by itself: open a window, close its window, fail in a
// script, show a message, get a right click, follow a link. The test driver
// stands in for the page; the host's answers decide what the engine shows.
#include <engine/browser.h>
#include <exdisp_constants.h>
#include <mshtmdid.h>
#include <windows.h>

#include "engine/src/web_impl.h"

namespace tw::engine {
namespace {

constexpr const char* kScriptErrorClass = "Internet Explorer_TridentDlgFrame";

// The engine's script-error window: modeless, top-level, closed by its user
// (or by WM_CLOSE from whoever watches for it).
void show_script_error_window(const std::string& text) {
  WNDCLASSEXA wc{};
  if (!GetClassInfoExA(nullptr, kScriptErrorClass, &wc)) {
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = kScriptErrorClass;
    RegisterClassExA(&wc);
  }
  HWND window = CreateWindowExA(0, kScriptErrorClass, "Internet Explorer Script Error",
                                WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 200, 200, 420, 240, nullptr,
                                nullptr, nullptr, nullptr);
  CreateWindowExA(0, "Static", text.c_str(), WS_CHILD | WS_VISIBLE, 10, 10, 390, 180, window,
                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(0xFFFF)), nullptr, nullptr);
}

}  // namespace

void Browser::Impl::OpenWindow(const std::string& url, DWORD flags, bool now) {
  auto open = [this, url, flags] {
    Browser* target = nullptr;
    bool cancel = false;
    Fire([&](BrowserObserver& o) { o.NewWindow2(target, cancel); });
    if (!cancel && !target) Fire([&](BrowserObserver& o) { o.NewWindow3(target, cancel, flags, top.url(), url); });
    if (cancel) {
      top.AddDecision("window " + url + " cancelled");
    } else if (target) {
      target->Navigate(url);
    } else {
      // The engine has no windows of its own to open.
      top.AddDecision("window " + url + " not opened");
    }
  };
  if (now)
    open();
  else
    queue.Post(std::move(open));
}

void Browser::PageOpensWindow(EngineDriverKey, const std::string& url, bool user_initiated) {
  m_impl->OpenWindow(url, NWMF_FIRST | (user_initiated ? NWMF_USERINITED | NWMF_USERREQUESTED : 0));
}

void Browser::UserOpensLink(EngineDriverKey, const std::string& url) {
  m_impl->OpenWindow(url, NWMF_FIRST | NWMF_USERINITED | NWMF_USERREQUESTED, true);
}

void Browser::PageClosesItself(EngineDriverKey) {
  Impl& d = *m_impl;
  d.queue.Post([&d] {
    bool cancel = false;
    d.Fire([&](BrowserObserver& o) { o.WindowClosing(false, cancel); });
    if (cancel) return;
    d.Stop();
    d.Fire([](BrowserObserver& o) { o.Quit(); });
  });
}

void Browser::PageScriptError(EngineDriverKey, long line, long character, long code, const std::string& message) {
  bool keep_running = true;
  const std::string url = m_impl->top.url();
  if (m_impl->host && m_impl->host->ShowScriptError(line, character, code, message, url, keep_running)) return;
  if (DownloadControl() & DLCTL_SILENT) {
    m_impl->top.AddDecision("script error not shown");
    return;
  }
  const std::string text = "An error has occurred in the script on this page.\r\n\r\nLine: " + std::to_string(line) +
                           "\r\nChar: " + std::to_string(character) + "\r\nError: " + message +
                           "\r\nCode: " + std::to_string(code) + "\r\nURL: " + url;
  show_script_error_window(text);
}

void Browser::PageShowsMessage(EngineDriverKey, const std::string& text) {
  constexpr const char* kCaption = "Microsoft Internet Explorer";
  constexpr UINT kType = MB_OK | MB_ICONWARNING;
  if (m_impl->host && m_impl->host->ShowMessage(text, kCaption, kType)) return;
  MessageBoxA(nullptr, text.c_str(), kCaption, kType);
}

void Browser::PageContextMenu(EngineDriverKey, int kind, POINT screen) {
  if (m_impl->host && m_impl->host->ShowContextMenu(kind, screen)) return;
  m_impl->top.AddDecision("context menu " + std::to_string(kind) + " shown");
}

void Browser::PageClicksLink(EngineDriverKey, Frame& frame, const std::string& url, const std::string& target) {
  m_impl->Navigate(frame, NavigateRequest{url, navHyperlink, target, {}, {}});
}

}  // namespace tw::engine
