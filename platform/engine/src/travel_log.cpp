/*
 * Keeps a list of visited pages, bounded by the capacity, and an index of the current one; a
 * negative index means there is none. Adding drops whatever lies ahead of the current entry, while
 * travelling only moves the index, so the forward entries survive until the next Add or Clear.
 */
#include <engine/travel_log.h>

namespace tw::engine {

TravelLog::TravelLog(std::size_t capacity) : m_capacity(capacity ? capacity : 1) {}

void TravelLog::Add(TravelEntry entry) {
  // With five entries and the index at 2, three stay and the new one becomes index 3.
  m_entries.resize(static_cast<std::size_t>(m_current + 1));
  m_entries.push_back(std::move(entry));
  if (m_entries.size() > m_capacity) m_entries.erase(m_entries.begin(), m_entries.end() - m_capacity);
  m_current = static_cast<long>(m_entries.size()) - 1;
}

void TravelLog::ReplaceCurrent(TravelEntry entry) {
  if (m_current < 0) return Add(std::move(entry));
  m_entries[m_current] = std::move(entry);
}

void TravelLog::SetCurrentTitle(const std::string& title) {
  if (m_current >= 0) m_entries[m_current].title = title;
}

// The pointer leads into the vector, so it does not outlive the next Add or Clear.
const TravelEntry* TravelLog::Peek(int offset) const {
  const long at = m_current + offset;
  if (m_current < 0 || at < 0 || at >= static_cast<long>(m_entries.size())) return nullptr;
  return &m_entries[at];
}

bool TravelLog::Travel(int offset) {
  if (!Peek(offset)) return false;
  m_current += offset;
  return true;
}

std::vector<TravelEntry> TravelLog::BackEntries() const {
  std::vector<TravelEntry> out;
  for (long i = m_current - 1; i >= 0; --i) out.push_back(m_entries[i]);
  return out;
}

std::vector<TravelEntry> TravelLog::ForwardEntries() const {
  std::vector<TravelEntry> out;
  for (long i = m_current + 1; i < static_cast<long>(m_entries.size()); ++i) out.push_back(m_entries[i]);
  return out;
}

const TravelEntry* TravelLog::Current() const { return Peek(0); }

void TravelLog::Clear() {
  m_entries.clear();
  m_current = -1;
}

}  // namespace tw::engine
