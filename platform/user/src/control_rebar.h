#pragma once
// The rebar's data model, apart from its window: the bands in order and the
// layout that turns them into rows and rectangles for a given width (rules in
// commctrl_rebar.h). The window procedure (control_rebar.cpp) keeps one
// model per rebar, lays it out after each change and moves the children.
#include <string>
#include <vector>

#include <commctrl.h>

namespace tw::user {

// Registers "ReBarWindow32"; a row of the system class table.
void register_rebar_class();

struct RebarBand {
  UINT style = 0;
  COLORREF fore = CLR_DEFAULT;
  COLORREF back = CLR_DEFAULT;
  std::string text;
  int image = -1;
  HWND child = nullptr;
  int min_child_cx = 0;
  int min_child_cy = 0;
  int cx = 0;  // the width the band asks for, header included
  HBITMAP background = nullptr;
  UINT id = 0;
  int child_cy = 0;
  int max_child_cy = 0;
  int integral = 0;
  int ideal = 0;
  LPARAM param = 0;
  int header = -1;  // RBBIM_HEADERSIZE; -1: computed
  unsigned serial = 0;  // names the band while drags reorder the bands

  // Laid out; empty rectangles for a hidden band.
  int row = -1;
  bool gripper = false;
  bool chevron = false;
  RECT rect{};
  RECT child_rect{};  // where the child goes
  RECT chevron_rect{};

  bool hidden() const { return (style & RBBS_HIDDEN) != 0; }
};

struct RebarModel {
  static constexpr int kDivider = 2;
  static constexpr int kSeparator = 2;  // between rows and bands, RBS_BANDBORDERS
  static constexpr int kGripper = 8;
  static constexpr int kCharWidth = 7;  // room per title character: the stock font's fit in it
  static constexpr int kTitleMargin = 4;
  static constexpr int kTitleHeight = 13;
  static constexpr int kChildEdge = 2;
  static constexpr int kBandPad = 1;  // above and below each band's content
  static constexpr int kChevron = 14;

  std::vector<RebarBand> bands;
  DWORD style = 0;  // the window's style: RBS_, CCS_NODIVIDER
  COLORREF back = CLR_NONE;
  COLORREF text = CLR_NONE;

  // Sets row, gripper, rectangles of every band for a client width.
  void lay_out(int width);
  // After lay_out: the rows' total height, and the number of rows.
  int bar_height() const { return m_height; }
  int row_count() const { return m_rows; }
  int row_height(int row) const;

  int header_width(const RebarBand& b, bool gripper) const;
  int min_width(const RebarBand& b) const;  // with the gripper lay_out decided
  int index_of_id(UINT id) const;
  // The band under a client point and what of it (RBHT_), -1 and RBHT_NOWHERE.
  int hit_test(POINT pt, UINT* flags) const;

  // Width changes; each leaves the new widths in the bands' cx. Callers lay
  // out again afterwards.
  void maximize(int index, bool ideal, int width);
  void minimize(int index);
  // Moves band index's left edge to x within its row.
  void drag_edge(int index, int x);
  // Moves band index into another row: -1 above the first, row_count() below
  // the last, else into that row before the first band right of x.
  void move_to_row(int index, int row, int x);
  bool move(int from, int to);

 private:
  bool gripper_shown(const RebarBand& b, int visible) const;
  int content_height(const RebarBand& b) const;
  std::vector<int> row_members(int row) const;
  void take_widths(int row);  // cx := the laid-out width of each band of a row
  int m_height = 0;
  int m_rows = 0;
  int m_width = 0;
  std::vector<int> m_row_height;
};

}  // namespace tw::user
