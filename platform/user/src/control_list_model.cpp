/*
 * Keeps the rows of a list in order and shifts the current index as rows come and go, with
 * lstrcmpiA behind both sorting and searching so that the two agree on case.
 */
#include "user/src/control_list_model.h"

#include <winnls.h>

namespace tw::user {
namespace {

bool prefix_matches(const std::string& text, const std::string& prefix) {
  if (prefix.size() > text.size()) return false;
  return lstrcmpiA(text.substr(0, prefix.size()).c_str(), prefix.c_str()) == 0;
}

}  // namespace

int ListModel::sorted_place(const std::string& text) const {
  // Equal texts are passed over, so duplicates stay in the order they were added.
  int i = 0;
  while (i < count() && lstrcmpiA(at(i).text.c_str(), text.c_str()) <= 0) ++i;
  return i;
}

int ListModel::insert(int index, Item item) {
  if (index < 0 || index > count()) index = count();
  m_items.insert(m_items.begin() + index, std::move(item));
  // With no current row the index is -1, below any insert position, and stays so.
  if (current >= index) ++current;
  return index;
}

bool ListModel::erase(int index) {
  if (!valid(index)) return false;
  m_items.erase(m_items.begin() + index);
  if (current == index)
    current = -1;
  else if (current > index)
    --current;
  if (caret >= count()) caret = count() > 0 ? count() - 1 : 0;
  if (top >= count()) top = 0;
  return true;
}

void ListModel::clear() {
  m_items.clear();
  current = -1;
  caret = 0;
  top = 0;
}

int ListModel::find(int start, const std::string& text, bool exact) const {
  const int n = count();
  if (n == 0) return -1;
  if (start < -1 || start >= n) start = -1;
  for (int step = 1; step <= n; ++step) {
    // With 3 rows and start 1 the order is 2, 0, 1: the start row is tried last. Start -1 begins
    // at row 0.
    int i = (start + step) % n;
    const std::string& t = at(i).text;
    if (exact ? lstrcmpiA(t.c_str(), text.c_str()) == 0 : prefix_matches(t, text)) return i;
  }
  return -1;
}

}  // namespace tw::user
