// The tree view's items and their order, apart from the window.
#include <algorithm>

#include "user/src/control_treeview.h"
#include "user/src/lower_api.h"

namespace tw::user::tree {

Item* Model::find(HTREEITEM h) const {
  auto it = m_items.find(h);
  return it == m_items.end() ? nullptr : it->second.get();
}

const std::vector<Item*>& Model::siblings_of(const Item* item) const {
  return item->parent ? item->parent->children : m_roots;
}

std::vector<Item*>& Model::siblings_of(Item* item) { return item->parent ? item->parent->children : m_roots; }

Item* Model::insert(HTREEITEM parent_handle, HTREEITEM after, Item fields) {
  Item* parent = nullptr;
  if (parent_handle && parent_handle != TVI_ROOT) {
    parent = find(parent_handle);
    if (!parent) return nullptr;
  }
  std::vector<Item*>& list = parent ? parent->children : m_roots;
  auto item = std::make_unique<Item>(std::move(fields));
  item->handle = reinterpret_cast<HTREEITEM>(m_next++);
  item->parent = parent;
  item->children.clear();
  std::size_t at = list.size();
  if (after == TVI_FIRST) {
    at = 0;
  } else if (after == TVI_SORT) {
    at = sorted_position(parent, list, item->text);
  } else if (after != TVI_LAST) {
    auto it = std::find_if(list.begin(), list.end(), [&](const Item* s) { return s->handle == after; });
    if (it != list.end()) at = static_cast<std::size_t>(it - list.begin()) + 1;
  }
  Item* raw = item.get();
  note_order(parent, list, at, raw->text);
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), raw);
  m_items.emplace(raw->handle, std::move(item));
  return raw;
}

// Before the first sibling whose text compares greater.
std::size_t Model::sorted_position(const Item* parent, const std::vector<Item*>& list, const std::string& text) const {
  auto greater = [&](const Item* s) { return lstrcmpiA(s->text.c_str(), text.c_str()) > 0; };
  if (m_unsorted.count(parent))
    return static_cast<std::size_t>(std::find_if(list.begin(), list.end(), greater) - list.begin());
  // In an ascending list the first greater sibling is the upper bound.
  std::size_t lo = 0, hi = list.size();
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    if (greater(list[mid]))
      hi = mid;
    else
      lo = mid + 1;
  }
  return lo;
}

// Notes whether a new item's text at position at keeps its siblings in
// ascending order (checked before it goes in).
void Model::note_order(const Item* parent, const std::vector<Item*>& list, std::size_t at, const std::string& text) {
  if (m_unsorted.count(parent)) return;
  const bool after_previous = at == 0 || lstrcmpiA(list[at - 1]->text.c_str(), text.c_str()) <= 0;
  const bool before_next = at == list.size() || lstrcmpiA(text.c_str(), list[at]->text.c_str()) <= 0;
  if (!after_previous || !before_next) m_unsorted.insert(parent);
}

void Model::unlink(Item* item) {
  std::vector<Item*>& list = siblings_of(item);
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
  if (list.empty()) m_unsorted.erase(item->parent);  // an empty list is in order
}

namespace {

void add_rows(const std::vector<Item*>& items, std::vector<Item*>& out) {
  for (Item* i : items) {
    out.push_back(i);
    if (i->state & TVIS_EXPANDED) add_rows(i->children, out);
  }
}

}  // namespace

std::vector<Item*> Model::rows() const {
  std::vector<Item*> out;
  out.reserve(m_items.size());
  add_rows(m_roots, out);
  return out;
}

int Model::depth(const Item* item) {
  int d = 0;
  for (const Item* p = item->parent; p; p = p->parent) ++d;
  return d;
}

bool Model::within(const Item* item, const Item* ancestor) {
  for (const Item* p = item; p; p = p->parent)
    if (p == ancestor) return true;
  return false;
}

}  // namespace tw::user::tree
