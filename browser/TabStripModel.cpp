// TabStripModel: the tabs' order, the active tab and the records, changed
// through one funnel.
#include "browser/TabStripModel.h"

#include <algorithm>
#include <utility>

// Values other than 1 to 4, a damaged setting included, fall back to the z-order choice.
CloseNeighbour CloseNeighbourFromSetting(int nActiveTabClosed) {
  switch (nActiveTabClosed) {
    case 1: return CloseNeighbour::first;
    case 2: return CloseNeighbour::last;
    case 3: return CloseNeighbour::left;
    case 4: return CloseNeighbour::right;
    default: return CloseNeighbour::zOrderNext;
  }
}

// The pointer goes into the vector, so it must not be kept across a request that adds, removes or
// moves tabs.
const TabStripTab* TabStripModel::Tab(int nIndex) const {
  return nIndex >= 0 && nIndex < Count() ? &m_tabs[static_cast<size_t>(nIndex)] : nullptr;
}

int TabStripModel::Find(TabHandle handle) const {
  // Without this test a null handle would match a tab stored without one.
  if (!handle) return -1;
  for (int i = 0; i < Count(); ++i)
    if (m_tabs[static_cast<size_t>(i)].handle == handle) return i;
  return -1;
}

// Null and repeated observers are ignored, so each is told once per change. Only the pointer is
// kept: the observer must stay alive until it is removed.
void TabStripModel::AddObserver(TabStripObserver* pObserver) {
  if (pObserver && std::find(m_observers.begin(), m_observers.end(), pObserver) == m_observers.end())
    m_observers.push_back(pObserver);
}

void TabStripModel::RemoveObserver(TabStripObserver* pObserver) {
  std::erase(m_observers, pObserver);
}

// --- the requests ------------------------------------------------------------------

int TabStripModel::Insert(int nIndex, TabStripTab tab) {
  Edit edit{TabStripChange::Kind::inserted};
  edit.index = nIndex;
  edit.tab = std::move(tab);
  const Result result = Apply(edit);
  // The index returned is where the tab really went, which differs from nIndex when that was out
  // of range.
  return result.accepted ? result.index : -1;
}

bool TabStripModel::Remove(int nIndex, CloseNeighbour policy, TabHandle hZOrderNext) {
  // The policy and the z-order handle matter only if the removed tab is the active one.
  Edit edit{TabStripChange::Kind::removed};
  edit.index = nIndex;
  edit.policy = policy;
  edit.hZOrderNext = hZOrderNext;
  return Apply(edit).accepted;
}

bool TabStripModel::Clear() { return Apply(Edit{TabStripChange::Kind::cleared}).accepted; }

bool TabStripModel::Move(int nFrom, int nTo) {
  Edit edit{TabStripChange::Kind::moved};
  edit.index = nFrom;
  edit.to = nTo;
  return Apply(edit).accepted;
}

bool TabStripModel::Activate(int nIndex) {
  Edit edit{TabStripChange::Kind::activated};
  edit.index = nIndex;
  return Apply(edit).accepted;
}

bool TabStripModel::SetLabel(int nIndex, std::string label) {
  Edit edit{TabStripChange::Kind::label};
  edit.index = nIndex;
  edit.tab.label = std::move(label);
  return Apply(edit).accepted;
}

bool TabStripModel::SetImage(int nIndex, int nImage) {
  Edit edit{TabStripChange::Kind::image};
  edit.index = nIndex;
  edit.tab.image = nImage;
  return Apply(edit).accepted;
}

bool TabStripModel::SetSavedState(int nIndex, int nState) {
  Edit edit{TabStripChange::Kind::savedState};
  edit.index = nIndex;
  edit.tab.savedState = nState;
  return Apply(edit).accepted;
}

bool TabStripModel::SetColours(int nIndex, std::uint32_t textColour, std::uint32_t backColour) {
  Edit edit{TabStripChange::Kind::colours};
  edit.index = nIndex;
  edit.tab.textColour = textColour;
  edit.tab.backColour = backColour;
  return Apply(edit).accepted;
}

bool TabStripModel::SetLocked(int nIndex, bool bLocked) {
  Edit edit{TabStripChange::Kind::locked};
  edit.index = nIndex;
  edit.tab.locked = bLocked;
  return Apply(edit).accepted;
}

// --- the funnel ----------------------------------------------------------------------

TabStripModel::Result TabStripModel::Apply(const Edit& edit) {
  // A request made by an observer while it is being told is refused: Insert gives -1, the others
  // false. So every observer in a round sees the same state of the tabs.
  if (m_bNotifying) return {};
  TabStripChange change;
  change.kind = edit.kind;
  change.activeBefore = m_nActive;
  const Outcome outcome = Make(edit, change);
  if (outcome == Outcome::refused) return {};
  // Setting what is already there succeeds, but no observer hears of it.
  if (outcome == Outcome::unchanged) return {true, change.index};
  change.activeAfter = m_nActive;
  m_bNotifying = true;
  // An observer may remove itself (or another) while being told: walk a copy.
  const std::vector<TabStripObserver*> observers = m_observers;
  // The search in the live list skips an observer that an earlier one has just removed. One added
  // during the round is first told at the next change.
  for (TabStripObserver* observer : observers)
    if (std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end())
      observer->OnTabStripChanged(*this, change);
  m_bNotifying = false;
  return {true, change.index};
}

