// Classes, creation and destruction, window data, text, subclassing,
// properties.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "user_fixture.h"

namespace tw::testing {
namespace {

// Answers that CreateProc gives to the two creation messages. These values let creation go on; the
// refusal test changes them.
LRESULT g_nccreate_result = TRUE;
LRESULT g_create_result = 0;

// Lets a test refuse creation at either stage. An accepted WM_NCCREATE still goes to
// DefWindowProcA for its default handling, while WM_CREATE is answered directly: 0 goes on and -1
// gives up.
LRESULT CALLBACK CreateProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE && !g_nccreate_result) return FALSE;
  if (msg == WM_CREATE) return g_create_result;
  return DefWindowProcA(hwnd, msg, wp, lp);
}

class Windows : public UserTest {
 protected:
  // The two answers are globals and would carry a refusal over into the next test, so they are
  // reset before any window is created.
  void SetUp() override {
    UserTest::SetUp();
    g_nccreate_result = TRUE;
    g_create_result = 0;
    ASSERT_NE(0, Register("Logged", CreateProc));
  }

  // A window the log watches from its first message on.
  HWND Logged(const char* name, HWND parent, int id, RECT r, DWORD style) {
    // Must come before the creation call: WM_NCCREATE arrives before the handle is returned, so
    // watching the handle afterwards would miss it.
    log.WatchNext(name);
    // For a child, parent is its parent and id its control id. For a top-level window, parent is
    // passed as the owner and id is not used.
    if (style & WS_CHILD) return Child(parent, id, r, style, "Logged", name);
    return Top(name, r, style, "Logged", parent);
  }

  MessageLog log;
};

TEST_F(Windows, CreatingAVisibleTopLevelWindow) {
  HWND w = Logged("frame", nullptr, 0, {10, 20, 410, 320}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  ASSERT_TRUE(w);
  // The 400 by 300 window loses a frame of 4 on each side and a caption of 19, and its client
  // origin is (10 + 4, 20 + 4 + 19) = (14, 43). Size and move are reported before the window is
  // shown; activation and focus follow the showing.
  static constexpr ExpectedMessage kSeq[] = {
      {"frame", WM_NCCREATE},
      {"frame", WM_CREATE},
      {"frame", WM_SIZE, SIZE_RESTORED, MAKELPARAM(392, 273)},  // less frame 4 and caption 19
      {"frame", WM_MOVE, 0, MAKELPARAM(14, 43)},
      {"frame", WM_SHOWWINDOW, TRUE, 0},
      {"frame", WM_WINDOWPOSCHANGING},
      {"frame", WM_WINDOWPOSCHANGED},
      {"frame", WM_ACTIVATEAPP, TRUE},
      {"frame", WM_NCACTIVATE, TRUE},
      {"frame", WM_ACTIVATE, WA_ACTIVE, 0},
      {"frame", WM_SETFOCUS, 0},
  };
  EXPECT_EQ(Describe(kSeq), log.Describe(kSeq));
  EXPECT_EQ(w, GetActiveWindow());
  EXPECT_EQ(w, GetFocus());
  EXPECT_TRUE(IsWindowVisible(w));
}

TEST_F(Windows, CreatingAVisibleChild) {
  HWND parent = Top("p", {0, 0, 300, 200}, WS_POPUP | WS_VISIBLE);
  log.Watch(parent, "parent");
  HWND child = Logged("child", parent, 7, {5, 6, 105, 56}, WS_CHILD | WS_VISIBLE | WS_BORDER);
  ASSERT_TRUE(child);
  // The border leaves 98 by 48 of the 100 by 50 child and moves its client origin from (5, 6) to
  // (6, 7), measured in the parent. The parent is told after WM_CREATE and before the child is
  // shown, with the child's id in the high word.
  static constexpr ExpectedMessage kSeq[] = {
      {"child", WM_NCCREATE},
      {"child", WM_CREATE},
      {"child", WM_SIZE, SIZE_RESTORED, MAKELPARAM(98, 48)},
      {"child", WM_MOVE, 0, MAKELPARAM(6, 7)},
      {"parent", WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, 7)},
      {"child", WM_SHOWWINDOW, TRUE, 0},
      {"child", WM_WINDOWPOSCHANGING},
      {"child", WM_WINDOWPOSCHANGED},
  };
  EXPECT_EQ(Describe(kSeq), log.Describe(kSeq));
  // Entry 4 is the WM_PARENTNOTIFY, whose lParam carries the new child's handle.
  EXPECT_EQ(reinterpret_cast<LPARAM>(child), log.messages()[4].lParam);
}

