// The tab model on its own, with no window: inserts, removals under each
// close-neighbour policy, moves, the one notification per change and the
// refusal of changes made while observers are being told.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "browser/TabStripModel.h"

namespace tw::testing {
namespace {

// The model as "a b* c": labels in order, the active tab marked with *, a
// state image as :n, a locked tab with !.
std::string State(const TabStripModel& model) {
  // Marks follow the label in the order *, :n, !, so an active locked tab with image 1 reads
  // a*:1!. An empty model gives an empty string.
  std::string out;
  for (int i = 0; i < model.Count(); ++i) {
    const TabStripTab* tab = model.Tab(i);
    if (!out.empty()) out += " ";
    out += tab->label;
    if (i == model.Active()) out += "*";
    if (tab->image != -1) out += ":" + std::to_string(tab->image);
    if (tab->locked) out += "!";
  }
  return out;
}

// Fills a model from the same notation (images left out); each tab's handle
// is its position + 1 at the start.
void Build(TabStripModel& model, std::string_view state) {
  // Splits at white space, so labels are single words. The star is the one mark read back: a ! or
  // :n would stay in the label.
  std::istringstream words{std::string(state)};
  int active = -1;
  for (std::string word; words >> word;) {
    if (word.back() == '*') {
      word.pop_back();
      // The count before the insert is the index this tab is about to get: in "a b* c", b is met
      // with one tab in the model, so active is 1.
      active = model.Count();
    }
    TabStripTab tab;
    tab.label = word;
    // Handles start at 1, which leaves 0 to mean no window.
    tab.handle = static_cast<TabHandle>(model.Count() + 1);
    model.Insert(-1, tab);
  }
  // Done last, since the first insert into an empty model activates its tab. A state without a
  // star therefore leaves the first tab active.
  if (active >= 0) model.Activate(active);
}

TabStripTab Named(const char* label) {
  TabStripTab tab;
  tab.label = label;
  return tab;
}

// Notes every change as "kind index active before->after".
class Recorder : public TabStripObserver {
 public:
  void OnTabStripChanged(const TabStripModel&, const TabStripChange& change) override {
    // Indexed by the value of the change's kind, so the names have to stay in the enumeration's
    // order.
    static constexpr const char* kKinds[] = {"inserted", "removed", "moved", "activated", "label",
                                             "image",    "savedState", "colours", "locked", "cleared"};
    std::string line = kKinds[static_cast<int>(change.kind)];
    if (change.kind == TabStripChange::Kind::moved) line += " " + std::to_string(change.from) + ">";
    else line += " ";
    line += std::to_string(change.index) + " active " + std::to_string(change.activeBefore) + "->" +
            std::to_string(change.activeAfter);
    if (change.kind == TabStripChange::Kind::removed) line += " was " + change.removed.label;
    seen.push_back(line);
  }
  // Joins the notes with " | " and forgets them. One notification thus gives text without a bar,
  // none gives an empty string, and a second one would show up in the comparison.
  std::string Take() {
    std::string out;
    for (const std::string& s : seen) out += (out.empty() ? "" : " | ") + s;
    seen.clear();
    return out;
  }
  std::vector<std::string> seen;
};

TEST(TabStripModel, InsertsGoWhereAskedAndTheActiveTabStays) {
  struct Case {
    std::string_view name;
    std::string_view start;
    int at;
    std::string_view expected;
    // The index Insert returns, which is where the tab ended up and not what was asked: 7 on two
    // tabs gives 2.
    int taken;
  };
  // An insert at or before the active tab raises its index: at 1 in "a b* c" the new tab takes 1
  // and b moves to 2, still active. An index out of range appends instead of being refused.
  static constexpr Case kCases[] = {
      {"the first tab becomes active", "", -1, "n*", 0},
      {"at the start, before the active tab", "a b* c", 0, "n a b* c", 0},
      {"at the active tab's place", "a b* c", 1, "a n b* c", 1},
      {"right of the active tab", "a b* c", 2, "a b* n c", 2},
      {"at the end by its index", "a b* c", 3, "a b* c n", 3},
      {"negative: appended", "a* b", -1, "a* b n", 2},
      {"past the end: appended", "a* b", 7, "a* b n", 2},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TabStripModel model;
    Build(model, c.start);
    EXPECT_EQ(c.taken, model.Insert(c.at, Named("n")));
    EXPECT_EQ(c.expected, State(model));
  }
}

TEST(TabStripModel, RemovingTheActiveTabPicksItsSuccessorByPolicy) {
  using P = CloseNeighbour;
  struct Case {
    std::string_view name;
    std::string_view start;
    int removed;
    P policy;
    TabHandle zOrderNext;  // a handle of the start: position + 1
    std::string_view expected;
  };
  // Under right, closing b in "a b* c d" lets c slide to index 1 and become active; under
  // zOrderNext, handle 4 is d, found at index 2 once b is gone. Handles 0 and 99 match no tab, and
  // the removal still succeeds with none active.
  static constexpr Case kCases[] = {
      // The active tab closed.
      {"first", "a b c* d", 2, P::first, 0, "a* b d"},
      {"last", "a b* c d", 1, P::last, 0, "a c d*"},
      {"left neighbour", "a b c* d", 2, P::left, 0, "a b* d"},
      {"left of the first: the new first", "a* b c", 0, P::left, 0, "b* c"},
      {"right neighbour", "a b* c d", 1, P::right, 0, "a c* d"},
      {"right of the last: the new last", "a b c*", 2, P::right, 0, "a b*"},
      {"the window after it in the Z order", "a b* c d", 1, P::zOrderNext, 4, "a c d*"},
      {"no window after it: none active", "a b* c", 1, P::zOrderNext, 0, "a c"},
      {"a window without a tab: none active", "a b* c", 1, P::zOrderNext, 99, "a c"},
      // Another tab closed: the same tab stays active whatever the policy.
      {"left of the active tab", "a b c* d", 0, P::first, 0, "b c* d"},
      {"right of the active tab", "a b* c d", 3, P::last, 0, "a b* c"},
      {"the only tab", "a*", 0, P::right, 0, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TabStripModel model;
    Build(model, c.start);
    EXPECT_TRUE(model.Remove(c.removed, c.policy, c.zOrderNext));
    EXPECT_EQ(c.expected, State(model));
  }
}

// Values outside 0 to 4 fall back to the Z order, so a number mistyped in the settings still gives
// a policy.
TEST(TabStripModel, TheSettingNamesThePolicy) {
  struct Case {
    int setting;
    CloseNeighbour policy;
  };
  static constexpr Case kCases[] = {
      {0, CloseNeighbour::zOrderNext}, {1, CloseNeighbour::first}, {2, CloseNeighbour::last},
      {3, CloseNeighbour::left},       {4, CloseNeighbour::right}, {5, CloseNeighbour::zOrderNext},
      {-1, CloseNeighbour::zOrderNext},
  };
  for (const Case& c : kCases) EXPECT_EQ(c.policy, CloseNeighbourFromSetting(c.setting)) << c.setting;
}

TEST(TabStripModel, MovesShiftTheTabsBetweenAndKeepTheActiveTab) {
  struct Case {
    std::string_view name;
    std::string_view start;
    int from;
    int to;
    bool accepted;
    std::string_view expected;
  };
  // The target is the tab's index after the move. From 0 to 2 in "a b* c d", b and c shift down by
  // one and a lands at 2, so the active index goes from 1 to 0 for the same tab. A move onto
  // itself is accepted, a bad index at either end refused.
  static constexpr Case kCases[] = {
      {"the active tab to the front", "a b c*", 2, 0, true, "c* a b"},
      {"the active tab to the end", "a* b c", 0, 2, true, "b c a*"},
      {"a tab from before the active one past it", "a b* c d", 0, 2, true, "b* c a d"},
      {"a tab from after the active one before it", "a b* c d", 3, 0, true, "d a b* c"},
      {"a tab moving on one side of the active one", "a* b c d", 3, 1, true, "a* d b c"},
      {"onto itself: nothing", "a b* c", 1, 1, true, "a b* c"},
      {"past the end: refused", "a b* c", 1, 3, false, "a b* c"},
      {"from a bad index: refused", "a b* c", -1, 0, false, "a b* c"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TabStripModel model;
    Build(model, c.start);
    EXPECT_EQ(c.accepted, model.Move(c.from, c.to));
    EXPECT_EQ(c.expected, State(model));
  }
}

// The steps share one model and run in order, so a step starts from the state the one before it
// left; a step added in the middle changes what the later ones expect.
TEST(TabStripModel, EachChangeTellsOnceWithTheActiveTabBeforeAndAfter) {
  TabStripModel model;
  Build(model, "a b* c");
  Recorder recorder;
  // Added after Build, so the inserts that fill the model are not recorded.
  model.AddObserver(&recorder);
  struct Step {
    std::string_view name;
    // A plain function pointer, which a lambda without captures converts to, lets the table be
    // constexpr. The result is true also for a request that changes nothing, such as activating
    // the active tab.
    bool (*run)(TabStripModel&);
    std::string_view told;
    std::string_view state;
  };
  // The numbers are positions, not identities. Removing c from "m c*! a:1 b" reads 1->1 although
  // the active tab is now a, which slid into c's place.
  static constexpr Step kSteps[] = {
      {"insert before the active tab", [](TabStripModel& m) { return m.Insert(0, Named("n")) == 0; },
       "inserted 0 active 1->2", "n a b* c"},
      {"activate", [](TabStripModel& m) { return m.Activate(3); }, "activated 3 active 2->3", "n a b c*"},
      {"activate the active tab: no one told", [](TabStripModel& m) { return m.Activate(3); }, "", "n a b c*"},
      {"move the active tab", [](TabStripModel& m) { return m.Move(3, 1); }, "moved 3>1 active 3->1", "n c* a b"},
      {"image", [](TabStripModel& m) { return m.SetImage(2, 1); }, "image 2 active 1->1", "n c* a:1 b"},
      {"the same image: no one told", [](TabStripModel& m) { return m.SetImage(2, 1); }, "", "n c* a:1 b"},
      {"label", [](TabStripModel& m) { return m.SetLabel(0, "m"); }, "label 0 active 1->1", "m c* a:1 b"},
      {"colours", [](TabStripModel& m) { return m.SetColours(0, 1, 2); }, "colours 0 active 1->1", "m c* a:1 b"},
      {"remembered state", [](TabStripModel& m) { return m.SetSavedState(3, 2); }, "savedState 3 active 1->1",
       "m c* a:1 b"},
      {"lock", [](TabStripModel& m) { return m.SetLocked(2, true); }, "locked 2 active 1->1", "m c* a:1! b"},
      {"lock the locked tab: no one told", [](TabStripModel& m) { return m.SetLocked(2, true); }, "",
       "m c* a:1! b"},
      {"lock another", [](TabStripModel& m) { return m.SetLocked(1, true); }, "locked 1 active 1->1",
       "m c*! a:1! b"},
      {"unlock", [](TabStripModel& m) { return m.SetLocked(2, false); }, "locked 2 active 1->1", "m c*! a:1 b"},
      {"unlock the unlocked tab: no one told", [](TabStripModel& m) { return m.SetLocked(3, false); }, "",
       "m c*! a:1 b"},
      {"remove the active tab", [](TabStripModel& m) { return m.Remove(1, CloseNeighbour::right); },
       "removed 1 active 1->1 was c", "m a*:1 b"},
      {"a tab inserted locked", [](TabStripModel& m) {
         TabStripTab tab = Named("l");
         // The lock comes with the insert, so observers hear of one change and not of a separate
         // locked.
         tab.locked = true;
         return m.Insert(-1, tab) == 3;
       },
       "inserted 3 active 1->1", "m a*:1 b l!"},
      {"remove it", [](TabStripModel& m) { return m.Remove(3, CloseNeighbour::right); },
       "removed 3 active 1->1 was l", "m a*:1 b"},
      {"remove a tab before the active one", [](TabStripModel& m) { return m.Remove(0, CloseNeighbour::right); },
       "removed 0 active 1->0 was m", "a*:1 b"},
      {"clear", [](TabStripModel& m) { return m.Clear(); }, "cleared -1 active 0->-1", ""},
  };
  for (const Step& s : kSteps) {
    SCOPED_TRACE(s.name);
    EXPECT_TRUE(s.run(model));
    EXPECT_EQ(s.told, recorder.Take());
    EXPECT_EQ(s.state, State(model));
  }
}

TEST(TabStripModel, BadRequestsAreRefusedAndTellNoOne) {
  TabStripModel model;
  Build(model, "a b* c");
  Recorder recorder;
  model.AddObserver(&recorder);
  EXPECT_FALSE(model.Activate(3));
  EXPECT_FALSE(model.Activate(-1));
  EXPECT_FALSE(model.Remove(3, CloseNeighbour::first));
  // The index is good here; the empty label is what gets refused.
  EXPECT_FALSE(model.SetLabel(0, ""));
  EXPECT_FALSE(model.SetLabel(5, "x"));
  EXPECT_FALSE(model.SetImage(-1, 2));
  EXPECT_FALSE(model.SetColours(3, 0, 0));
  EXPECT_FALSE(model.SetLocked(3, true));
  EXPECT_FALSE(model.SetLocked(-1, false));
  EXPECT_EQ(nullptr, model.Tab(3));
  // Build gives handles from 1, so 0 finds nothing.
  EXPECT_EQ(-1, model.Find(0));
  EXPECT_EQ("", recorder.Take());
  EXPECT_EQ("a b* c", State(model));
}

TEST(TabStripModel, IdsRunFromOneAndStartAgainWhenTheModelEmpties) {
  TabStripModel model;
  Build(model, "a b c");
  EXPECT_EQ(3u, model.Tab(2)->id);
  model.Remove(0, CloseNeighbour::first);
  model.Insert(-1, Named("d"));
  // a, b and c took 1 to 3. Removing a does not give its number back, so d, now at index 2, gets
  // 4.
  EXPECT_EQ(4u, model.Tab(2)->id) << "ids are not reused while tabs remain";
  model.Clear();
  EXPECT_EQ(1u, model.NextId());
  model.Insert(-1, Named("e"));
  model.Remove(0, CloseNeighbour::first);
  EXPECT_EQ(1u, model.NextId()) << "removing the only tab";
}

// An observer that answers a change with more changes of its own, the way
// a close handler might close another tab while it is told of the first.
class Meddler : public TabStripObserver {
 public:
  // Acts on a removal alone and asks for seven further changes from inside the notification. It
  // reads the state before and after them through the const model it was handed.
  void OnTabStripChanged(const TabStripModel& seen, const TabStripChange& change) override {
    EXPECT_TRUE(seen.Notifying());
    if (change.kind != TabStripChange::Kind::removed) return;
    during = State(seen);
    // A refusal is false, or -1 from Insert. The chain stops at the first request that is
    // accepted, and refused is then false.
    refused = model->Remove(0, CloseNeighbour::first) == false && model->Insert(0, Named("x")) == -1 &&
              model->Activate(0) == false && model->Move(0, 1) == false && model->SetLabel(0, "y") == false &&
              model->SetLocked(0, true) == false && model->Clear() == false;
    after = State(seen);
  }
  TabStripModel* model = nullptr;
  std::string during;
  std::string after;
  bool refused = false;
};

TEST(TabStripModel, AChangeAskedForWhileObserversAreToldIsRefused) {
  TabStripModel model;
  Build(model, "a b* c d");
  Meddler meddler;
  meddler.model = &model;
  Recorder recorder;
  // The meddler is told first, so a change it got through would reach the recorder as an extra or
  // altered note.
  model.AddObserver(&meddler);
  model.AddObserver(&recorder);
  ASSERT_TRUE(model.Remove(1, CloseNeighbour::right));
  EXPECT_TRUE(meddler.refused);
  // The removal is complete when observers are told: b is gone and c has already become active.
  EXPECT_EQ("a c* d", meddler.during);
  EXPECT_EQ(meddler.during, meddler.after) << "nothing changed under the observer";
  EXPECT_EQ("removed 1 active 1->1 was b", recorder.Take()) << "the others are told of the change once";
  EXPECT_FALSE(model.Notifying());
  // Once the notification is over the same request goes through.
  model.RemoveObserver(&meddler);
  EXPECT_TRUE(model.Remove(0, CloseNeighbour::first));
  EXPECT_EQ("c* d", State(model));
}

}  // namespace
}  // namespace tw::testing
