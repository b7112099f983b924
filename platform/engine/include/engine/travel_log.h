#pragma once
// The travel log of one browser: the pages of the top frame in the order
// visited, with the current one among them. Back entries are those before
// the current, forward entries those after it; both are listed nearest
// first. Frame navigations are never recorded; travelling through the log
// moves the current entry without adding one.
#include <cstddef>
#include <string>
#include <vector>

namespace tw::engine {

struct TravelEntry {
  std::string url;
  std::string title;
};

class TravelLog {
 public:
  // The oldest entries fall off past `capacity` (at least 1).
  explicit TravelLog(std::size_t capacity = 50);

  // A new page after the current one: forward entries are dropped.
  void Add(TravelEntry entry);
  // The current page replaced (a navigation that keeps no history); adds
  // when the log is empty.
  void ReplaceCurrent(TravelEntry entry);
  void SetCurrentTitle(const std::string& title);
  // Makes the entry `offset` steps away current (negative: back); false,
  // nothing moved, when there is none.
  bool Travel(int offset);
  // The entry `offset` steps away, or nullptr.
  const TravelEntry* Peek(int offset) const;

  std::vector<TravelEntry> BackEntries() const;
  std::vector<TravelEntry> ForwardEntries() const;
  const TravelEntry* Current() const;
  bool CanGoBack() const { return m_current > 0; }
  bool CanGoForward() const { return m_current + 1 < static_cast<long>(m_entries.size()); }
  void Clear();

 private:
  std::size_t m_capacity;
  std::vector<TravelEntry> m_entries;
  long m_current = -1;
};

}  // namespace tw::engine
