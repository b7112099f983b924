// The rebar's layout: rows from breaks and minimum widths, widths shared out
// in each row, heights, header and child rectangles; and the width changes
// behind RB_MAXIMIZEBAND, RB_MINIMIZEBAND and the user's drags.
#include <algorithm>
#include <climits>

#include "user/src/control_rebar.h"

namespace tw::user {
namespace {

// Bands are packed into rows by their minimum widths, each row is squeezed or stretched towards
// the client width, and heights and child rectangles follow. lay_out reads what a band asks for
// and writes just the laid-out fields, never cx, so a band squeezed in a narrow window gets its
// width back in a wider one. The width changes copy the laid-out widths into cx first and then
// shift pixels between neighbours. They, move_to_row and hit_test rely on the last lay_out, which
// must therefore run before them, and again after a change.
bool fixed(const RebarBand& b) { return (b.style & RBBS_FIXEDSIZE) != 0; }
bool has_edge(const RebarBand& b) { return (b.style & RBBS_CHILDEDGE) != 0; }
bool title_shown(const RebarBand& b) { return !b.text.empty() && !(b.style & RBBS_HIDETITLE); }
int width_of(const RECT& r) { return r.right - r.left; }

}  // namespace

// RBBS_NOGRIPPER wins over RBBS_GRIPPERALWAYS because it is tested first. With neither, a lone
// visible band gets no gripper.
bool RebarModel::gripper_shown(const RebarBand& b, int visible) const {
  if (b.style & RBBS_NOGRIPPER) return false;
  if (b.style & RBBS_GRIPPERALWAYS) return true;
  return !fixed(b) && visible > 1;
}

// A header of 0 or more replaces the computed width, gripper and title included. Otherwise a band
// titled "File" with a gripper gets 8 + 2 * 4 + 7 * 4 = 44 pixels.
int RebarModel::header_width(const RebarBand& b, bool gripper) const {
  if (b.header >= 0) return b.header;
  int w = gripper ? kGripper : 0;
  if (title_shown(b)) w += 2 * kTitleMargin + kCharWidth * static_cast<int>(b.text.size());
  return w;
}

int RebarModel::min_width(const RebarBand& b) const {
  int w = header_width(b, b.gripper) + b.min_child_cx + (has_edge(b) ? 2 * kChildEdge : 0);
  // Room for the chevron is reserved whether or not it ends up shown: header 44, child minimum 50,
  // edges 4 and chevron 14 make 112.
  if ((b.style & RBBS_USECHEVRON) && b.min_child_cx < b.ideal) w += kChevron;
  return w;
}

int RebarModel::content_height(const RebarBand& b) const {
  int child = b.min_child_cy;
  if ((b.style & RBBS_VARIABLEHEIGHT) && (style & RBS_VARHEIGHT)) {
    // A max_child_cy of 0 means no limit. The upper bound is raised to the minimum where needed,
    // since std::clamp is undefined when its bounds cross. Minimum 20, maximum 25 and child_cy 30
    // give 25.
    const int most = b.max_child_cy > 0 ? b.max_child_cy : INT_MAX;
    child = std::clamp(b.child_cy, b.min_child_cy, std::max(most, b.min_child_cy));
  }
  if (has_edge(b)) child += 2 * kChildEdge;
  if (title_shown(b) || b.gripper) child = std::max(child, kTitleHeight);
  return child + 2 * kBandPad;
}

void RebarModel::lay_out(int width) {
  m_width = width;
  const int sep = (style & RBS_BANDBORDERS) ? kSeparator : 0;
  const int visible =
      static_cast<int>(std::count_if(bands.begin(), bands.end(), [](const RebarBand& b) { return !b.hidden(); }));
  std::vector<std::vector<int>> rows;
  int used = 0;
  for (int i = 0; i < static_cast<int>(bands.size()); ++i) {
    RebarBand& b = bands[i];
    b.row = -1;
    b.rect = b.child_rect = b.chevron_rect = RECT{};
    b.chevron = false;
    // Must precede min_width and content_height, which both read b.gripper.
    b.gripper = !b.hidden() && gripper_shown(b, visible);
    // A hidden band keeps row -1 and empty rectangles, and its RBBS_BREAK starts no row.
    if (b.hidden()) continue;
    const int mw = min_width(b);
    // Wrapping goes by minimum widths, not by cx. At width 200 with separators of 2, minimums of
    // 90, 90 and 50 use 90, then 182, then would need 234, so the third band starts a new row. A
    // width of 0 or less wraps nothing.
    const bool wraps = width > 0 && used + sep + mw > width;
    if (rows.empty() || (b.style & RBBS_BREAK) || wraps) {
      rows.emplace_back();
      used = mw;
    } else {
      used += sep + mw;
    }
    b.row = static_cast<int>(rows.size()) - 1;
    rows.back().push_back(i);
  }

  // Widths, row by row.
  for (const auto& row : rows) {
    std::vector<int> ask;
    int total = sep * (static_cast<int>(row.size()) - 1);
    for (int i : row) {
      const int mw = min_width(bands[i]);
      ask.push_back(fixed(bands[i]) ? mw : std::max(bands[i].cx, mw));
      total += ask.back();
    }
    // The rightmost bands give way first, each down to its minimum. Requests of 200 and 150 at
    // width 300 without separators are 50 over, so the second band drops to 100. A lone band whose
    // minimum exceeds the width stays too wide and runs past the right edge.
    if (total > width) {
      int excess = total - width;
      for (int k = static_cast<int>(row.size()) - 1; k >= 0 && excess > 0; --k) {
        if (fixed(bands[row[k]])) continue;
        const int give = std::min(excess, ask[k] - min_width(bands[row[k]]));
        ask[k] -= give;
        excess -= give;
      }
    } else if (total < width) {
      // Spare width goes to the last band that is not fixed; a row of fixed bands leaves it empty
      // at the right.
      for (int k = static_cast<int>(row.size()) - 1; k >= 0; --k)
        if (!fixed(bands[row[k]])) {
          ask[k] += width - total;
          break;
        }
    }
    int x = 0;
    for (std::size_t k = 0; k < row.size(); ++k) {
      bands[row[k]].rect.left = x;
      bands[row[k]].rect.right = x + ask[k];
      x += ask[k] + sep;
    }
  }

  // Heights.
  m_row_height.assign(rows.size(), 0);
  int tallest = 0;
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (int i : rows[r]) m_row_height[r] = std::max(m_row_height[r], content_height(bands[i]));
  for (int h : m_row_height) tallest = std::max(tallest, h);
  // Without RBS_VARHEIGHT the tallest row sets the height of them all.
  if (!(style & RBS_VARHEIGHT)) std::fill(m_row_height.begin(), m_row_height.end(), tallest);

  int y = (style & CCS_NODIVIDER) ? 0 : kDivider;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (int i : rows[r]) {
      RebarBand& b = bands[i];
      b.rect.top = y;
      b.rect.bottom = y + m_row_height[r];
      const int edge = has_edge(b) ? kChildEdge : 0;
      RECT c{b.rect.left + header_width(b, b.gripper) + edge, 0, b.rect.right - edge, 0};
      // The child's room is measured before the chevron takes its 14 pixels, so a child that gets
      // exactly its ideal width shows no chevron.
      if ((b.style & RBBS_USECHEVRON) && width_of(c) < b.ideal) {
        b.chevron = true;
        b.chevron_rect = RECT{b.rect.right - kChevron, b.rect.top, b.rect.right, b.rect.bottom};
        c.right = std::min(c.right, b.chevron_rect.left);
      }
      // A band narrower than its header gets an empty child rectangle, not one of negative width.
      c.right = std::max(c.right, c.left);
      const int ch = content_height(b) - 2 * kBandPad - 2 * edge;
      const int child_cy = std::min(ch, m_row_height[r] - 2 * kBandPad - 2 * edge);
      const int cy = (b.style & RBBS_VARIABLEHEIGHT) && (style & RBS_VARHEIGHT) ? child_cy : b.min_child_cy;
      // Centring uses the whole row: a child of 20 in a row of 28 starts 4 below the band's top.
      c.top = (b.style & RBBS_TOPALIGN) ? b.rect.top + kBandPad + edge : b.rect.top + (m_row_height[r] - cy) / 2;
      c.bottom = c.top + cy;
      b.child_rect = c;
    }
    y += m_row_height[r];
    if (r + 1 < rows.size()) y += sep;
  }
  m_rows = static_cast<int>(rows.size());
  m_height = y;
}

