// The address combo's keys, wheel and the drag-out of the shown page as an
// Internet shortcut.
#include <cstring>

#include "bars/URLCombo.h"
#include "controls_fixture.h"
#include "core/Paths.h"
#include "core/URLText.h"
#include "platform/testing/oledrag.h"

namespace tw::testing {
namespace {

// These tests press keys, turn the wheel and drag the icon on an address combo, and check where
// the result arrives. SetUp surrounds the combo with two plain edits that serve as focus targets,
// and the host window records the command ids posted to it. The combo's public members choose the
// targets and switch the features on, so each test sets them before it sends input. The drag tests
// build on the same SetUp and add an image list, since dragging starts at the icon.
class URLComboTest : public ControlsTest {
 protected:
  void SetUp() override {
    StartApp();
    ASSERT_TRUE(combo.Create("COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN | CBS_AUTOHSCROLL,
                             CRect(0, 0, 300, 22), &host, 100));
    ASSERT_TRUE(next.Create("EDIT", "", WS_CHILD | WS_VISIBLE, CRect(0, 40, 100, 60), &host, 101));
    ASSERT_TRUE(prev.Create("EDIT", "", WS_CHILD | WS_VISIBLE, CRect(0, 80, 100, 100), &host, 102));
  }
  // The first child of a drop-down combo is its edit control, which is the window that really
  // holds the keyboard focus.
  HWND Edit() const { return ::GetWindow(combo.m_hWnd, GW_CHILD); }
  CString ShortcutFolder() const { return CString(program.win("~shortcuts").c_str()); }

  CURLCombo combo;
  CWnd next;
  CWnd prev;
};

TEST_F(URLComboTest, KeysPostTheirCommandsOrMoveTheFocus) {
  struct Case {
    const char* name;
    bool commands_set;
    int vk;
    unsigned modifiers;
    std::vector<UINT> posted;
    const char* focus;  // "next", "prev", "edit"
  };
  const Case cases[] = {
      {"Enter posts its command", true, VK_RETURN, kNoModifiers, {32882}, "edit"},
      {"Ctrl+Down posts its command", true, VK_DOWN, kCtrl, {32883}, "edit"},
      {"Tab goes to the next window", true, VK_TAB, kNoModifiers, {}, "next"},
      {"Shift+Tab goes to the previous one", true, VK_TAB, kShift, {}, "prev"},
      {"Ctrl+Tab is left to the combo", true, VK_TAB, kCtrl, {}, "edit"},
      {"Enter without a command window", false, VK_RETURN, kNoModifiers, {}, "edit"},
      {"Ctrl+Down without one", false, VK_DOWN, kCtrl, {}, "edit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With a null command window the Enter and Ctrl+Down cases must post nothing and leave the
    // focus in the edit.
    combo.m_hWndCommand = c.commands_set ? host.m_hWnd : nullptr;
    // The two ids differ, so the recorded list tells which of the two keys was handled.
    combo.m_nEnterCommand = 32882;
    combo.m_nCtrlDownCommand = 32883;
    combo.m_hWndNext = next.m_hWnd;
    combo.m_hWndPrev = prev.m_hWnd;
    // The cases share the host, so ids recorded by an earlier case would otherwise count for this
    // one.
    host.commands.clear();
    ::SetFocus(Edit());
    PressKey(c.vk, c.modifiers);
    EXPECT_EQ(c.posted, host.commands);
    const HWND expected = std::string(c.focus) == "next" ? next.m_hWnd
                          : std::string(c.focus) == "prev" ? prev.m_hWnd
                                                           : Edit();
    EXPECT_EQ(expected, ::GetFocus());
  }
}

TEST_F(URLComboTest, TheWheelGoesToTheMainWindowWhenAsked) {
  for (BOOL forward : {FALSE, TRUE}) {
    SCOPED_TRACE(forward ? "forwarded" : "kept");
    combo.m_bForwardWheel = forward;
    ::SetFocus(Edit());
    // The log watches both windows, because the main window sees the wheel in either mode. Only
    // the edit's entry tells the modes apart.
    MessageLog log;
    log.Watch(Frame()->m_hWnd, "main");
    log.Watch(Edit(), "edit");
    TurnWheel(WHEEL_DELTA);
    // A wheel the edit does not use goes up to the main window as well.
    const std::string seen = log.Describe();
    EXPECT_NE(std::string::npos, seen.find("main WM_MOUSEWHEEL")) << seen;
    // When forwarding is on, the edit must not see the wheel message at all.
    EXPECT_EQ(forward == FALSE, seen.find("edit WM_MOUSEWHEEL") != std::string::npos) << seen;
  }
}

// Drags of the icon with no tab open: the combo text names the file and is
// the URL.
class URLComboDragTest : public URLComboTest {
 protected:
  void SetUp() override {
    URLComboTest::SetUp();
    MakeImages({RGB(0, 128, 0)});
    // The list must be attached before the resize: the combo was created 300 wide, and sizing it
    // to 320 is what moves the edit off the icon.
    combo.SetImageList(&images);
    combo.MoveWindow(0, 0, 320, 22);  // the edit makes room for the icon
    combo.m_bDragEnabled = TRUE;
    // With an active tab the drag could describe that tab's page, so the tests make sure that
    // there is none.
    ASSERT_EQ(nullptr, GetActiveBrowserView());
  }
  // Presses on the icon and moves: the drag begins.
  void DragIcon() {
    // Both points are left of x = 22, where the edit starts, so the press and the move reach the
    // combo itself and not its edit.
    MouseDown(ScreenPoint(combo.m_hWnd, 8, 10));
    MoveMouse(ScreenPoint(combo.m_hWnd, 12, 10));
    MouseUp(ScreenPoint(combo.m_hWnd, 12, 10));
  }
};

TEST_F(URLComboDragTest, TheIconOffersAShortcutFileAndTheURL) {
  combo.SetWindowText("http://a.test/x:y");
  // The plan has to exist before the drag starts, since it takes the place of a drop target and
  // keeps what was offered.
  DragPlan plan;
  DragIcon();
  ASSERT_TRUE(plan.offered().happened);
  EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_COPY), plan.offered().ok_effects);
  const CString path = ShortcutFolder() + "\\http___a.test_x_y.url";
  EXPECT_EQ(std::string("http://a.test/x:y") + '\0', plan.offered().data.at(CF_TEXT));

