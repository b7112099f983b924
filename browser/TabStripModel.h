#pragma once
// TabStripModel: the browser tabs as data, with no window in it. It holds
// the tabs in display order, the active index and each tab's record (label,
// the tab's opaque handle, state image, remembered state, colours, flags,
// navigation lock).
// The tab strip window draws it and turns input into calls on it; the MDI
// client adapts the MDI children to it.
//
// Every change goes through one funnel and raises exactly one notification
// to the observers, in the order they were added, after the change is made.
// The notification says what changed and which tab was active before and
// after. A change asked for while observers are being told of another is
// refused (false, or -1 from Insert) and leaves the model as it is: an
// observer that wants a further change makes it after the notification
// returns. A request that would change nothing (the same label, the tab
// already active) succeeds and tells no one.
//
// Indexes are display positions 0..Count()-1; anything else is refused.
// UI thread only.
#include <cstdint>
#include <string>
#include <vector>

// Which tab becomes active when the active one is removed. The values are
// those of the ActiveTabClosed setting.
enum class CloseNeighbour : int {
  zOrderNext = 0,  // the tab of the window that followed the removed one
  first = 1,
  last = 2,
  left = 3,   // the left neighbour; the new first when the first was removed
  right = 4,  // the right neighbour; the new last when the last was removed
};

// The ActiveTabClosed setting as a policy; values it does not know are
// zOrderNext.
CloseNeighbour CloseNeighbourFromSetting(int nActiveTabClosed);

// A tab's owner-given handle (the strip stores its window there); the model
// only compares it. 0 is no handle.
using TabHandle = std::uintptr_t;

struct TabStripTab {
  static constexpr std::uint32_t kAutoColour = 0xFFFFFFFFu;  // leave the colour / no fill

  std::string label;
  TabHandle handle = 0;
  int image = -1;       // state image; -1 none
  int savedState = -1;  // the state remembered while icons are off
  std::uint32_t textColour = kAutoColour;
  std::uint32_t backColour = kAutoColour;
  bool visible = true;
  bool isListView = false;
  // The tab's page holds its navigation lock: the strip draws the lock image
  // and an engraved label.
  bool locked = false;
  unsigned id = 0;  // given by the model from its running counter
};

struct TabStripChange {
  enum class Kind { inserted, removed, moved, activated, label, image, savedState, colours, locked, cleared };
  Kind kind = Kind::cleared;
  // inserted: the index the tab took; removed: the index it had; moved: its
  // new index; cleared: -1; otherwise the tab changed.
  int index = -1;
  int from = -1;  // moved: the old index; otherwise the same as index
  TabStripTab removed;  // removed: the record as it was
  int activeBefore = -1;
  int activeAfter = -1;
};

class TabStripModel;

class TabStripObserver {
 public:
  virtual void OnTabStripChanged(const TabStripModel& model, const TabStripChange& change) = 0;

 protected:
  ~TabStripObserver() = default;
};

class TabStripModel {
 public:
  int Count() const { return static_cast<int>(m_tabs.size()); }
  int Active() const { return m_nActive; }
  // NULL for a bad index.
  const TabStripTab* Tab(int nIndex) const;
  // The first tab with that handle; -1 for none or handle 0.
  int Find(TabHandle handle) const;
  // The id the next inserted tab gets.
  unsigned NextId() const { return m_nNextId; }
  // True while observers are being told of a change.
  bool Notifying() const { return m_bNotifying; }

  // Not owned; told of every change until removed.
  void AddObserver(TabStripObserver* pObserver);
  void RemoveObserver(TabStripObserver* pObserver);

  // Inserts at nIndex, or appends when it is negative or past the end; the
  // tab gets the next id. The only tab becomes active; the active index
  // keeps naming the tab that was active. Returns the index taken.
  int Insert(int nIndex, TabStripTab tab);
  // Removes a tab. When it was the active one, the policy picks the next
  // active tab; zOrderNext takes the tab holding hZOrderNext (none: no tab
  // is active afterwards). Removing the only tab empties the model and
  // starts the ids at 1 again.
  bool Remove(int nIndex, CloseNeighbour policy, TabHandle hZOrderNext = 0);
  // Removes every tab; the ids start at 1 again.
  bool Clear();
  // Moves a tab to nTo; the tabs between shift by one toward its old place.
  // The active index follows the tab that was active.
  bool Move(int nFrom, int nTo);
  bool Activate(int nIndex);
  // An empty label is refused.
  bool SetLabel(int nIndex, std::string label);
  bool SetImage(int nIndex, int nImage);
  bool SetSavedState(int nIndex, int nState);
  bool SetColours(int nIndex, std::uint32_t textColour, std::uint32_t backColour);
  bool SetLocked(int nIndex, bool bLocked);

 private:
  // One requested change: what, where, and the values it brings.
  struct Edit {
    TabStripChange::Kind kind;
    int index = -1;
    int to = -1;
    TabStripTab tab;
    CloseNeighbour policy = CloseNeighbour::zOrderNext;
    TabHandle hZOrderNext = 0;
  };
  struct Result {
    bool accepted = false;
    int index = -1;  // the index the change names (Insert's answer)
  };
  enum class Outcome { refused, unchanged, changed };
  // The funnel: refuses re-entry and bad edits, makes the change, then tells
  // the observers once.
  Result Apply(const Edit& edit);
  // Makes the change and describes it in change.
  Outcome Make(const Edit& edit, TabStripChange& change);
  int ActiveAfterRemoving(int nRemoved, int nActive, CloseNeighbour policy, TabHandle hZOrderNext) const;

  std::vector<TabStripTab> m_tabs;
  int m_nActive = -1;
  unsigned m_nNextId = 1;
  bool m_bNotifying = false;
  std::vector<TabStripObserver*> m_observers;
};
