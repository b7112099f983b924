#pragma once
// Test driver of painting: what a window shows, as pixels, character art or
// a PNG file, and the whole screen composed from the visible windows.
//
// Every reader first paints what is due (the WM_PAINT the message loop would
// send, to every window of the thread), so it shows what a user would see.
#include <initializer_list>
#include <string>
#include <utility>

#include <windows.h>

namespace tw::testing {

// Sends WM_PAINT to every visible window of the thread that has something
// to paint, parents first, until none has.
void PaintPending();

// The colour at a point of a window's client area (client coordinates);
// CLR_INVALID outside it or for a window that is not one.
COLORREF WindowPixel(HWND hwnd, int x, int y);
// The client area's pixels in rect (client coordinates) as BitmapArt draws
// them: one character per pixel from the legend, '?' for other colours.
std::string WindowArt(HWND hwnd, RECT rect, std::initializer_list<std::pair<COLORREF, char>> legend);
// The whole window (frame included; of a child, its top-level window) as a
// PNG file at a Linux path.
bool WriteWindowPng(HWND hwnd, const std::string& path);
// Every visible top-level window of the thread in Z order on the desktop
// colour, 1024 x 768, as a PNG file.
bool WriteScreenPng(const std::string& path);
// The colour of the composed screen at a screen point.
COLORREF ScreenPixel(POINT screen);

}  // namespace tw::testing
