// What the tabs tell the window-list panel, in order, through the frame's
// panel pointer: a tab joins with its initial update, takes its title and
// load states, is selected when it becomes the active tab and leaves when
// it is destroyed.
#include "tabs_fixture.h"

#include "browser/WindowListSink.h"

namespace tw::testing {
namespace {

class RecordingWindowList : public CWindowListSink {
 public:
  std::string Take() {
    std::string out;
    out.swap(m_log);
    return out;
  }
  void Name(CQuillmarView* pView, std::string name) { m_names[pView] = std::move(name); }

  void AddView(CQuillmarView* pView) override { Add("add", pView); }
  void RemoveView(CQuillmarView* pView) override { Add("remove", pView); }
  void SetViewTitle(CQuillmarView* pView, LPCTSTR lpszTitle) override {
    Add(std::string("title ") + lpszTitle, pView);
  }
  void SetViewImage(CQuillmarView* pView, int nImage) override { Add("image " + std::to_string(nImage), pView); }
  void SelectView(CQuillmarView* pView) override { Add("select", pView); }

 private:
  void Add(const std::string& what, CQuillmarView* pView) {
    auto it = m_names.find(pView);
    const std::string name = it == m_names.end() ? "?" : it->second;
    // Repeats of one state say nothing new.
    const std::string line = name + " " + what;
    if (m_last == line) return;
    m_last = line;
    m_log += (m_log.empty() ? "" : ", ") + line;
  }
  std::map<CQuillmarView*, std::string> m_names;
  std::string m_log, m_last;
};

class WindowListTest : public TabsTest {
 protected:
  WindowListTest() {
    ServePage("a");
    ServePage("b");
  }
  RecordingWindowList list;
};

TEST_F(WindowListTest, ATabsLifeReachesThePanelInOrder) {
  ASSERT_TRUE(Start("NewTabPosition=0\r\n"));
  Frame()->SetWindowListSink(&list);
  CQuillmarView* pA = Frame()->OpenNewWindow(PageURL("a").c_str(), TRUE);
  ASSERT_NE(nullptr, pA);
  list.Name(pA, "a");
  // The view joined, and was selected, before the test could name it.
  EXPECT_EQ("? add, ? image 1, ? select", list.Take());
  LoadAll();
  clock.advance(600);
  runner->Pump();
  EXPECT_EQ("a image 1, a title a, a image 3", list.Take()) << "loaded in the active tab: seen";

  CQuillmarView* pB = Frame()->OpenNewWindow(PageURL("b").c_str(), FALSE);
  list.Name(pB, "b");
  list.Take();
  LoadAll();
  clock.advance(600);
  runner->Pump();
  EXPECT_EQ("b image 1, b title b, b image 2", list.Take()) << "loaded in the background: not yet seen";

  Frame()->GetTabbedClient().ActivateNextTab();
  runner->Pump();
  EXPECT_EQ("b select, b image 3", list.Take());

  pB->GetParentFrame()->SendMessage(WM_CLOSE);
  runner->Pump();
  // The neighbour takes over before the closed tab's view goes.
  EXPECT_EQ("a select, a image 3, b remove", list.Take());
  Frame()->SetWindowListSink(nullptr);
}

}  // namespace
}  // namespace tw::testing