int RebarModel::row_height(int row) const {
  return row >= 0 && row < static_cast<int>(m_row_height.size()) ? m_row_height[row] : 0;
}

int RebarModel::index_of_id(UINT id) const {
  for (std::size_t i = 0; i < bands.size(); ++i)
    if (bands[i].id == id) return static_cast<int>(i);
  return -1;
}

int RebarModel::hit_test(POINT pt, UINT* flags) const {
  for (std::size_t i = 0; i < bands.size(); ++i) {
    const RebarBand& b = bands[i];
    // PtInRect leaves out the right and bottom edges, so a point in a separator matches no band.
    // flags is written on every path and must not be null.
    if (b.hidden() || !PtInRect(&b.rect, pt)) continue;
    if (b.chevron && PtInRect(&b.chevron_rect, pt))
      *flags = RBHT_CHEVRON;
    else if (pt.x < b.rect.left + header_width(b, b.gripper))
      *flags = b.gripper && pt.x < b.rect.left + kGripper ? RBHT_GRABBER : RBHT_CAPTION;
    else
      *flags = RBHT_CLIENT;
    return static_cast<int>(i);
  }
  *flags = RBHT_NOWHERE;
  return -1;
}

std::vector<int> RebarModel::row_members(int row) const {
  std::vector<int> out;
  // The test on row keeps -1 from collecting the hidden bands. Index order is also left-to-right
  // order within a row.
  for (std::size_t i = 0; i < bands.size(); ++i)
    if (row >= 0 && bands[i].row == row) out.push_back(static_cast<int>(i));
  return out;
}