// Carries out the edit on the tabs, the active index and the id counter. Refused and unchanged are
// returned before any of these is touched, so an edit happens wholly or not at all.
TabStripModel::Outcome TabStripModel::Make(const Edit& edit, TabStripChange& change) {
  using Kind = TabStripChange::Kind;
  const int n = Count();
  const int i = edit.index;
  change.index = i;
  change.from = i;
  if (edit.kind == Kind::cleared) {
    change.index = change.from = -1;
    if (n == 0 && m_nNextId == 1) return Outcome::unchanged;
    m_tabs.clear();
    m_nActive = -1;
    m_nNextId = 1;
    return Outcome::changed;
  }
  if (edit.kind == Kind::inserted) {
    // With three tabs, -1 and 7 both append at 3.
    const int at = i < 0 || i > n ? n : i;
    change.index = change.from = at;
    TabStripTab tab = edit.tab;
    // An id the caller put in the record is overwritten. Ids keep rising and start again at 1 only
    // once the strip is empty.
    tab.id = m_nNextId++;
    m_tabs.insert(m_tabs.begin() + at, std::move(tab));
    // Keeps the same tab active: with tab 2 active, an insert at 1 makes it 3. The new tab becomes
    // active only when it is the sole one.
    if (m_nActive >= at) ++m_nActive;
    if (Count() == 1) m_nActive = 0;
    return Outcome::changed;
  }
  // The edits below need an existing tab; clearing and inserting have been dealt with above.
  if (i < 0 || i >= n) return Outcome::refused;
  TabStripTab& tab = m_tabs[static_cast<size_t>(i)];
  switch (edit.kind) {
    case Kind::removed: {
      // Copied before the erase, which ends the life of what tab refers to; observers can no
      // longer find the record in the model.
      change.removed = tab;
      m_tabs.erase(m_tabs.begin() + i);
      if (m_tabs.empty()) m_nNextId = 1;
      // Has to follow the erase, because the policy counts and searches the tabs that are left.
      m_nActive = ActiveAfterRemoving(i, m_nActive, edit.policy, edit.hZOrderNext);
      return Outcome::changed;
    }
    case Kind::moved: {
      if (edit.to < 0 || edit.to >= n) return Outcome::refused;
      // For observers index is the new position and from the old one.
      change.index = edit.to;
      if (edit.to == i) return Outcome::unchanged;
      const int active = m_nActive;
      TabStripTab moving = std::move(tab);
      m_tabs.erase(m_tabs.begin() + i);
      // The target is the position after the erase: moving 0 to 2 in A B C D gives B C A D.
      m_tabs.insert(m_tabs.begin() + edit.to, std::move(moving));
      // The active index follows its tab. Moving 0 to 2 turns active 1 into 0; moving 3 to 1 turns
      // active 1 into 2.
      if (active == i)
        m_nActive = edit.to;
      else if (i < active && active <= edit.to)
        --m_nActive;
      else if (edit.to <= active && active < i)
        ++m_nActive;
      return Outcome::changed;
    }
    case Kind::activated:
      if (m_nActive == i) return Outcome::unchanged;
      m_nActive = i;
      return Outcome::changed;
    case Kind::label:
      // A tab keeps its old label rather than going blank.
      if (edit.tab.label.empty()) return Outcome::refused;
      if (tab.label == edit.tab.label) return Outcome::unchanged;
      tab.label = edit.tab.label;
      return Outcome::changed;
    case Kind::image:
      if (tab.image == edit.tab.image) return Outcome::unchanged;
      tab.image = edit.tab.image;
      return Outcome::changed;
    case Kind::savedState:
      if (tab.savedState == edit.tab.savedState) return Outcome::unchanged;
      tab.savedState = edit.tab.savedState;
      return Outcome::changed;
    case Kind::colours:
      // Both colours form one edit, so changing the two notifies once.
      if (tab.textColour == edit.tab.textColour && tab.backColour == edit.tab.backColour) return Outcome::unchanged;
      tab.textColour = edit.tab.textColour;
      tab.backColour = edit.tab.backColour;
      return Outcome::changed;
    case Kind::locked:
      if (tab.locked == edit.tab.locked) return Outcome::unchanged;
      tab.locked = edit.tab.locked;
      return Outcome::changed;
    case Kind::inserted:
    case Kind::cleared: break;
  }
  return Outcome::refused;
}

// The active index once nRemoved is gone from the tabs (already erased).
int TabStripModel::ActiveAfterRemoving(int nRemoved, int nActive, CloseNeighbour policy,
                                       TabHandle hZOrderNext) const {
  const int n = Count();
  if (n == 0) return -1;
  // Removing tab 1 while 3 is active gives 2, which is still the same tab.
  if (nRemoved < nActive) return nActive - 1;
  if (nRemoved > nActive) return nActive;
  switch (policy) {
    case CloseNeighbour::first: return 0;
    case CloseNeighbour::last: return n - 1;
    // With no tab to the left, the one that followed the removed tab takes over at 0.
    case CloseNeighbour::left: return nRemoved > 0 ? nRemoved - 1 : 0;
    // After the erase the right neighbour sits at nRemoved itself. Closing the last of four tabs
    // leaves n = 3 and gives 2.
    case CloseNeighbour::right: return nRemoved < n ? nRemoved : n - 1;
    case CloseNeighbour::zOrderNext: break;
  }
  // A null handle, or one no longer in the strip, gives -1: no tab is active then.
  return Find(hZOrderNext);
}
