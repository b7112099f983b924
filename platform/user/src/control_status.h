#pragma once
// The status bar's data model, apart from its window: parts with their right
// edges, texts with their SBT_ flags, icons and tips, the simple pane, and
// the geometry rules that turn edges into part rectangles (see commctrl.h).
// The window procedure in control_status.cpp keeps one model per bar.
#include <string>
#include <vector>

#include <commctrl.h>

namespace tw::user {

// Registers "msctls_statusbar32"; a row of the system class table.
void register_status_class();

struct StatusPane {
  std::string text;
  LPARAM owner_data = 0;  // the lParam of an SBT_OWNERDRAW text
  WORD flags = 0;         // SBT_ flags of the last SB_SETTEXTA
  HICON icon = nullptr;
  std::string tip;
};

struct StatusModel {
  static constexpr int kHorzBorder = 0;
  static constexpr int kVertBorder = 2;
  static constexpr int kBetween = 2;
  static constexpr int kFontCell = 13;  // the cell height of the stock fonts
  static constexpr int kPaneEdge = 1;   // the pane's edge above and below the text
  static constexpr int kMaxParts = 256;

  std::vector<int> edges{-1};  // right edges; -1: the client's right edge
  std::vector<StatusPane> panes{StatusPane{}};
  StatusPane simple_pane;
  bool simple = false;
  int min_height = 0;  // SB_SETMINHEIGHT: the inner height, borders apart

  // The bar's height when it sizes itself.
  int height() const;
  // Part i's rectangle in a client area of the given size; false when i is
  // not a part. In simple mode every index gives the simple pane.
  bool part_rect(int i, int client_width, int client_height, RECT& out) const;
  // The part under the client point: SB_SIMPLEID in simple mode, -1 when none.
  int part_at(POINT pt, int client_width, int client_height) const;
  // The pane a text/icon index names (SB_SIMPLEID and, for icons, -1: the
  // simple pane), or nullptr.
  StatusPane* pane(int index, bool minus_one_is_simple = false);
  bool set_parts(int count, const int* right_edges);
};

}  // namespace tw::user