// A band may ask for 50 yet be shown at 180 because it took the spare width. Shifting pixels from
// the 50 would make the bands jump at the next layout.
void RebarModel::take_widths(int row) {
  for (int i : row_members(row)) bands[i].cx = width_of(bands[i].rect);
}

void RebarModel::maximize(int index, bool ideal, int width) {
  RebarBand& b = bands[index];
  const std::vector<int> row = row_members(b.row);
  if (row.empty()) return;
  take_widths(b.row);
  const int sep = (style & RBS_BANDBORDERS) ? kSeparator : 0;
  if (!ideal) {
    int others = sep * (static_cast<int>(row.size()) - 1);
    for (int i : row)
      if (i != index) others += bands[i].cx = min_width(bands[i]);
    // With width 400, separators of 2 and two other bands at minimums 60 and 80, others is 144 and
    // this band gets 256.
    b.cx = std::max(min_width(b), width - others);
    return;
  }
  const int edge = has_edge(b) ? 2 * kChildEdge : 0;
  const int target = std::max(min_width(b), header_width(b, b.gripper) + b.ideal + edge);
  int delta = target - b.cx;
  const auto at = std::find(row.begin(), row.end(), index) - row.begin();
  // The bands after it give way first, then those before it, nearest first.
  std::vector<int> order(row.begin() + at + 1, row.end());
  for (auto k = at; k-- > 0;) order.push_back(row[k]);
  if (delta > 0) {
    for (int i : order) {
      if (fixed(bands[i])) continue;
      // A neighbour gives no more than it has above its minimum, so the band may end short of
      // target. What it gains the others lose, which keeps the row's total.
      const int give = std::min(delta, bands[i].cx - min_width(bands[i]));
      bands[i].cx -= give;
      b.cx += give;
      delta -= give;
    }
  } else if (delta < 0) {
    for (int i : order)
      if (!fixed(bands[i])) {
        // delta is negative, so the subtraction widens the neighbour. If no neighbour can take the
        // surplus, the band keeps its width.
        bands[i].cx -= delta;
        b.cx = target;
        break;
      }
  }
}

void RebarModel::minimize(int index) {
  RebarBand& b = bands[index];
  const std::vector<int> row = row_members(b.row);
  if (row.empty()) return;
  take_widths(b.row);
  const int delta = b.cx - min_width(b);
  b.cx = min_width(b);
  const auto at = std::find(row.begin(), row.end(), index) - row.begin();
  std::vector<int> order;
  // Bands before this one are offered the freed width first, nearest first, the reverse of
  // maximize.
  for (auto k = at; k-- > 0;) order.push_back(row[k]);
  order.insert(order.end(), row.begin() + at + 1, row.end());
  for (int i : order)
    if (!fixed(bands[i])) {
      bands[i].cx += delta;
      return;
    }
}

