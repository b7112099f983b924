// Tooltips: the tip shown after the initial delay and hidden on leave, texts
// asked of the owner, relayed mouse messages, and the tool messages.
#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "user_fixture.h"

namespace tw::testing {
namespace {

// The ways OwnerProc can answer TTN_GETDISPINFOA: text copied into the record, a pointer to text,
// no change at all, or text the tool is to keep.
enum class Reply { kBuffer, kPointer, kNothing, kKeep };

// The width of a line of a tip in its font (a context's own).
int TipTextWidth(const char* text) {
  HDC dc = CreateCompatibleDC(nullptr);
  SIZE size{0, 0};
  GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
  DeleteDC(dc);
  return size.cx;
}

class TooltipTest : public UserTest {
 public:
  // Public, because a test body belongs to a derived class and could not form
  // &TooltipTest::OverTool from a protected member.
  void OverTool();
  void Away();

 protected:
  // Static, since OwnerProc is a plain callback without a fixture object. The values outlive a
  // test, so SetUp resets them.
  static inline std::vector<UINT> notes;  // TTN_ codes the owner got
  static inline std::vector<NMTTDISPINFOA> asked;
  static inline Reply reply = Reply::kBuffer;

  static LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NOTIFY) {
      auto* hdr = reinterpret_cast<NMHDR*>(lp);
      notes.push_back(hdr->code);
      if (hdr->code == TTN_GETDISPINFOA) {
        auto* di = reinterpret_cast<NMTTDISPINFOA*>(lp);
        // Copied before the answer is filled in, so asked shows the record as the tip sent it.
        asked.push_back(*di);
        // Static storage, because the tip uses the pointer after this procedure has returned.
        static char text[] = "From a pointer";
        switch (reply) {
          case Reply::kBuffer: std::strcpy(di->szText, "From the buffer"); break;
          case Reply::kPointer: di->lpszText = text; break;
          case Reply::kNothing: break;
          case Reply::kKeep:
            std::strcpy(di->szText, "Kept");
            di->uFlags |= TTF_DI_SETITEM;
            break;
        }
      }
      return 0;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
  }

  void SetUp() override {
    UserTest::SetUp();
    ASSERT_NE(0, Register("TipOwner", OwnerProc));
    notes.clear();
    asked.clear();
    reply = Reply::kBuffer;
    owner = Top("Owner", RECT{100, 100, 400, 300}, WS_POPUP | WS_VISIBLE, "TipOwner");
    tool = Child(owner, 1, RECT{10, 10, 110, 40});
    tip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, owner,
                          nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, tip);
  }

  // Describes a tool by owner window and id, the pair by which later messages find it again. The
  // text is only pointed to, so it must live until the message is done. The cast fits the LPSTR
  // field; for TTM_GETTEXTA, which writes through the pointer, the caller passes a writable
  // buffer.
  TOOLINFOA Info(UINT flags, UINT_PTR id, const char* text, RECT rect = {}) const {
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = flags;
    ti.hwnd = owner;
    ti.uId = id;
    ti.rect = rect;
    ti.lpszText = const_cast<LPSTR>(text);
    return ti;
  }

  // The window tool as a tool of its own, watched by subclassing.
  BOOL AddWindowTool(const char* text) {
    // With TTF_IDISHWND the id is the window handle itself, so the same cast names this tool in
    // the messages that follow.
    TOOLINFOA ti = Info(TTF_IDISHWND | TTF_SUBCLASS, reinterpret_cast<UINT_PTR>(tool), text);
    return static_cast<BOOL>(SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti)));
  }

  // The marker for an invisible tip keeps it apart from a visible tip with empty text.
  std::string Shown() const {
    if (!IsWindowVisible(tip)) return "(hidden)";
    char buf[256] = {};
    GetWindowTextA(tip, buf, sizeof buf);
    return buf;
  }

  HWND owner = nullptr, tool = nullptr, tip = nullptr;
};

void TooltipTest::OverTool() { MoveMouse(ScreenPoint(tool, 20, 10)); }
// This point lies beyond the tool's rectangle, which ends at 110,40 in the owner.
void TooltipTest::Away() { MoveMouse(ScreenPoint(owner, 250, 150)); }

