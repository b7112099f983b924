#pragma once
// What the kit's bars hold, read from their objects: the one reading shared
// by the control channel's describe request (as "key value" lines) and the
// test driver's one-line summaries. Reading only: nothing is sent to the
// bar or its owner.
#include <bcgcb.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tw::kit {

struct BarButton {
  UINT id = 0;
  int image = -1;
  std::string text;
  bool separator = false;
  bool disabled = false;
  bool checked = false;
  bool drop_down = false;
  bool popup = false;  // opens a menu (menu bar items)
  RECT rect{};         // in the bar's client coordinates
};
std::vector<BarButton> bar_buttons(const CBCGToolBar& bar);

struct BarPane {
  UINT id = 0;
  UINT style = 0;
  int width = 0;
  std::string text;
  std::vector<std::string> shown;  // the last texts given, oldest first, text last
  CSize icon{0, 0};  // 0 x 0 without an image
  int progress = -1;  // -1 without a progress bar
  int progress_total = 0;
  std::string tip;
  RECT rect{};  // in the bar's client coordinates
  // FNV-1a over the image's pixels row by row (0 without an image): two
  // panes show the same picture exactly when their digests are equal.
  std::uint32_t icon_digest = 0;
};
std::vector<BarPane> bar_panes(const CBCGStatusBar& bar);

// The lines the control channel gives for a framework window that is one
// of the kit's bars; empty for any other window.
//   toolbar:  "kind toolbar", "button I id=N image=M text=\"..\" checked=0|1
//             disabled=0|1 dropdown=0|1 rect=l,t,r,b" (the client rectangle; a
//             drop-down with a command opens on its right 10 pixels) or
//             "button I separator"
//   menu bar: "kind menubar", "item I \"text\" id=N popup=0|1 disabled=0|1"
//   status:   "kind statusbar", "pane I id=N width=W text=\"..\" image=0|1 tip=\"..\"" and, while the
//             pane shows a progress bar, " progress=V/T"; for each pane "pane-rect I L T R B"
//             (client coordinates: where a click hits it) and, with an image,
//             "pane-image I 0x<digest>" (BarPane::icon_digest); for each pane that was
//             given a text "pane-texts I \"..\" \"..\"" (BarPane::shown)
//   sizing:   "kind sizingbar", "caption \"..\"", "side top|bottom|left|right|none",
//             "size CX CY", "visible 0|1"
//   edit list: "kind editlistbox", "caption \"..\"", "buttons new=0x.. delete=0x.. up=0x.. down=0x.."
//             (those shown, with their windows), "item I \"text\" selected=0|1", and while an item
//             is edited "editing I new=0|1 \"text in the edit\""
//   tabs:     "kind tabs", "tab I \"label\" image=N window=0x.. active=0|1", "location top|bottom",
//             "flat 0|1"
std::string describe_bar(HWND hwnd);

// Registers describe_bar for the framework's child window class, once;
// every bar's creation calls it.
void register_bar_describers();

}  // namespace tw::kit
