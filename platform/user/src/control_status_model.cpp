/*
 * Works out from the edges and a client size alone how high the bar is, where a part lies and
 * which part a point hits. part_at takes its rectangles from part_rect, so hit testing follows the
 * same geometry that callers get. set_parts changes edges and panes together, which lets one index
 * serve both lists.
 */
#include "user/src/control_status.h"

#include <algorithm>

namespace tw::user {

int StatusModel::height() const {
  // By default 13 + 2 for the text and 4 for the borders make 19; a minimum of 30 makes 34.
  return std::max(kFontCell + 2 * kPaneEdge, min_height) + 2 * kVertBorder;
}

bool StatusModel::part_rect(int i, int client_width, int client_height, RECT& out) const {
  const int top = kVertBorder;
  const int bottom = std::max(top, client_height - kVertBorder);
  if (simple) {
    out = RECT{kHorzBorder, top, std::max(kHorzBorder, client_width - kHorzBorder), bottom};
    return true;
  }
  if (i < 0 || i >= static_cast<int>(edges.size())) return false;
  int left = kHorzBorder;
  // Edges 100, 50, -1 in a width of 300 give 0 to 100, then an empty part at 102, then 104 to 300.
  int right = left;
  for (int k = 0; k <= i; ++k) {
    if (k > 0) left = right + kBetween;
    right = edges[k] == -1 ? client_width - kHorzBorder : edges[k];
    // Edges that go backwards give empty parts, never inverted ones.
    right = std::max(right, left);
  }
  out = RECT{left, top, right, bottom};
  return true;
}

int StatusModel::part_at(POINT pt, int client_width, int client_height) const {
  if (simple) return SB_SIMPLEID;
  for (int i = 0; i < static_cast<int>(edges.size()); ++i) {
    RECT r;
    part_rect(i, client_width, client_height, r);
    // The whole height counts: a click on the border above a part is a click on it.
    if (pt.x >= r.left && pt.x < r.right && pt.y >= 0 && pt.y < client_height) return i;
  }
  return -1;
}

StatusPane* StatusModel::pane(int index, bool minus_one_is_simple) {
  if (index == SB_SIMPLEID || (minus_one_is_simple && index == -1)) return &simple_pane;
  if (index < 0 || index >= static_cast<int>(panes.size())) return nullptr;
  return &panes[index];
}

bool StatusModel::set_parts(int count, const int* right_edges) {
  if (count <= 0 || count > kMaxParts || !right_edges) return false;
  edges.assign(right_edges, right_edges + count);
  // Panes that remain keep their text, icon and tip; added ones start empty.
  panes.resize(count);
  return true;
}

}  // namespace tw::user
