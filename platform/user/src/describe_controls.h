#pragma once
// What the control channel's describe request says of the layer's list,
// bar, animation, tooltip, dialog and MDI windows, as "key value" lines
// (values are numbers or quoted texts). Each only reads: it sends the
// control's own query messages and never one that notifies the program.
#include <string>
#include <vector>

#include <wintypes.h>

namespace tw::user {

// "count N", "item I \"text\"" per item, "selection I", "text \"edit text\"",
// "dropped 0|1".
std::string describe_combobox(HWND hwnd);
// "count N", "item I \"text\"", "selection I" (single selection) or
// "selected I J ..." (multiple), "top I"; a check list box adds "checks S S
// ..." with each line's check state.
std::string describe_listbox(HWND hwnd);
// "band I id=N style=0xS text=\"..\" child=0xH row=R rect=l,t,r,b hidden=0|1"
// per band in order (row -1 for a hidden band), then "rows N".
std::string describe_rebar(HWND hwnd);
// "count N", then "item I depth=D \"text\" image=N selimage=N" per item
// depth first (I counts from 0 in that order; "callback" for a text the
// parent gives), with the words "children", "expanded", "selected", "drop",
// "hot", "mark-before" / "mark-after" where they hold; then
// "mark-colour 0xBBGGRR", "first-visible N" (the top row), "editing 0|1".
std::string describe_treeview(HWND hwnd);
// "open 0|1", "playing 0|1", "frame N" (-1 without a clip).
std::string describe_animate(HWND hwnd);
// "tools N", "tool I window=0xH id=N text=\"..\" rect=l,t,r,b" (text=callback
// for a tool that asks its owner; the rectangle in the client coordinates of
// the tool's window, its whole client area for a tool that is a window),
// "shown 0|1".
std::string describe_tooltip(HWND hwnd);
// "default N" (0 without one), "focus N" (the focused control's id, -1
// when the focus is outside the dialog).
std::string describe_dialog(HWND hwnd);
// "children N", "child 0xH \"title\"" per MDI child, "active 0xH" (0x0
// without one), "maximized 0|1".
std::string describe_mdi_client(HWND hwnd);

// The text of every tooltip tool for describe_tooltip, in order: the window
// the tool belongs to, its id, its text and whether the text comes from a
// callback. Lives with the tooltip's window procedure.
struct TooltipToolText {
  HWND window = nullptr;
  UINT_PTR id = 0;
  std::string text;
  bool callback = false;
  RECT rect{};
};
bool tooltip_tools(HWND hwnd, std::vector<TooltipToolText>& out);

}  // namespace tw::user
