#pragma once
// The item list behind "ListBox" and "ComboBox": texts, item values,
// selection, and the searches both controls answer.
#include <string>
#include <vector>

#include <wintypes.h>

namespace tw::user {

class ListModel {
 public:
  struct Item {
    std::string text;
    ULONG_PTR data = 0;
    bool selected = false;
  };

  int count() const { return static_cast<int>(m_items.size()); }
  bool valid(int i) const { return i >= 0 && i < count(); }
  const Item& at(int i) const { return m_items[static_cast<std::size_t>(i)]; }
  Item& at(int i) { return m_items[static_cast<std::size_t>(i)]; }

  // Where a sorted add goes: after every item that is not greater,
  // case-blind.
  int sorted_place(const std::string& text) const;
  // index -1 (or past the end): at the end. Returns the index.
  int insert(int index, Item item);
  bool erase(int index);  // the current item moves with the others
  void clear();

  // Case-blind prefix (exact: whole text) search after start, wrapping;
  // start -1 searches from the top. -1 when none matches.
  int find(int start, const std::string& text, bool exact) const;

  int current = -1;
  int caret = 0;
  int top = 0;

 private:
  std::vector<Item> m_items;
};

}  // namespace tw::user