TEST_F(Windows, CreationThatTheWindowRefuses) {
  struct Case {
    const char* name;
    LRESULT nccreate, create;
    std::vector<UINT> messages;
  };
  // A window that refuses WM_NCCREATE sees neither WM_CREATE nor WM_DESTROY, only the final
  // WM_NCDESTROY. One that fails WM_CREATE goes through both destruction messages.
  const Case kCases[] = {
      {"WM_NCCREATE FALSE", FALSE, 0, {WM_NCCREATE, WM_NCDESTROY}},
      {"WM_CREATE -1", TRUE, -1, {WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The log lasts for the whole test, so each row must begin with an empty one.
    log.Clear();
    g_nccreate_result = c.nccreate;
    g_create_result = c.create;
    EXPECT_EQ(nullptr, Logged("w", nullptr, 0, {0, 0, 50, 50}, WS_POPUP | WS_VISIBLE));
    std::vector<UINT> got;
    for (const auto& m : log.messages()) got.push_back(m.message);
    EXPECT_EQ(c.messages, got);
  }
  // No window of the class is left behind.
  EXPECT_TRUE(UnregisterClassA("Logged", nullptr));
}

TEST_F(Windows, DestroyingAParentDestroysParentsFirstAndFreesChildrenFirst) {
  HWND p = Logged("p", nullptr, 0, {0, 0, 300, 300}, WS_POPUP);
  HWND c1 = Logged("c1", p, 1, {0, 0, 100, 100}, WS_CHILD | WS_VISIBLE);
  Logged("g", c1, 3, {0, 0, 10, 10}, WS_CHILD | WS_VISIBLE);
  Logged("c2", p, 2, {100, 0, 200, 100}, WS_CHILD | WS_VISIBLE);
  // Drops the creation messages so that only the destruction is compared.
  log.Clear();
  ASSERT_TRUE(DestroyWindow(p));
  // WM_DESTROY goes down the tree, each parent before its children, and WM_NCDESTROY comes back
  // up, each child before its parent. A handler of WM_DESTROY can therefore still reach the
  // window's children.
  static constexpr ExpectedMessage kSeq[] = {
      {"p", WM_DESTROY},    {"c1", WM_DESTROY},   {"g", WM_DESTROY},  {"c2", WM_DESTROY},
      {"g", WM_NCDESTROY},  {"c1", WM_NCDESTROY}, {"c2", WM_NCDESTROY}, {"p", WM_NCDESTROY},
  };
  EXPECT_EQ(Describe(kSeq), log.Describe(kSeq));
  EXPECT_FALSE(IsWindow(p));
  EXPECT_FALSE(IsWindow(c1));
}

TEST_F(Windows, DestroyingAVisibleChildNotifiesItsParentAndHidesIt) {
  HWND p = Logged("p", nullptr, 0, {0, 0, 300, 300}, WS_POPUP | WS_VISIBLE);
  HWND c = Logged("c", p, 4, {0, 0, 100, 100}, WS_CHILD | WS_VISIBLE);
  Logged("g", c, 5, {0, 0, 10, 10}, WS_CHILD | WS_VISIBLE);
  log.Clear();
  ASSERT_TRUE(DestroyWindow(c));
  // The parent hears of it first, then the child is hidden, which gives the two position messages,
  // and only then destroyed. The grandchild goes with it and is neither announced nor hidden
  // separately.
  static constexpr ExpectedMessage kSeq[] = {
      {"p", WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, 4)},
      {"c", WM_WINDOWPOSCHANGING},
      {"c", WM_WINDOWPOSCHANGED},
      {"c", WM_DESTROY},
      {"g", WM_DESTROY},
      {"g", WM_NCDESTROY},
      {"c", WM_NCDESTROY},
  };
  EXPECT_EQ(Describe(kSeq), log.Describe(kSeq));
  EXPECT_EQ(nullptr, GetWindow(p, GW_CHILD));
}

TEST_F(Windows, DestroyingAnOwnerDestroysWhatItOwnsFirst) {
  HWND owner = Logged("owner", nullptr, 0, {0, 0, 300, 300}, WS_POPUP);
  Logged("owned", owner, 0, {0, 0, 100, 100}, WS_POPUP);
  log.Clear();
  DestroyWindow(owner);
  // An owned window is completely gone before its owner gets WM_DESTROY, unlike a child, whose
  // messages are interleaved with its parent's.
  static constexpr ExpectedMessage kSeq[] = {
      {"owned", WM_DESTROY}, {"owned", WM_NCDESTROY}, {"owner", WM_DESTROY}, {"owner", WM_NCDESTROY}};
  EXPECT_EQ(Describe(kSeq), log.Describe(kSeq));
}

TEST_F(Windows, ClassRegistrationAndItsErrors) {
  HWND w = Top("w", {0, 0, 10, 10}, WS_POPUP);
  // The procedure and the name are filled in, so the size, one byte short, is what the call has to
  // reject.
  WNDCLASSEXA bad_size{};
  bad_size.cbSize = sizeof bad_size - 1;
  bad_size.lpfnWndProc = DefWindowProcA;
  bad_size.lpszClassName = "Other";
  struct Case {
    const char* name;
    std::function<BOOL()> call;
    DWORD error;
  };
  // The window created above is what keeps kClass from being unregistered in the third row.
  const Case kCases[] = {
      {"same name, other case", [] { return BOOL(Register("testwindow")); }, ERROR_CLASS_ALREADY_EXISTS},
      {"short WNDCLASSEXA", [&] { return BOOL(RegisterClassExA(&bad_size)); }, ERROR_INVALID_PARAMETER},
      {"unregister with windows", [] { return UnregisterClassA(kClass, nullptr); }, ERROR_CLASS_HAS_WINDOWS},
      {"unregister unknown", [] { return UnregisterClassA("Nope", nullptr); }, ERROR_CLASS_DOES_NOT_EXIST},
      {"create of unknown class", [] { return BOOL(Top("x", {0, 0, 1, 1}, WS_POPUP, "Nope") != nullptr); },
       ERROR_CANNOT_FIND_WND_CLASS},
      {"child without parent", [] { return BOOL(Child(nullptr, 1, {0, 0, 1, 1}) != nullptr); },
       ERROR_TLW_WITH_WSCHILD},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Cleared so that each row's error must come from its own call.
    SetLastError(0);
    EXPECT_FALSE(c.call());
    EXPECT_EQ(c.error, GetLastError());
  }
  char name[32];
  // Filled with a non-zero byte so that the string comparison also proves the terminator was
  // written; the returned length of 10 does not count it.
  std::memset(name, 'x', sizeof name);
  EXPECT_EQ(10, GetClassNameA(w, name, sizeof name));
  EXPECT_STREQ("TestWindow", name);
  WNDCLASSEXA info{};
  info.cbSize = sizeof info;
  const ATOM atom = static_cast<ATOM>(GetClassLongPtrA(w, GCW_ATOM));
  // A class atom can stand in for the class name, and on success the call returns that same atom.
  EXPECT_EQ(atom, GetClassInfoExA(nullptr, MAKEINTATOM(atom), &info));
  EXPECT_EQ(reinterpret_cast<WNDPROC>(DefWindowProcA), info.lpfnWndProc);
  // With its last window gone the class can be unregistered, the same call that failed with
  // ERROR_CLASS_HAS_WINDOWS above.
  EXPECT_TRUE(DestroyWindow(w));
  EXPECT_TRUE(UnregisterClassA(kClass, nullptr));
}

TEST_F(Windows, TextGoesThroughMessages) {
  HWND w = Top("Title", {0, 0, 10, 10}, WS_POPUP);
  log.Watch(w, "w");
  char buf[16];
  std::memset(buf, 'x', sizeof buf);
  EXPECT_EQ(5, GetWindowTextA(w, buf, sizeof buf));
  EXPECT_STREQ("Title", buf);
  EXPECT_TRUE(SetWindowTextA(w, "A longer title"));
  EXPECT_EQ(14, GetWindowTextLengthA(w));
  std::memset(buf, 'x', sizeof buf);
  // The size includes the terminator, so 5 leaves room for four characters.
  EXPECT_EQ(4, GetWindowTextA(w, buf, 5));
  EXPECT_STREQ("A lo", buf);
  // Each text call reaches the window as a message, and the wParam of WM_GETTEXT is the buffer
  // size passed in.
  static constexpr ExpectedMessage kSeq[] = {
      {"w", WM_GETTEXT, 16}, {"w", WM_SETTEXT}, {"w", WM_GETTEXTLENGTH}, {"w", WM_GETTEXT, 5}};
  EXPECT_EQ(Describe(kSeq), log.Describe(kSeq));
}

TEST_F(Windows, TextIsNeverCutInsideADoubleByteCharacter) {
  // The bytes below count as lead and trail pairs only under this code page, so it must be in
  // force before the window is created.
  ScopedCodePage cp(932);
  HWND w = Top("\x82\xa0\x82\xa2", {0, 0, 10, 10}, WS_POPUP);  // two double-byte characters
  struct Case {
    int size;
    int copied;
    const char* text;
  };
  // One byte of the size goes to the terminator. Size 4 leaves three, which would split the second
  // character, so only two are copied; size 2 leaves one, too little for even the first.
  const Case kCases[] = {{5, 4, "\x82\xa0\x82\xa2"}, {4, 2, "\x82\xa0"}, {3, 2, "\x82\xa0"}, {2, 0, ""}, {1, 0, ""}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.size);
    char buf[8];
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(c.copied, GetWindowTextA(w, buf, c.size));
    EXPECT_STREQ(c.text, buf);
  }
}