TEST_F(TooltipTest, ShowsAfterTheInitialDelayAndHidesOnLeave) {
  ASSERT_TRUE(AddWindowTool("Back"));
  struct Step {
    const char* name;
    void (TooltipTest::*move)();  // nullptr: the mouse stays
    std::uint32_t advance;
    const char* shown;
  };
  // The steps share one clock and build on each other, so their order matters. 499 and then 1 ms
  // reach the 500 ms delay exactly; 4000 ms of rest stays below the 5000 ms after which the last
  // step sees the tip go.
  static constexpr Step kSteps[] = {
      {"the mouse comes", &TooltipTest::OverTool, 0, "(hidden)"},
      {"before the initial delay", nullptr, 499, "(hidden)"},
      {"after it", nullptr, 1, "Back"},
      {"while resting", nullptr, 4000, "Back"},
      {"the mouse leaves", &TooltipTest::Away, 100, "(hidden)"},
      {"it comes back", &TooltipTest::OverTool, 500, "Back"},
      {"the tip times out", nullptr, 5000, "(hidden)"},
  };
  for (const Step& s : kSteps) {
    SCOPED_TRACE(s.name);
    if (s.move) (this->*s.move)();
    clock.advance(s.advance);
    EXPECT_EQ(s.shown, Shown());
  }
  // A tip that times out sends TTN_POP just as one that is left does, so shows and pops come in
  // pairs.
  EXPECT_EQ((std::vector<UINT>{TTN_SHOW, TTN_POP, TTN_SHOW, TTN_POP}), notes);
}

TEST_F(TooltipTest, TheTipIsATopLevelWindowBelowTheCursor) {
  ASSERT_TRUE(AddWindowTool("Back"));
  OverTool();
  clock.advance(500);
  ASSERT_EQ("Back", Shown());
  // Without WS_CHILD the tip is top-level, which FindWindowA needs, as it does not search child
  // windows.
  EXPECT_FALSE(GetWindowLongA(tip, GWL_STYLE) & WS_CHILD);
  EXPECT_EQ(tip, FindWindowA(TOOLTIPS_CLASSA, "Back"));
  RECT r{};
  GetWindowRect(tip, &r);
  const POINT cursor = ScreenPoint(tool, 20, 10);
  // The text's width, margins and border.
  const std::string width = std::to_string(TipTextWidth("Back") + 6);
  // Position and size are compared as one string, so a failure prints all four numbers. The tip
  // starts at the cursor's x, 20 pixels below its y.
  EXPECT_EQ("(" + std::to_string(cursor.x) + "," + std::to_string(cursor.y + 20) + "," + width + ",19)",
            "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right - r.left) +
                "," + std::to_string(r.bottom - r.top) + ")");
}

