#pragma once
// The in-place windows of WebBrowser objects ("Shell Embedding"): which
// engine browser each one shows, for the control channel's describer and
// page request (control_page.cpp), and the text size it is shown at. Each
// holds a "Shell DocObject View", which holds the page window
// ("Internet Explorer_Server", page_view.h), each sized with its parent.
// UI thread.
#include <string>

#include <engine/browser.h>
#include <wintypes.h>

#include "engine/internal/page_window.h"

namespace tw::engine::com {

inline constexpr const char* kEmbeddingClass = "Shell Embedding";

// The window's class (once per process), with the channel's describer.
void RegisterEmbeddingClass();
// Notes the browser a new in-place window shows; the note goes with the
// window.
void NoteEmbedding(HWND window, Browser* browser);
// The browser an in-place window shows; nullptr for any other window.
Browser* BrowserInWindow(HWND window);
// The text size (OLECMDID_ZOOM: 0 smallest .. 4 largest, 2 by default) the
// window's page is drawn at; setting it draws the page again.
void NoteTextSize(HWND window, int size);
int EmbeddingTextSize(HWND window);

// The describer's lines for an in-place window (empty for another window):
//   url "http://a.test/"      the top page's address ("" before the first navigation)
//   title "A"                 its title
//   ready 4                   the ready state (0, 1, 3, 4)
//   busy 0                    1 while a navigation is in progress
//   decision 0.1 script inline blocked
//                             what the engine did with a frame's content under the
//                             download control (Frame::decisions), one line each, frame
//                             by frame depth first: "0" the top page, "0.1" its second
//                             frame, "0.1.0" that one's first; at most 500 lines in all
// then the page window's lines (DescribePage in page_view.h): the scroll
// position and the laid-out boxes of the elements with an id. Declared in
// engine/internal/page_window.h:
//   std::string DescribeEmbedding(HWND window);

}  // namespace tw::engine::com