TEST_F(Windows, WindowDataAndExtraBytes) {
  // Asks for 16 extra bytes in each window, so an 8-byte value fits at offset 8 at the latest and
  // a 4-byte one at offset 12.
  ASSERT_NE(0, Register("Extra", nullptr, 0, 16));
  HWND w = Child(Top("p", {0, 0, 10, 10}, WS_POPUP), 12, {0, 0, 5, 5}, WS_CHILD, "Extra");
  log.Watch(w, "w");
  EXPECT_EQ(12, GetWindowLongPtrA(w, GWLP_ID));
  EXPECT_EQ(12, GetDlgCtrlID(w));
  // The setter returns the previous value, which is 0 for data that was never set.
  EXPECT_EQ(0, SetWindowLongPtrA(w, GWLP_USERDATA, 0x1234));
  EXPECT_EQ(0x1234, GetWindowLongPtrA(w, GWLP_USERDATA));
  EXPECT_EQ(0, SetWindowLongPtrA(w, 8, 77));
  EXPECT_EQ(77, GetWindowLongPtrA(w, 8));
  EXPECT_EQ(77, GetWindowLongA(w, 8));
  // 0 is also a valid stored value, so only the last error tells a bad index from an empty slot.
  SetLastError(0);
  EXPECT_EQ(0, GetWindowLongPtrA(w, 12));  // 8 bytes from 12 run past the 16
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_INDEX), GetLastError());
  EXPECT_EQ(0, GetWindowLongA(w, 12));
  // Also returns the old value, here the style from creation. Of the changes in this test, this is
  // the one the window is told about, with one message before and one after.
  EXPECT_EQ(static_cast<LONG>(WS_CHILD),
            SetWindowLongPtrA(w, GWL_STYLE, WS_CHILD | WS_BORDER));
  static constexpr ExpectedMessage kSeq[] = {{"w", WM_STYLECHANGING, static_cast<WPARAM>(GWL_STYLE)},
                                             {"w", WM_STYLECHANGED, static_cast<WPARAM>(GWL_STYLE)}};
  EXPECT_EQ(Describe(kSeq), log.Describe(kSeq));
  EXPECT_EQ(static_cast<LONG>(WS_CHILD | WS_BORDER), GetWindowLongA(w, GWL_STYLE));
}