TEST_F(TooltipTest, CallbackToolsAskTheOwnerEachTime) {
  struct Case {
    const char* name;
    Reply reply;
    const char* shown;
    std::size_t asks;  // after showing twice
  };
  // The owner is asked at each showing, even when it gave no text before. With TTF_DI_SETITEM the
  // first answer becomes the tool's own text, so the second showing asks nothing.
  static constexpr Case kCases[] = {
      {"the answer in szText", Reply::kBuffer, "From the buffer", 2},
      {"the answer by pointer", Reply::kPointer, "From a pointer", 2},
      {"no answer shows nothing", Reply::kNothing, "(hidden)", 2},
      {"TTF_DI_SETITEM keeps the answer", Reply::kKeep, "Kept", 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    reply = c.reply;
    asked.clear();
    ASSERT_TRUE(AddWindowTool(LPSTR_TEXTCALLBACKA));
    for (int i = 0; i < 2; ++i) {
      OverTool();
      clock.advance(500);
      EXPECT_EQ(c.shown, Shown());
      Away();
      clock.advance(100);
    }
    ASSERT_EQ(c.asks, asked.size());
    EXPECT_EQ(tip, asked[0].hdr.hwndFrom);
    EXPECT_EQ(reinterpret_cast<UINT_PTR>(tool), asked[0].hdr.idFrom);
    EXPECT_TRUE(asked[0].uFlags & TTF_IDISHWND);
    // Owner and id are enough to find the tool. It has to go before the next case, because adding
    // the same tool twice is refused and a kept text would stay with it.
    TOOLINFOA ti = Info(0, reinterpret_cast<UINT_PTR>(tool), nullptr);
    SendMessageA(tip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
  }
}

TEST_F(TooltipTest, RelayedMessagesOfARectangleTool) {
  // Neither a window tool nor subclassed: id 7 names a rectangle in the owner's client area, and
  // the tip learns of the mouse from the relayed messages.
  TOOLINFOA ti = Info(0, 7, "Links", RECT{150, 50, 250, 150});
  ASSERT_TRUE(SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti)));
  auto relay = [&](UINT msg, int x, int y) {
    // The cursor is moved as well, so that its position and the coordinates in the message agree.
    MoveMouse(ScreenPoint(owner, x, y));
    MSG m{owner, msg, 0, MAKELPARAM(x, y), 0, {}};
    SendMessageA(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
  };
  relay(WM_MOUSEMOVE, 200, 100);
  clock.advance(500);
  EXPECT_EQ("Links", Shown());
  // A click takes the tip away; it does not come back on the same tool.
  relay(WM_LBUTTONDOWN, 200, 100);
  EXPECT_EQ("(hidden)", Shown());
  // x = 205 is still inside 150 to 250, so this counts as the same tool and the click keeps the
  // tip away.
  relay(WM_MOUSEMOVE, 205, 100);
  clock.advance(1000);
  EXPECT_EQ("(hidden)", Shown());
  // Outside the rectangle, then in again.
  relay(WM_MOUSEMOVE, 280, 100);
  relay(WM_MOUSEMOVE, 180, 80);
  // The move to x = 280 left the rectangle, so coming back in starts a new delay.
  clock.advance(500);
  EXPECT_EQ("Links", Shown());
}

TEST_F(TooltipTest, ToolMessages) {
  ASSERT_TRUE(AddWindowTool("Open in new tab"));
  // The same owner and id are already there, so the second add is refused and, as the text read
  // below shows, changes nothing.
  EXPECT_FALSE(AddWindowTool("again"));
  TOOLINFOA small = Info(0, 9, "x");
  small.cbSize = 8;
  EXPECT_FALSE(SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&small)));
  EXPECT_EQ(1, SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0));

  char buf[80] = "#";
  TOOLINFOA ti = Info(0, reinterpret_cast<UINT_PTR>(tool), buf);
  SendMessageA(tip, TTM_GETTEXTA, sizeof buf, reinterpret_cast<LPARAM>(&ti));
  EXPECT_STREQ("Open in new tab", buf);

  // Lines break between words within the maximum width.
  EXPECT_EQ(-1, SendMessageA(tip, TTM_SETMAXTIPWIDTH, 0, 60));
  OverTool();
  clock.advance(500);
  RECT r{};
  GetWindowRect(tip, &r);
  // The text wraps into "Open in" and "new tab"; the wider line sets the width, with the same 6
  // pixels added as for a single line.
  EXPECT_EQ(std::max(TipTextWidth("Open in"), TipTextWidth("new tab")) + 6, r.right - r.left);
  // One line gives a height of 19, so the second adds 13.
  EXPECT_EQ(32, r.bottom - r.top);

  ti.lpszText = const_cast<LPSTR>("Close");
  // The tip is on screen at this point, and its new text must show without another delay.
  SendMessageA(tip, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&ti));
  EXPECT_EQ("Close", Shown());
  EXPECT_TRUE(SendMessageA(tip, TTM_GETCURRENTTOOLA, 0, 0));
  SendMessageA(tip, TTM_POP, 0, 0);
  EXPECT_EQ("(hidden)", Shown());
  // Popping the tip also ends its tool's time as the current one.
  EXPECT_FALSE(SendMessageA(tip, TTM_GETCURRENTTOOLA, 0, 0));

  // Inactive: nothing shows.
  Away();
  SendMessageA(tip, TTM_ACTIVATE, FALSE, 0);
  OverTool();
  clock.advance(1000);
  EXPECT_EQ("(hidden)", Shown());
  SendMessageA(tip, TTM_ACTIVATE, TRUE, 0);
  // Leaving and entering again gives the reactivated tip a fresh start for its delay.
  Away();
  OverTool();
  clock.advance(500);
  EXPECT_EQ("Close", Shown());

  // Deleting the tool takes its tip away.
  SendMessageA(tip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
  EXPECT_EQ("(hidden)", Shown());
  EXPECT_EQ(0, SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0));
}

TEST_F(TooltipTest, DelayTimes) {
  EXPECT_EQ(500, SendMessageA(tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0));
  EXPECT_EQ(5000, SendMessageA(tip, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0));
  SendMessageA(tip, TTM_SETDELAYTIME, TTDT_AUTOMATIC, 200);
  EXPECT_EQ(200, SendMessageA(tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0));
  // The automatic setting derives the other times from one value: 200 for the initial delay and
  // ten times that, 2000, for the time on screen.
  EXPECT_EQ(2000, SendMessageA(tip, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0));
  ASSERT_TRUE(AddWindowTool("Back"));
  OverTool();
  clock.advance(200);
  EXPECT_EQ("Back", Shown());
  // A negative time brings back the default of 500, not the 200 set before.
  SendMessageA(tip, TTM_SETDELAYTIME, TTDT_INITIAL, -1);
  EXPECT_EQ(500, SendMessageA(tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0));
}

}  // namespace
}  // namespace tw::testing
