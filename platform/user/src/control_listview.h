#pragma once
// The list view ("SysListView32"; see commctrl_listview.h). ListViewModel
// is its data apart from the window.
#include <commctrl.h>

#include <string>
#include <vector>

namespace tw::user {

// Registers "SysListView32"; a row of the system class table.
void register_listview_class();
// The control channel's description: "columns \"A\":W ...", one line per
// row "row *f \"text\" ..." (* selected, f focused), then for each row in
// view "row-rect I L,T,R,B" (the whole row, client coordinates).
std::string describe_listview(HWND hwnd);

struct ListViewColumn {
  std::string text;
  int width = 0;
  int fmt = LVCFMT_LEFT;
};

struct ListViewRow {
  std::vector<std::string> texts;  // column 0 first
  UINT state = 0;
  LPARAM param = 0;
};

struct ListViewModel {
  std::vector<ListViewColumn> columns;
  std::vector<ListViewRow> rows;
  DWORD ex_style = 0;
  int top = 0;  // the first row shown

  // Where a row of this text goes: sorted (ascending > 0, descending < 0,
  // after equal texts) or at wanted, clamped to the end.
  int place(const std::string& text, int sort, int wanted) const;
  // The text of row, column; "" outside.
  std::string text(int row, int column) const;
};

}  // namespace tw::user
