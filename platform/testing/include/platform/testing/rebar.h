#pragma once
// Test driver of the rebar: its bands as one comparable line, read through
// the control's own messages.
#include <string>

#include <windows.h>

namespace tw::testing {

// The visible bands row by row, each as its id and width, rows apart by " / ";
// hidden bands follow in braces: "32949:372 108:28 / 32948:400 {32880}".
std::string RebarState(HWND rebar);

// Inserts a band at the end: id, style, child (may be NULL), minimum child
// size, width and ideal width, text. Returns the RB_INSERTBANDA result.
struct BandSpec {
  UINT id = 0;
  UINT style = 0;
  HWND child = nullptr;
  UINT min_cx = 0;
  UINT min_cy = 0;
  UINT cx = 0;
  UINT ideal = 0;
  const char* text = nullptr;
};
BOOL AddBand(HWND rebar, const BandSpec& band);

}  // namespace tw::testing
