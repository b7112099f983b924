// Files dropped from the shell: which window takes a drop, and what the
// receiver reads from it before it frees it.
#include <shellapi.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <string>
#include <vector>

#include "platform/testing/shell.h"
#include "user_fixture.h"

namespace tw::testing {
namespace {

// One WM_DROPFILES message as it arrived. Whoever holds the record must pass the drop to
// DragFinish once.
struct Received {
  HWND hwnd;
  HDROP drop;
};
// Global because a window procedure has no access to the fixture. Receiver appends to it; TakeOne
// and TearDown empty it.
std::vector<Received> g_received;

// Keeps the drop instead of freeing it, so that a test can query it after the message has been
// handled.
LRESULT CALLBACK Receiver(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_DROPFILES) {
    g_received.push_back({hwnd, reinterpret_cast<HDROP>(wp)});
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

class DropFilesTest : public UserTest {
 protected:
  static constexpr const char* kReceiver = "DropReceiver";

  void SetUp() override {
    UserTest::SetUp();
    ASSERT_NE(0, Register(kReceiver, Receiver));
    g_received.clear();
  }
  void TearDown() override {
    // Frees what a test left untaken. Drops handed out by TakeOne are no longer in the list and so
    // are not freed twice.
    for (const Received& r : g_received) DragFinish(r.drop);
    g_received.clear();
  }

  // Takes edges, not sizes: {10, 10, 210, 210} makes a window 200 by 200. For a child the corner
  // counts from its parent's client area.
  static HWND Make(DWORD ex, DWORD style, RECT r, HWND parent) {
    return CreateWindowExA(ex, kReceiver, "", style, r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                           nullptr, nullptr, nullptr);
  }

  // The one drop delivered since the last call.
  Received TakeOne() {
    // A posted drop reaches Receiver only when messages are pumped.
    PumpMessages();
    EXPECT_EQ(1u, g_received.size());
    // EXPECT_EQ records a failure but goes on, and front() on an empty list is undefined; the
    // caller gets null handles instead.
    if (g_received.size() != 1) return {};
    Received r = g_received.front();
    // Emptying the list passes ownership to the caller, who must call DragFinish; TearDown no
    // longer sees this drop.
    g_received.clear();
    return r;
  }

  // Index 0xFFFFFFFF asks for the number of files; the paths are then copied one by one in the
  // order they were dropped. The drop stays valid and is not freed here.
  static std::vector<std::string> Paths(HDROP drop) {
    std::vector<std::string> out;
    const UINT n = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < n; ++i) {
      char buf[MAX_PATH];
      DragQueryFileA(drop, i, buf, sizeof buf);
      out.push_back(buf);
    }
    return out;
  }
};

TEST_F(DropFilesTest, ADropGoesToTheNearestWindowThatAcceptsFiles) {
  // Pop-ups have no frame: their client area starts at their corner.
  HWND frame = Make(WS_EX_ACCEPTFILES, WS_POPUP | WS_VISIBLE, {100, 100, 500, 400}, nullptr);
  // The panel refuses files, so drops on it or on its label have to climb to the frame, while the
  // list inside it takes its own.
  HWND panel = Make(0, WS_CHILD | WS_VISIBLE, {10, 10, 210, 210}, frame);
  HWND list = Make(WS_EX_ACCEPTFILES, WS_CHILD | WS_VISIBLE, {20, 20, 120, 120}, panel);
  HWND label = Make(0, WS_CHILD | WS_VISIBLE, {130, 20, 190, 60}, panel);
  // The frame is this pop-up's owner, not its parent, although it is passed in the same argument.
  HWND owned = Make(0, WS_POPUP | WS_VISIBLE, {600, 100, 700, 200}, frame);
  HWND lone = Make(0, WS_POPUP | WS_VISIBLE, {600, 300, 700, 400}, nullptr);
  HWND lone_child = Make(0, WS_CHILD | WS_VISIBLE, {5, 5, 50, 50}, lone);
  const std::vector<std::string> paths = {"Z:\\home\\u\\a.txt", "Z:\\home\\u\\Page.url"};
  struct Case {
    const char* name;
    HWND over;
    POINT at;
    HWND receiver;  // nullptr: nothing is dropped
    POINT point;    // in the receiver's client coordinates
    BOOL in_client;
  };
  // The point moves into the receiver's coordinates by adding each child's corner: label (5, 6)
  // plus (130, 20) in the panel plus (10, 10) in the frame gives (145, 36). A point left of the
  // list, x = -4, still reaches it, but is reported as outside the client area.
  const Case cases[] = {
      {"a window that accepts files", list, {5, 6}, list, {5, 6}, TRUE},
      {"a child's drop goes up to its parent's parent", label, {5, 6}, frame, {145, 36}, TRUE},
      {"the nearest one that accepts wins", panel, {0, 0}, frame, {10, 10}, TRUE},
      {"a point outside the client area", list, {-4, 6}, list, {-4, 6}, FALSE},
      {"owners are not asked", owned, {5, 5}, nullptr, {}, FALSE},
      {"no window there accepts files", lone_child, {5, 5}, nullptr, {}, FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.receiver, DropFiles(c.over, c.at, paths));
    if (!c.receiver) {
      // Pumped even though nothing is expected, so that a message posted by mistake would show up.
      PumpMessages();
      EXPECT_TRUE(g_received.empty());
      continue;
    }
    const Received r = TakeOne();
    EXPECT_EQ(c.receiver, r.hwnd);
    // No case expects -99, so the checks below prove that the point is written even when the call
    // returns FALSE.
    POINT pt{-99, -99};
    EXPECT_EQ(c.in_client, DragQueryPoint(r.drop, &pt));
    EXPECT_EQ(c.point.x, pt.x);
    EXPECT_EQ(c.point.y, pt.y);
    EXPECT_EQ(paths, Paths(r.drop));
    DragFinish(r.drop);
  }
}

TEST_F(DropFilesTest, DragAcceptFilesDecidesWhoTakesTheDrop) {
  HWND frame = Make(WS_EX_ACCEPTFILES, WS_POPUP | WS_VISIBLE, {100, 100, 500, 400}, nullptr);
  HWND view = Make(0, WS_CHILD | WS_VISIBLE, {10, 10, 210, 210}, frame);
  // Switches the WS_EX_ACCEPTFILES style on a living window, the same bit that the other windows
  // get at creation.
  DragAcceptFiles(view, TRUE);
  EXPECT_TRUE(GetWindowLongA(view, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  EXPECT_EQ(view, DropFiles(view, {1, 1}, {"Z:\\a.txt"}));
  DragFinish(TakeOne().drop);
  DragAcceptFiles(view, FALSE);
  EXPECT_FALSE(GetWindowLongA(view, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  // The same point over the same view now goes to its parent, since the view no longer accepts
  // files.
  EXPECT_EQ(frame, DropFiles(view, {1, 1}, {"Z:\\a.txt"}));
  DragFinish(TakeOne().drop);
  DragAcceptFiles(frame, FALSE);
  EXPECT_EQ(nullptr, DropFiles(view, {1, 1}, {"Z:\\a.txt"}));
}

TEST_F(DropFilesTest, NothingIsDroppedWithoutFilesOrWindow) {
  HWND frame = Make(WS_EX_ACCEPTFILES, WS_POPUP | WS_VISIBLE, {100, 100, 500, 400}, nullptr);
  EXPECT_EQ(nullptr, DropFiles(frame, {1, 1}, {}));
  // The handle is now stale, so the drop must be refused although files are given.
  DestroyWindow(frame);
  EXPECT_EQ(nullptr, DropFiles(frame, {1, 1}, {"Z:\\a.txt"}));
  PumpMessages();
  EXPECT_TRUE(g_received.empty());
}

TEST_F(DropFilesTest, QueryingAPathCopiesWhatFitsAndTerminatesIt) {
  HWND frame = Make(WS_EX_ACCEPTFILES, WS_POPUP | WS_VISIBLE, {100, 100, 500, 400}, nullptr);
  ASSERT_EQ(frame, DropFiles(frame, {1, 1}, {"Z:\\home\\u\\a.txt", "Z:\\b.url"}));
  // All cases below query this one drop, so it is freed only after the loop.
  const HDROP drop = TakeOne().drop;
  ASSERT_TRUE(drop);
  struct Case {
    const char* name;
    UINT index;
    bool buffer;
    UINT cch;
    UINT result;
    std::string written;  // the buffer up to the first sentinel byte left
  };
  // The result counts characters without the NUL, while the buffer size includes it: the eight
  // characters of the second path need 9, and a size of 8 copies 7 and the NUL. The strings are
  // given with their lengths so that the NUL is compared too.
  const Case cases[] = {
      {"the count", 0xFFFFFFFF, false, 0, 2, ""},
      {"the count leaves the buffer", 0xFFFFFFFF, true, 32, 2, ""},
      {"the length without the NUL", 0, false, 0, 15, ""},
      {"a whole path", 1, true, 32, 8, std::string("Z:\\b.url\0", 9)},
      {"a path that just fits", 1, true, 9, 8, std::string("Z:\\b.url\0", 9)},
      {"one character short", 1, true, 8, 7, std::string("Z:\\b.ur\0", 8)},
      {"a cut path", 0, true, 5, 4, std::string("Z:\\h\0", 5)},
      {"room for the NUL only", 0, true, 1, 0, std::string("\0", 1)},
      {"no room at all", 0, true, 0, 0, ""},
      {"past the last file", 2, true, 32, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    char buf[32];
    // No path contains '#', so the first one left marks the end of what was written. If nothing
    // was written it is the first byte, and the text compared is empty.
    std::memset(buf, '#', sizeof buf);
    EXPECT_EQ(c.result, DragQueryFileA(drop, c.index, c.buffer ? buf : nullptr, c.cch));
    const char* sentinel = static_cast<const char*>(std::memchr(buf, '#', sizeof buf));
    EXPECT_EQ(c.written, std::string(buf, sentinel ? sentinel - buf : sizeof buf));
  }
  DragFinish(drop);
  // A freed drop names nothing any more.
  char buf[8] = "#######";
  EXPECT_EQ(0u, DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0));
  EXPECT_EQ(0u, DragQueryFileA(drop, 0, buf, sizeof buf));
  // The untouched first byte shows that the failed query did not even write a NUL.
  EXPECT_EQ('#', buf[0]);
  POINT pt{7, 7};
  EXPECT_FALSE(DragQueryPoint(drop, &pt));
  // The point is set to zero although the call fails, so the 7 does not survive.
  EXPECT_EQ(0, pt.x);
  EXPECT_EQ(0u, DragQueryFileA(nullptr, 0xFFFFFFFF, nullptr, 0));
}

// A drop block that another program made: the offset, the list's end and
// the kind of its paths are checked before anything is read.
TEST_F(DropFilesTest, DamagedDropBlocksReadAsNoFiles) {
  // Builds a DROPFILES block by hand: the list's offset in bytes 0 to 3, the wide flag in bytes 16
  // to 19, then the list itself. A head shorter than 20 bytes gets no flag, since writing one
  // would run past its end.
  auto block = [](DWORD offset, DWORD wide, std::string_view list, std::size_t head = 20) {
    std::string bytes(head, '\0');
    std::memcpy(bytes.data(), &offset, std::min<std::size_t>(head, 4));
    if (head >= 20) std::memcpy(bytes.data() + 16, &wide, 4);
    bytes += list;
    // An HDROP is a global memory handle, so the block can be queried and freed like a real drop.
    // DragFinish in the loop below releases it.
    HGLOBAL g = GlobalAlloc(GHND, bytes.size());
    std::memcpy(GlobalLock(g), bytes.data(), bytes.size());
    GlobalUnlock(g);
    return reinterpret_cast<HDROP>(g);
  };
  struct Case {
    const char* name;
    HDROP drop;
    UINT count;
  };
  // Explicit lengths keep the NULs inside the lists. In the second case only "a" counts, because
  // "bc" reaches the end of the block without a NUL. Offset 4 lies inside the 20-byte head, and
  // 400 lies beyond the 23 bytes there are.
  const Case cases[] = {
      {"well formed", block(20, 0, std::string_view("a\0bc\0\0", 6)), 2},
      {"the last path is not terminated", block(20, 0, std::string_view("a\0bc", 4)), 1},
      {"an empty list", block(20, 0, std::string_view("\0", 1)), 0},
      {"the offset points into the head", block(4, 0, std::string_view("a\0\0", 3)), 0},
      {"the offset points past the end", block(400, 0, std::string_view("a\0\0", 3)), 0},
      {"wide paths", block(20, 1, std::string_view("a\0\0\0", 4)), 0},
      {"too short for a head", block(20, 0, "", 10), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.count, DragQueryFileA(c.drop, 0xFFFFFFFF, nullptr, 0));
    char buf[8] = "#######";
    // The first path is "a", so its length is 1. A refused block gives 0 and leaves the buffer as
    // it was.
    EXPECT_EQ(c.count ? 1u : 0u, DragQueryFileA(c.drop, 0, buf, sizeof buf));
    EXPECT_EQ(c.count ? 'a' : '#', buf[0]);
    DragFinish(c.drop);
  }
}

}  // namespace
}  // namespace tw::testing
