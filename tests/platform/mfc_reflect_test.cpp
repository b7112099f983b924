// A control's drawing messages reach its own object first: owner-drawn and
// coloured control classes draw themselves under any framework parent.
#include "mfc_fixture.h"

namespace tw::testing {
namespace {

// The parent receives these messages, and the framework offers them to this override first.
// Returning TRUE ends the routing with *pResult as the answer.
class CSelfDrawnList : public CListBox {
 public:
  CallLog log;
  // Lets the test switch the colour answer off, so that the same message goes on to the parent.
  BOOL takeColour = TRUE;

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    if (message == WM_MEASUREITEM) {
      // The answer to a measure request travels in the struct; the test reads the 21 back with
      // LB_GETITEMHEIGHT.
      reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 21;
      log.Add("measure");
      return TRUE;
    }
    if (message == WM_DRAWITEM) {
      log.Add(Fmt("draw %u", reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->itemID));
      *pResult = TRUE;
      return TRUE;
    }
    if (message == WM_CTLCOLORLISTBOX && takeColour) {
      log.Add("colour");
      *pResult = reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
      return TRUE;
    }
    return CListBox::OnChildNotify(message, wParam, lParam, pResult);
  }
};

class CParentWnd : public CWnd {
 public:
  CallLog log;

 protected:
  // Answers with a gray brush where the list answers with a white one, so the result shows who was
  // asked.
  afx_msg HBRUSH OnCtlColor(CDC*, CWnd*, UINT nCtlColor) {
    log.Add(Fmt("parent colour %u", nCtlColor));
    return static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CParentWnd, CWnd)
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

TEST_F(MfcTest, DrawingMessagesAreReflectedToTheControlsObject) {
  CParentWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr));
  CSelfDrawnList list;
  ASSERT_TRUE(list.Create("LISTBOX", "", WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                          CRect(0, 0, 100, 100), &parent, 7));
  // The request comes while Create is still running, so the object must be tied to its window
  // before the list box asks for its item height.
  EXPECT_EQ("measure", list.log.Take());
  EXPECT_EQ(21, static_cast<int>(list.SendMessage(LB_GETITEMHEIGHT)));
  list.AddString("a");
  list.UpdateWindow();
  // Searches for the line and doesn't compare the whole log, as the number of draws is not what is
  // tested.
  EXPECT_NE(std::string::npos, list.log.Take().find("draw 0"));

  HDC dc = ::GetDC(list.m_hWnd);
  // Stock objects have a fixed handle, so a second GetStockObject call gives a value that can be
  // compared.
  EXPECT_EQ(reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH)),
            parent.SendMessage(WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(list.m_hWnd)));
  EXPECT_EQ("colour", list.log.Take());
  EXPECT_EQ("", parent.log.Take());
  list.takeColour = FALSE;
  EXPECT_EQ(reinterpret_cast<LRESULT>(GetStockObject(GRAY_BRUSH)),
            parent.SendMessage(WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(list.m_hWnd)));
  // The handler gets the control type, not the message number: 2 is CTLCOLOR_LISTBOX.
  EXPECT_EQ("parent colour 2", parent.log.Take());
  ::ReleaseDC(list.m_hWnd, dc);
}

}  // namespace
}  // namespace tw::testing
