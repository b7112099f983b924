#pragma once
// The in-place windows of WebBrowser objects ("Shell Embedding"): which
// engine browser each one shows, for the control channel's describer and
// page request (control_page.cpp). UI thread.
#include <string>

#include <engine/browser.h>
#include <wintypes.h>

namespace tw::engine::com {

inline constexpr const char* kEmbeddingClass = "Shell Embedding";

// The window's class (once per process), with the channel's describer.
void RegisterEmbeddingClass();
// Notes the browser a new in-place window shows; the note goes with the
// window.
void NoteEmbedding(HWND window, Browser* browser);
// The browser an in-place window shows; nullptr for any other window.
Browser* BrowserInWindow(HWND window);

// The describer's lines for an in-place window (empty for another window):
//   url "http://a.test/"      the top page's address ("" before the first navigation)
//   title "A"                 its title
//   ready 4                   the ready state (0, 1, 3, 4)
//   busy 0                    1 while a navigation is in progress
std::string DescribeEmbedding(HWND window);

}  // namespace tw::engine::com