void RebarModel::drag_edge(int index, int x) {
  RebarBand& b = bands[index];
  const std::vector<int> row = row_members(b.row);
  const auto at = std::find(row.begin(), row.end(), index) - row.begin();
  // The first band of a row has no neighbour to its left. A hidden band gives an empty row and at
  // = 0, so it stops here too.
  if (at <= 0 || at >= static_cast<long>(row.size())) return;
  RebarBand& prev = bands[row[at - 1]];
  if (fixed(prev) || fixed(b)) return;
  take_widths(b.row);
  const int sep = (style & RBS_BANDBORDERS) ? kSeparator : 0;
  // The pair's outer edges stay put. With prev at 0, b ending at 300, separator 2 and b's minimum
  // 60, most is 238; dragging to 150 gives prev 148 and b 150.
  const int most = b.rect.right - sep - prev.rect.left - min_width(b);
  const int w = std::clamp(x - sep - prev.rect.left, min_width(prev), std::max(most, min_width(prev)));
  prev.cx = w;
  b.cx = std::max(min_width(b), b.rect.right - (prev.rect.left + w + sep));
}

void RebarModel::move_to_row(int index, int row, int x) {
  // Units: a visible band with the hidden bands that follow it, so that
  // hidden bands keep their neighbour.
  std::vector<int> leading;
  std::vector<std::vector<std::vector<int>>> rows(m_rows);
  for (int i = 0; i < static_cast<int>(bands.size()); ++i) {
    const RebarBand& b = bands[i];
    if (b.hidden() || b.row < 0) {
      bool placed = false;
      for (int r = m_rows - 1; r >= 0 && !placed; --r)
        if (!rows[r].empty() && rows[r].back().front() < i) {
          rows[r].back().push_back(i);
          placed = true;
        }
      if (!placed) leading.push_back(i);
    } else {
      rows[b.row].push_back({i});
    }
  }
  const int from = bands[index].row;
  if (from < 0 || row == from) return;
  auto& source = rows[from];
  auto unit_it = std::find_if(source.begin(), source.end(), [&](const auto& u) { return u.front() == index; });
  std::vector<int> unit = *unit_it;
  // The source row may now be empty but keeps its place, so row still counts as the caller saw it;
  // the rebuild below skips it.
  source.erase(unit_it);
  if (row < 0) {
    rows.insert(rows.begin(), {unit});
  } else if (row >= m_rows) {
    rows.push_back({unit});
  } else {
    auto& target = rows[row];
    // Compares the old left edges. With bands at 0 and 100, x = 50 inserts between them, and an x
    // beyond the last edge appends.
    auto pos = std::find_if(target.begin(), target.end(), [&](const auto& u) { return bands[u.front()].rect.left > x; });
    target.insert(pos, unit);
  }
  std::vector<RebarBand> reordered;
  for (int i : leading) reordered.push_back(bands[i]);
  bool first_row = true;
  for (auto& r : rows) {
    if (r.empty()) continue;
    for (std::size_t k = 0; k < r.size(); ++k)
      for (int i : r[k]) {
        RebarBand b = bands[i];
        if (i == r[k].front()) {
          // Rows that came from wrapping become explicit breaks here, so the next layout starts
          // them at the same bands.
          if (k == 0 && !first_row)
            b.style |= RBBS_BREAK;
          else
            b.style &= ~static_cast<UINT>(RBBS_BREAK);
        }
        reordered.push_back(b);
      }
    first_row = false;
  }
  bands = std::move(reordered);
}

bool RebarModel::move(int from, int to) {
  const int n = static_cast<int>(bands.size());
  if (from < 0 || from >= n || to < 0 || to >= n) return false;
  RebarBand b = bands[from];
  bands.erase(bands.begin() + from);
  // to counts after the removal: moving 0 to 2 turns a, b, c into b, c, a. Unlike in move_to_row,
  // RBBS_BREAK travels with its band.
  bands.insert(bands.begin() + to, b);
  return true;
}

}  // namespace tw::user
