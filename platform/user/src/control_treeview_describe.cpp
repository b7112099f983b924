// What the control channel and the test driver read of a tree view
// (user/internal/treeview.h, describe_controls.h).
#include <cstdio>
#include <map>

#include "user/internal/control_channel.h"
#include "user/internal/treeview.h"
#include "user/src/control_treeview_ops.h"
#include "user/src/describe_controls.h"

namespace tw::detail {

// Gives read access to a tree view by its window handle: the insert mark, the hot item and a text
// description of the whole tree. The description takes two passes. First the parent is asked for
// the texts of all callback items, then the control is looked up again and item_lines walks the
// tree without notifying anyone. Between the passes only handles and copied strings are kept, so
// no Item pointer has to outlive an answer from the parent.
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

std::string tree_description(HWND hwnd) { return tw::user::describe_treeview(hwnd); }

}  // namespace tw::detail

namespace tw::user {
namespace {

using tree::Item;

using Texts = std::map<HTREEITEM, std::string>;

// The callback items' texts as the parent gives them now: asked first, for
// the handles only, since the parent may change the tree as it answers.
void callback_items(const std::vector<Item*>& items, std::vector<HTREEITEM>& out) {
  // Preorder walk that ignores TVIS_EXPANDED, so the items below collapsed parents are asked for
  // too.
  for (const Item* i : items) {
    if (i->text_callback) out.push_back(i->handle);
    callback_items(i->children, out);
  }
}

Texts callback_texts(HWND hwnd) {
  std::vector<HTREEITEM> asked;
  if (const tree::Control* c = tree::control_of(hwnd)) callback_items(c->model.roots(), asked);
  Texts out;
  // Control and item are looked up anew in each round, as the answer before may have destroyed the
  // window or deleted the item. A handle that no longer resolves is skipped.
  for (HTREEITEM h : asked) {
    tree::Control* c = tree::control_of(hwnd);
    Item* i = c ? c->model.find(h) : nullptr;
    if (!i) continue;
    char text[1024] = {};
    tree::callback_text_into(hwnd, *c, i, text, sizeof text);
    out[h] = text;
  }
  return out;
}

void item_lines(const Texts& texts, const std::vector<Item*>& items, int depth, const tree::Control& c, int& index,
                std::string& out) {
  for (const Item* i : items) {
    const auto text = texts.find(i->handle);
    // index is shared by the whole recursion: a root with two children gets 0, 1 and 2, the next
    // root 3. Items in collapsed branches count as well, so it is no row index. A callback item
    // without an entry in texts, such as one added while the parent answered, is written with an
    // empty text.
    out += "item " + std::to_string(index++) + " depth=" + std::to_string(depth) + " " +
           (i->text_callback ? "callback " + tw::detail::quote_text(text == texts.end() ? std::string() : text->second)
                             : tw::detail::quote_text(i->text)) +
           " image=" + std::to_string(i->image) + " selimage=" + std::to_string(i->selected_image);
    if (tree::Model::has_children(i)) out += " children";
    if (i->state & TVIS_EXPANDED) out += " expanded";
    if (i == c.model.selected) out += " selected";
    if (i->state & TVIS_DROPHILITED) out += " drop";
    if (i == c.model.hot) out += " hot";
    if (i == c.model.mark) out += c.model.mark_after ? " mark-after" : " mark-before";
    out += "\n";
    item_lines(texts, i->children, depth + 1, c, index, out);
  }
}

// The tree's tooltip: "tooltip 0x... shown 1 text "..."" (0 for none).
std::string tip_line(const tree::Control& c) {
  // "0x", eight digits and the terminator need 11 of the 16 bytes, since the handle is cut to 32
  // bits.
  char handle[16];
  std::snprintf(handle, sizeof handle, "0x%08X", static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(c.tooltips)));
  const bool shown = c.tooltips && IsWindowVisible(c.tooltips);
  std::string text;
  if (shown) {
    char buf[1024] = {};
    GetWindowTextA(c.tooltips, buf, sizeof buf);
    text = buf;
  }
  return std::string("tooltip ") + handle + " shown " + (shown ? "1" : "0") + " text " + tw::detail::quote_text(text) +
         "\n";
}

}  // namespace

std::string describe_treeview(HWND hwnd) {
  // Must come before control_of: the parent's answers may end the control, and a pointer taken
  // earlier would then dangle. If the window has lost its control by now, the description is
  // empty.
  const Texts texts = callback_texts(hwnd);
  const tree::Control* c = tree::control_of(hwnd);
  if (!c) return {};
  std::string out = "count " + std::to_string(c->model.count()) + "\n";
  int index = 0;
  item_lines(texts, c->model.roots(), 0, *c, index, out);
  char colour[16];
  // CLR_DEFAULT is written as 0. The mask below keeps the 24 colour bits, so six digits are
  // enough.
  const COLORREF mark = c->mark_colour == CLR_DEFAULT ? 0 : c->mark_colour;
  std::snprintf(colour, sizeof colour, "0x%06X", static_cast<unsigned>(mark & 0xFFFFFF));
  out += std::string("mark-colour ") + colour + "\n";
  out += "first-visible " + std::to_string(c->model.first_row) + "\n";
  out += "editing " + std::to_string(c->edit ? 1 : 0) + "\n";
  out += tip_line(*c);
  return out;
}

}  // namespace tw::user