// The procedure each subclass passes messages on to, as returned when the subclass was installed.
// It must be set before the window gets its next message.
WNDPROC g_before_a = nullptr;
WNDPROC g_before_b = nullptr;

LRESULT CALLBACK BaseProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return msg == WM_USER ? 1 : DefWindowProcA(hwnd, msg, wp, lp);
}
// Calls the earlier procedure first and then adds its own digit. With 1, 10 and 100 for the three
// procedures, the sum shows which of them ran.
LRESULT CALLBACK SubclassA(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return CallWindowProcA(g_before_a, hwnd, msg, wp, lp) + (msg == WM_USER ? 10 : 0);
}
LRESULT CALLBACK SubclassB(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return CallWindowProcA(g_before_b, hwnd, msg, wp, lp) + (msg == WM_USER ? 100 : 0);
}

TEST_F(Windows, SubclassingChainsThroughCallWindowProc) {
  ASSERT_NE(0, Register("Base", BaseProc));
  HWND w = Top("w", {0, 0, 10, 10}, WS_POPUP, "Base");
  log.Watch(w, "w");
  g_before_a = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassA)));
  // Installed second, so B is the outermost procedure and passes on to A, which passes on to
  // BaseProc: 1 + 10 + 100 = 111.
  g_before_b = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassB)));
  EXPECT_EQ(reinterpret_cast<WNDPROC>(BaseProc), g_before_a);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(SubclassA), g_before_b);
  EXPECT_EQ(111, SendMessageA(w, WM_USER, 0, 0));
  // Puts back what B had replaced, which is A and not BaseProc, so A still adds its 10 to the 1.
  SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_before_b));
  EXPECT_EQ(11, SendMessageA(w, WM_USER, 0, 0));
  // The class keeps its own procedure.
  EXPECT_EQ(reinterpret_cast<ULONG_PTR>(BaseProc), GetClassLongPtrA(w, GCLP_WNDPROC));
  // Each send is logged once, however many procedures the message passes through.
  static constexpr ExpectedMessage kSeq[] = {{"w", WM_USER}, {"w", WM_USER}};
  EXPECT_EQ(Describe(kSeq), log.Describe(kSeq));
}

