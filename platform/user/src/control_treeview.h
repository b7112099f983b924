#pragma once
// The tree view ("SysTreeView32", behaviour in commctrl_treeview.h): its
// data model apart from the window, and what the window's files share.
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <commctrl.h>

namespace tw::user {

// Registers "SysTreeView32"; a row of the system class table.
void register_treeview_class();

namespace tree {

struct Item {
  HTREEITEM handle = nullptr;
  Item* parent = nullptr;  // nullptr at the top level
  std::vector<Item*> children;
  std::string text;
  bool text_callback = false;
  int image = 0;
  int selected_image = 0;
  int children_flag = 0;  // cChildren: 1 or I_CHILDRENCALLBACK says "has children" without any
  UINT state = 0;
  LPARAM param = 0;
};

// The items and their order. Handles count up from a start of their own,
// so that no handle is 0 or one of the TVI_ values, and none is reused.
class Model {
 public:
  Item* find(HTREEITEM h) const;
  // nullptr for a parent that is no item; see commctrl_treeview.h for where.
  Item* insert(HTREEITEM parent, HTREEITEM after, Item fields);
  // Removes item (nullptr: all) and what is below it; calls gone for each,
  // the deepest first, before it is freed.
  template <class Gone>
  void erase(Item* item, Gone gone);
  const std::vector<Item*>& siblings_of(const Item* item) const;
  std::vector<Item*>& siblings_of(Item* item);
  int count() const { return static_cast<int>(m_items.size()); }
  const std::vector<Item*>& roots() const { return m_roots; }
  // Rows: items whose ancestors are all expanded, in order.
  std::vector<Item*> rows() const;
  static int depth(const Item* item);
  static bool has_children(const Item* item) { return !item->children.empty() || item->children_flag != 0; }
  // True when ancestor is item or above it.
  static bool within(const Item* item, const Item* ancestor);
  // The children of parent (nullptr: the top level) may no longer be in the
  // order of their stored texts (a text changed, a sort by other rules).
  void order_changed(const Item* parent) { m_unsorted.insert(parent); }

  Item* selected = nullptr;
  Item* drop = nullptr;
  Item* hot = nullptr;
  Item* mark = nullptr;
  bool mark_after = false;
  int first_row = 0;  // the top row's index in rows()

 private:
  template <class Gone>
  void erase_below(Item* item, Gone gone);
  // Drops the references to item and frees it.
  void forget(Item* item) {
    if (selected == item) selected = nullptr;
    if (drop == item) drop = nullptr;
    if (hot == item) hot = nullptr;
    if (mark == item) mark = nullptr;
    m_unsorted.erase(item);
    m_items.erase(item->handle);
  }
  void unlink(Item* item);
  std::size_t sorted_position(const Item* parent, const std::vector<Item*>& list, const std::string& text) const;
  void note_order(const Item* parent, const std::vector<Item*>& list, std::size_t at, const std::string& text);
  std::unordered_map<HTREEITEM, std::unique_ptr<Item>> m_items;
  std::vector<Item*> m_roots;
  // Sibling lists not known to be in ascending order of their texts (by
  // parent; nullptr for the top level). TVI_SORT finds its place in the
  // others by halving.
  std::unordered_set<const Item*> m_unsorted;
  ULONG_PTR m_next = 0x1000;
};

template <class Gone>
void Model::erase_below(Item* item, Gone gone) {
  for (Item* c : item->children) erase_below(c, gone);
  item->children.clear();
  gone(item);
  forget(item);
}

template <class Gone>
void Model::erase(Item* item, Gone gone) {
  if (!item) {
    const std::vector<Item*> all = m_roots;
    for (Item* r : all) erase(r, gone);
    return;
  }
  // The children go with their parent: none is unlinked on its own.
  for (Item* c : item->children) erase_below(c, gone);
  item->children.clear();
  gone(item);
  unlink(item);
  forget(item);
}

}  // namespace tree
}  // namespace tw::user
