#pragma once
// The page window ("Internet Explorer_Server") inside the in-place window's
// "Shell DocObject View": it lays out and draws the top page, scrolls (the
// wheel, its scroll bar, PageUp/PageDown/Home/End/arrows, WM_VSCROLL),
// follows a click on a link and shows the hand over links. UI thread.
#include <optional>
#include <string>

#include <engine/dom.h>
#include <wintypes.h>

#include "engine/internal/page_window.h"

namespace tw::engine::com {

inline constexpr const char* kDocObjectViewClass = "Shell DocObject View";
inline constexpr const char* kPageWindowClass = "Internet Explorer_Server";
// The scroll bar's width, at the page window's right edge.
inline constexpr int kScrollBarWidth = 16;
// What a line of scrolling moves, in pixels (arrow keys, SB_LINE*); a
// notch of the wheel is three lines.
inline constexpr int kScrollLine = 40;

// Both classes (once per process).
void RegisterPageClasses();
// Paints again, laying out first where the page changed.
void InvalidatePage(HWND embedding);

// The describer's lines of the page window of an in-place window:
//   scroll 120 2400            the scroll position and its maximum, pixels
//   box "main" 8 8 1000 40     the laid-out border box of each element with
//                              an id, in page coordinates (left top right
//                              bottom), document order, at most 500
// A page window that is not visible (a tab behind the others) is not laid
// out for it: its scroll line only, the maximum 0.
std::string DescribePage(HWND embedding);

// A scrollIntoView was recorded in document: the page windows that show it
// bring the element's box (when given; else the request's text) into view,
// its top at the window's top or its bottom at the window's bottom.
void PageScrollRequested(const Document& document, const Element* element = nullptr);

// The document's selection changed: the page windows that show it paint
// again.
void PageSelectionChanged(const Document& document);

}  // namespace tw::engine::com
