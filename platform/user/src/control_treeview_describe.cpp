// What the control channel and the test driver read of a tree view
// (user/internal/treeview.h, describe_controls.h).
#include <cstdio>

#include "user/internal/control_channel.h"
#include "user/internal/treeview.h"
#include "user/src/control_treeview_ops.h"
#include "user/src/describe_controls.h"

namespace tw::detail {

bool tree_insert_mark(HWND hwnd, TreeInsertMark& out) {
  const tw::user::tree::Control* c = tw::user::tree::control_of(hwnd);
  if (!c) return false;
  out.item = c->model.mark ? c->model.mark->handle : nullptr;
  out.after = c->model.mark_after;
  return true;
}

HTREEITEM tree_hot_item(HWND hwnd) {
  const tw::user::tree::Control* c = tw::user::tree::control_of(hwnd);
  return c && c->model.hot ? c->model.hot->handle : nullptr;
}

}  // namespace tw::detail

namespace tw::user {
namespace {

using tree::Item;

void item_lines(const std::vector<Item*>& items, int depth, const tree::Control& c, int& index, std::string& out) {
  for (const Item* i : items) {
    out += "item " + std::to_string(index++) + " depth=" + std::to_string(depth) + " " +
           (i->text_callback ? std::string("callback") : tw::detail::quote_text(i->text)) +
           " image=" + std::to_string(i->image) + " selimage=" + std::to_string(i->selected_image);
    if (tree::Model::has_children(i)) out += " children";
    if (i->state & TVIS_EXPANDED) out += " expanded";
    if (i == c.model.selected) out += " selected";
    if (i->state & TVIS_DROPHILITED) out += " drop";
    if (i == c.model.hot) out += " hot";
    if (i == c.model.mark) out += c.model.mark_after ? " mark-after" : " mark-before";
    out += "\n";
    item_lines(i->children, depth + 1, c, index, out);
  }
}

}  // namespace

std::string describe_treeview(HWND hwnd) {
  const tree::Control* c = tree::control_of(hwnd);
  if (!c) return {};
  std::string out = "count " + std::to_string(c->model.count()) + "\n";
  int index = 0;
  item_lines(c->model.roots(), 0, *c, index, out);
  char colour[16];
  const COLORREF mark = c->mark_colour == CLR_DEFAULT ? 0 : c->mark_colour;
  std::snprintf(colour, sizeof colour, "0x%06X", static_cast<unsigned>(mark & 0xFFFFFF));
  out += std::string("mark-colour ") + colour + "\n";
  out += "first-visible " + std::to_string(c->model.first_row) + "\n";
  out += "editing " + std::to_string(c->edit ? 1 : 0) + "\n";
  return out;
}

}  // namespace tw::user