BOOL CALLBACK CollectProp(HWND, LPSTR name, HANDLE data, ULONG_PTR lp) {
  auto* out = reinterpret_cast<std::vector<std::string>*>(lp);
  // A property set by atom arrives with the atom in place of the name pointer, so it must not be
  // read as a string.
  out->push_back(IS_INTRESOURCE(name) ? "#atom" : std::string(name) + "=" +
                                                       std::to_string(reinterpret_cast<ULONG_PTR>(data)));
  return TRUE;
}

TEST_F(Windows, Properties) {
  HWND w = Top("w", {0, 0, 10, 10}, WS_POPUP);
  auto handle = [](ULONG_PTR v) { return reinterpret_cast<HANDLE>(v); };
  // -1 says there were no properties to list. The callback is not run, so the null accumulator is
  // never used.
  EXPECT_EQ(-1, EnumPropsExA(w, CollectProp, 0));
  EXPECT_TRUE(SetPropA(w, "Name", handle(1)));
  EXPECT_TRUE(SetPropA(w, "Other", handle(2)));
  EXPECT_TRUE(SetPropA(w, MAKEINTATOM(0x1234), handle(3)));
  EXPECT_TRUE(SetPropA(w, "NAME", handle(4)));  // the same property
  EXPECT_EQ(handle(4), GetPropA(w, "name"));
  EXPECT_EQ(handle(3), GetPropA(w, MAKEINTATOM(0x1234)));
  EXPECT_EQ(nullptr, GetPropA(w, "missing"));
  std::vector<std::string> seen;
  EXPECT_EQ(TRUE, EnumPropsExA(w, CollectProp, reinterpret_cast<LPARAM>(&seen)));
  // The newest property is listed first. Setting "NAME" replaced the value 1 with 4 but kept the
  // entry's place and its first spelling.
  EXPECT_EQ((std::vector<std::string>{"#atom", "Other=2", "Name=4"}), seen);
  // Removal ignores case as well and returns the stored handle; a second attempt finds nothing and
  // returns null.
  EXPECT_EQ(handle(2), RemovePropA(w, "other"));
  EXPECT_EQ(nullptr, GetPropA(w, "Other"));
  EXPECT_EQ(nullptr, RemovePropA(w, "Other"));
}

}  // namespace
}  // namespace tw::testing
