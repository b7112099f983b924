// Message boxes as the running program shows them: modal dialogs of class
// "#32770" with the type's buttons, texts and icon, the keyboard's rules,
// the owner disabled meanwhile, and a box of another process pressed
// through the desktop's window table.
#include <cstring>
#include <string>
#include <vector>

#include <windows.h>

#include "platform/testing/dialog.h"
#include "platform/testing/msgbox.h"
#include "xproc_fixture.h"

namespace tw::testing {
namespace {

constexpr int kTextId = 0xFFFF;
constexpr int kIconId = 0x14;

std::string TextOf(HWND h) {
  char buf[256] = {};
  GetWindowTextA(h, buf, sizeof buf);
  return buf;
}

// The buttons of a box in their order: "id:text id:text".
std::string Buttons(HWND box) {
  std::string out;
  // Walks the siblings in their window order, so the resulting string also checks the order of the
  // buttons.
  for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    char cls[32] = {};
    GetClassNameA(c, cls, sizeof cls);
    // Skips the other children, such as the text and the icon.
    if (std::string(cls) != "Button") continue;
    // The ampersand of a mnemonic stays in the text: a Yes/No box gives "6:&Yes 7:&No".
    out += (out.empty() ? "" : " ") + std::to_string(GetDlgCtrlID(c)) + ":" + TextOf(c);
  }
  return out;
}

RECT ClientRectIn(HWND box, int id) {
  RECT r{};
  HWND h = GetDlgItem(box, id);
  GetWindowRect(h, &r);
  // A null source window means screen coordinates. The RECT is passed as two points, so both
  // corners are converted in one call.
  MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

class MessageBoxDialog : public UserTest {
 protected:
  MessageBoxDialogs real;
};

TEST_F(MessageBoxDialog, ButtonsDefaultAndFocusFollowTheType) {
  Dialogs dialogs;
  struct Case {
    const char* name;
    UINT type;
    const char* buttons;
    // Expected default, which must also have the focus. With MB_YESNOCANCEL and MB_DEFBUTTON2 it
    // is the second of 6, 7, 2, so IDNO; MB_DEFBUTTON4 on a box of two buttons falls back to the
    // first, IDYES.
    int default_button;
    // Differs from the default in several rows, so a box that returned its default regardless of
    // the press would be noticed.
    int press;
  } cases[] = {
      {"ok", MB_OK, "1:OK", IDOK, IDOK},
      {"ok cancel", MB_OKCANCEL, "1:OK 2:Cancel", IDOK, IDCANCEL},
      {"abort retry ignore, third", MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, "3:&Abort 4:&Retry 5:&Ignore", IDIGNORE,
       IDRETRY},
      {"yes no cancel, second", MB_YESNOCANCEL | MB_DEFBUTTON2, "6:&Yes 7:&No 2:Cancel", IDNO, IDNO},
      {"yes no", MB_YESNO | MB_ICONQUESTION, "6:&Yes 7:&No", IDYES, IDNO},
      {"retry cancel", MB_RETRYCANCEL, "4:&Retry 2:Cancel", IDRETRY, IDCANCEL},
      {"cancel try continue", MB_CANCELTRYCONTINUE, "2:Cancel 10:&Try Again 11:&Continue", IDCANCEL, IDCONTINUE},
      {"default past the last button", MB_YESNO | MB_DEFBUTTON4, "6:&Yes 7:&No", IDYES, IDYES},
      {"system modal as application modal", MB_OKCANCEL | MB_SYSTEMMODAL, "1:OK 2:Cancel", IDOK, IDOK},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Must be set up before MessageBoxA, which is modal: the lambda runs inside that call, and
    // without its press the call would not return. Capturing the loop's case by reference is fine
    // for the same reason.
    dialogs.Expect("Exemplar", [&](DialogDriver& d) {
      char cls[16] = {};
      GetClassNameA(d.hwnd(), cls, sizeof cls);
      EXPECT_STREQ("#32770", cls);
      EXPECT_EQ(c.buttons, Buttons(d.hwnd()));
      EXPECT_EQ(c.default_button, d.DefaultButton());
      EXPECT_EQ(c.default_button, d.Focus());
      d.Press(c.press);
    });
    EXPECT_EQ(c.press, MessageBoxA(nullptr, "Go on?", "Exemplar", c.type));
  }
  EXPECT_EQ(0u, dialogs.pending());
}

TEST_F(MessageBoxDialog, TextCaptionAndIconAreShownAndTheBoxFitsTheText) {
  Dialogs dialogs;
  struct Case {
    const char* name;
    const char* caption;
    const char* text;
    UINT type;
    const char* shown_caption;
    // Empty text still counts as one line, as the information row shows.
    int lines;
    const char* longest;  // the longest line
    bool icon;
    // The sounds expected from showing the box, in order. A type without an icon bit, as in the
    // first row, makes none.
    std::vector<UINT> beeps;
  } cases[] = {
      {"no caption", nullptr, "Failed to create user folder.", MB_OK, "Error", 1, "Failed to create user folder.", false, {}},
      {"lines split at newlines", "Exemplar", "First\nSecond line\r\nThird", MB_OK | MB_ICONERROR, "Exemplar", 3,
       "Second line", true, {MB_ICONHAND}},
      {"a prefix is plain text", "T", "Save && exit?", MB_YESNO | MB_ICONWARNING, "T", 1, "Save && exit?",
       true, {MB_ICONEXCLAMATION}},
      {"information", "T", "", MB_OK | MB_ICONINFORMATION, "T", 1, "", true, {MB_ICONASTERISK}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the beeps of earlier rows or tests, so that the comparison after the box covers this
    // box alone.
    ClearBeeps();
    dialogs.Expect(c.shown_caption, [&](DialogDriver& d) {
      EXPECT_EQ(c.text, d.Text(kTextId));
      // Without SS_NOPREFIX the static control would draw "Save && exit?" with a single ampersand.
      EXPECT_TRUE(GetWindowLongA(d.Item(kTextId), GWL_STYLE) & SS_NOPREFIX);
      HWND icon = d.Item(kIconId);
      EXPECT_EQ(c.icon, icon != nullptr);
      if (icon) EXPECT_NE(0, SendMessageA(icon, STM_GETICON, 0, 0));
      // Every line is there and the longest fits, by the text's own font.
      HDC dc = GetDC(d.Item(kTextId));
      // A fresh DC has the system font selected, so the control's own font goes in before
      // measuring; otherwise the sizes would not match what is drawn.
      HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(d.Item(kTextId), WM_GETFONT, 0, 0)));
      SIZE longest{0, 0};
      GetTextExtentPoint32A(dc, c.longest, static_cast<int>(std::strlen(c.longest)), &longest);
      TEXTMETRICA tm{};
      GetTextMetricsA(dc, &tm);
      // The old font goes back before the DC is released, since the selected one belongs to the
      // control.
      SelectObject(dc, old);
      ReleaseDC(d.Item(kTextId), dc);
      RECT text = ClientRectIn(d.hwnd(), kTextId);
      // The height is exact: "First\nSecond line\r\nThird" must take three times the line height,
      // so "\r\n" counts as one break.
      EXPECT_EQ(tm.tmHeight * c.lines, text.bottom - text.top);
      EXPECT_GE(text.right - text.left, longest.cx);
      // The width may exceed the longest line by less than one widest character, which rules out a
      // box of fixed width.
      EXPECT_LT(text.right - text.left, longest.cx + tm.tmMaxCharWidth);
      RECT client, button = ClientRectIn(d.hwnd(), d.DefaultButton());
      GetClientRect(d.hwnd(), &client);
      EXPECT_GE(button.top, text.bottom);
      EXPECT_LE(text.right, client.right);
      EXPECT_LE(button.bottom, client.bottom);
      d.Press(d.DefaultButton());
    });
    MessageBoxA(nullptr, c.text, c.caption, c.type);
    EXPECT_EQ(c.beeps, Beeps());
  }
  ClearBeeps();
}

// Keys as the dialog manager takes them; kClose closes the box instead.
constexpr UINT kClose = 0xFFFF;

TEST_F(MessageBoxDialog, EnterEscMnemonicsAndClosing) {
  Dialogs dialogs;
  struct Case {
    const char* name;
    UINT type;
    // A row with one key leaves the second element 0, which the loop skips.
    UINT keys[2];
    int result;  // 0: the box stays up
  } cases[] = {
      {"enter presses the default", MB_YESNO | MB_DEFBUTTON2, {VK_RETURN}, IDNO},
      {"tab then enter presses the focused", MB_YESNOCANCEL, {VK_TAB, VK_RETURN}, IDNO},
      {"a mnemonic presses its button", MB_ABORTRETRYIGNORE, {'I'}, IDIGNORE},
      {"esc with a cancel button", MB_YESNOCANCEL, {VK_ESCAPE}, IDCANCEL},
      {"esc on a plain ok box", MB_OK, {VK_ESCAPE}, IDOK},
      {"esc without cancel does nothing", MB_YESNO, {VK_ESCAPE}, 0},
      {"esc on abort retry ignore does nothing", MB_ABORTRETRYIGNORE, {VK_ESCAPE}, 0},
      {"closing with a cancel button", MB_RETRYCANCEL, {kClose}, IDCANCEL},
      {"closing a plain ok box", MB_OK, {kClose}, IDOK},
      {"closing without cancel does nothing", MB_YESNO, {kClose}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool stayed = false;
    dialogs.Expect("Keys", [&](DialogDriver& d) {
      for (UINT k : c.keys) {
        // Sent and not posted, so the box has dealt with the close before its visibility is
        // checked.
        if (k == kClose) SendMessageA(d.hwnd(), WM_CLOSE, 0, 0);
        else if (k) d.Key(k);
      }
      // An ended box is hidden until its loop returns.
      stayed = IsWindowVisible(d.hwnd());
      // A box that ignored the key is still modal and has to be ended here, or MessageBoxA would
      // never return.
      if (stayed) d.Press(d.DefaultButton());
    });
    int result = MessageBoxA(nullptr, "Press a key", "Keys", c.type);
    EXPECT_EQ(c.result == 0, stayed);
    // For a box that stayed up the result is only the default button pressed by the driver, so it
    // says nothing about the key.
    if (c.result) EXPECT_EQ(c.result, result);
  }
}

// A timer procedure gets no user data, so the owner and what was seen of it pass through globals.
HWND g_owner = nullptr;
BOOL g_owner_enabled = TRUE;
void CALLBACK PressRetry(HWND, UINT, UINT_PTR id, DWORD) {
  // Timers repeat until killed, so it is stopped first, before the press ends the box.
  KillTimer(nullptr, id);
  // Sampled while the box is up; by the time MessageBoxA returns, the owner is enabled again.
  g_owner_enabled = IsWindowEnabled(g_owner);
  HWND box = FindWindowA("#32770", "Timer box");
  SendMessageA(box, WM_COMMAND, MAKEWPARAM(IDRETRY, BN_CLICKED), 0);
}

TEST_F(MessageBoxDialog, TheBoxRunsTheLoopWithItsOwnerDisabledUntilAButtonEndsIt) {
  g_owner = Top("Owner", {0, 0, 400, 300});
  HWND child = Child(g_owner, 5, {10, 10, 50, 50});
  DWORD start = GetTickCount();
  // Without a window the id argument is ignored and the system picks one, which PressRetry
  // receives and kills. The timer is set before the box opens and can fire only if the box's own
  // loop dispatches messages.
  SetTimer(nullptr, 0, 150, PressRetry);
  // A child window as owner: its top-level window is the one disabled.
  EXPECT_EQ(IDRETRY, MessageBoxA(child, "Retry the download?", "Timer box", MB_RETRYCANCEL));
  // An exact match: waiting for the timer accounts for all the ticks that pass while the box is
  // up.
  EXPECT_EQ(150u, GetTickCount() - start);
  EXPECT_FALSE(g_owner_enabled);
  EXPECT_TRUE(IsWindowEnabled(g_owner));
  EXPECT_EQ(nullptr, FindWindowA("#32770", nullptr)) << "the box is gone";
  // A command that is no button of the box leaves it up.
  Dialogs dialogs;
  // IDCANCEL and IDOK are valid ids in general but not buttons of a Yes/No box, so neither may end
  // it; IDYES then does.
  dialogs.Expect("Other", [](DialogDriver& d) {
    SendMessageA(d.hwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    SendMessageA(d.hwnd(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_TRUE(IsWindowVisible(d.hwnd()));
    d.Press(IDYES);
  });
  EXPECT_EQ(IDYES, MessageBoxExA(g_owner, "Replace?", "Other", MB_YESNO, 0));
}

TEST_F(MessageBoxDialog, AnAnsweringTestDriverStillComesFirst) {
  Dialogs dialogs;
  MessageBoxes boxes;
  // The queued answer takes the box although the fixture's dialogs are in force, so no dialog
  // appears and the list of shown ones stays empty.
  boxes.Answer(IDNO, "Delete");
  EXPECT_EQ(IDNO, MessageBoxA(nullptr, "Delete all?", "Exemplar", MB_YESNO));
  EXPECT_TRUE(dialogs.shown().empty());
}

class MessageBoxOfAnotherProcess : public XprocTest {};

TEST_F(MessageBoxOfAnotherProcess, IsFoundInTheWindowTableAndPressed) {
  ChildProcess child([](ChildProcess& me) {
    MessageBoxDialogs real;  // the child's boxes are as in a real run
    CrossProcessWaits waits(3000);
    HWND owner = Top("Box owner", {0, 0, 300, 200});
    // The handle travels as hexadecimal text, and the parent gets it back through ChildWindow.
    me.Tell("ready " + Hex(HandleToValue(owner)));
    // The pressed button becomes the child's exit code, which the parent compares with IDNO.
    return MessageBoxA(owner, "Save changes to the list?", "Child box", MB_YESNOCANCEL | MB_ICONQUESTION);
  });
  HWND owner = ChildWindow(child);
  ASSERT_TRUE(owner);
  // The child serves this only in a message loop: the box's.
  SendMessageA(owner, WM_NULL, 0, 0);
  // The send before this returned only once the child was in the box's loop, so the box exists by
  // now and no polling is needed.
  HWND box = FindWindowA("#32770", "Child box");
  ASSERT_TRUE(box);
  EXPECT_EQ(GetWindowThreadProcessId(owner, nullptr), GetWindowThreadProcessId(box, nullptr));
  EXPECT_FALSE(IsWindowEnabled(owner));
  // Crosses the process boundary by window handle alone, with the same command a click on No would
  // send.
  SendMessageA(box, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), 0);
  EXPECT_EQ(IDNO, child.Wait());
}

}  // namespace
}  // namespace tw::testing