  const std::string& drop = plan.offered().data.at(CF_HDROP);
  ASSERT_GE(drop.size(), sizeof(DROPFILES));
  DROPFILES head;
  // The data is held as plain bytes, so the header is copied out instead of being read through a
  // cast pointer.
  std::memcpy(&head, drop.data(), sizeof head);
  // The header takes 4 + 8 + 4 + 4 = 20 bytes, and the file names follow it directly.
  EXPECT_EQ(20u, head.pFiles);
  EXPECT_EQ(0, head.pt.x);
  EXPECT_FALSE(head.fNC);
  EXPECT_FALSE(head.fWide);
  // One null ends the path and a second one ends the list. As fWide is false, the names are
  // single-byte text.
  EXPECT_EQ(std::string(path) + '\0' + '\0', drop.substr(head.pFiles));

  ASSERT_EQ(1u, combo.GetShortcutFiles().size());
  EXPECT_EQ(std::string(path), std::string(combo.GetShortcutFiles()[0]));
  // Only the file name is altered; the URL inside the shortcut keeps its colon and slashes.
  EXPECT_EQ("http://a.test/x:y", std::string(ReadURLShortcut(path)));
}

TEST_F(URLComboDragTest, NothingStartsWithoutTextDragOrImages) {
  struct Case {
    const char* name;
    const char* text;
    BOOL drag_enabled;
    bool images;
  };
  // Each case takes away just one of the three conditions, so each is shown to stop the drag by
  // itself.
  const Case cases[] = {
      {"empty text", "", TRUE, true},
      {"drag off", "http://a.test/", FALSE, true},
      {"no image list", "http://a.test/", TRUE, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    combo.SetWindowText(c.text);
    combo.m_bDragEnabled = c.drag_enabled;
    combo.SetImageList(c.images ? &images : nullptr);
    DragPlan plan;
    DragIcon();
    EXPECT_FALSE(plan.offered().happened);
    EXPECT_TRUE(combo.GetShortcutFiles().empty());
  }
}

TEST_F(URLComboDragTest, AShortcutThatCannotBeWrittenIsReportedAndNotOffered) {
  // A file where the folder should be: neither folder nor shortcut can be made.
  program.write("~shortcuts", "in the way");
  combo.SetWindowText("http://a.test/");
  DragPlan plan;
  // The answer must be waiting before the drag, because the message box opens while the drag is
  // being handled.
  boxes.Answer(IDOK, "Failed to create shortcut file.");
  DragIcon();
  EXPECT_FALSE(plan.offered().happened);
  EXPECT_TRUE(combo.GetShortcutFiles().empty());
}

TEST_F(URLComboDragTest, ClosingDeletesTheRunsShortcutsAndTheEmptyFolder) {
  struct Case {
    const char* name;
    bool foreign_file;
    bool folder_left;
  };
  const Case cases[] = {{"only our files", false, false}, {"another program's file", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<CString> files;
    {
      // A separate combo is made for each case, so its closing can be tested while the fixture's
      // own combo stays alive.
      CURLCombo other;
      ASSERT_TRUE(other.Create("COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(0, 120, 300, 142), &host,
                               103));
      other.SetImageList(&images);
      other.MoveWindow(0, 120, 320, 22);
      other.m_bDragEnabled = TRUE;
      for (const char* text : {"http://one.test/", "http://two.test/"}) {
        other.SetWindowText(text);
        DragPlan plan;
        MouseDown(ScreenPoint(other.m_hWnd, 8, 10));
        MoveMouse(ScreenPoint(other.m_hWnd, 12, 10));
        MouseUp(ScreenPoint(other.m_hWnd, 12, 10));
        clock.advance(1000);  // the next press is no double-click
      }
      // The list is copied before the window is destroyed, so the paths can still be checked after
      // the combo has gone.
      files = other.GetShortcutFiles();
      ASSERT_EQ(2u, files.size());
      // This file is not in the combo's list, so it must survive and keep the folder from being
      // empty. The folder then has to stay too.
      if (c.foreign_file) program.write("~shortcuts/other.url", "[InternetShortcut]\r\nURL=x\r\n");
      other.DestroyWindow();
    }
    for (const CString& f : files) EXPECT_FALSE(FileExists(f)) << f;
    // The attributes of a missing path read as INVALID_FILE_ATTRIBUTES, so any other value means
    // that the folder is still there.
    EXPECT_EQ(c.folder_left, ::GetFileAttributes(ShortcutFolder()) != INVALID_FILE_ATTRIBUTES);
    ::DeleteFile(ShortcutFolder() + "\\other.url");
  }
}

}  // namespace
}  // namespace tw::testing
