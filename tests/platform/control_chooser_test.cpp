// The control channel answers a process's file and folder choosers and
// reads and sets the desktop's clipboard.
#include <commdlg.h>
#include <objbase.h>
#include <shlobj.h>
#include <user/clipboard.h>
#include <winmem.h>

#include <cstring>

#include "control_fixture.h"

namespace tw::testing {
namespace {

constexpr const char* kChooserClass = "ChooserFrame";
// A window procedure has no parameter for the child, so ServeChooser leaves it here before the
// window exists.
ChildProcess* g_child = nullptr;
std::string g_start;  // the folder choosers start in

// TRUE as wParam says that the data is a path string and not an item list. The selection can only
// be set once the dialog reports that it is initialized.
int CALLBACK SelectStart(HWND hwnd, UINT msg, LPARAM, LPARAM data) {
  if (msg == BFFM_INITIALIZED) SendMessageA(hwnd, BFFM_SETSELECTIONA, TRUE, data);
  return 0;
}

// WM_COMMAND 1: an open chooser; 2: a folder chooser; each tells its result.
LRESULT CALLBACK ChooserFrameProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_COMMAND && LOWORD(wp) == 1) {
    char file[MAX_PATH] = {};
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = hwnd;
    // The list has to end in two zeros: one is written out, the other is the literal's own.
    ofn.lpstrFilter = "Favorites files(*.qkm)\0*.qkm\0";
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrInitialDir = g_start.c_str();
    // Added to a name typed without an extension, which is how the answer "Fav" finds Fav.qkm.
    ofn.lpstrDefExt = "qkm";
    // The three flags are 0x4, 0x800 and 0x1000, the 0x1804 that the test expects to read back.
    ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    // The call returns only when the chooser is closed, so the parent hears nothing until it has
    // been answered or cancelled.
    g_child->Tell(GetOpenFileNameA(&ofn) ? std::string("chose ") + file : "cancelled");
    return 0;
  }
  if (msg == WM_COMMAND && LOWORD(wp) == 2) {
    BROWSEINFOA bi{};
    bi.hwndOwner = hwnd;
    bi.lpszTitle = "Please select the folder:";
    bi.lpfn = SelectStart;
    bi.lParam = reinterpret_cast<LPARAM>(g_start.c_str());
    LPITEMIDLIST list = SHBrowseForFolderA(&bi);
    char path[MAX_PATH] = {};
    g_child->Tell(list && SHGetPathFromIDListA(list, path) ? std::string("folder ") + path : "cancelled");
    // The caller owns the list. After a cancel it is null, which CoTaskMemFree accepts.
    CoTaskMemFree(list);
    return 0;
  }
  if (msg == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcA(hwnd, msg, wp, lp);
}

int ServeChooser(ChildProcess& me) {
  g_child = &me;
  ServeControlChannel(true);
  CrossProcessWaits waits(3000);
  HWND frame = CreateWindowExA(0, kChooserClass, "Choosers", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 300, 200,
                               nullptr, nullptr, nullptr, nullptr);
  if (!frame) return 2;
  me.Tell("ready " + Hex(HandleToValue(frame)));
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}

class ControlChooser : public XprocTest {
 protected:
  void SetUp() override {
    XprocTest::SetUp();
    ASSERT_NE(0, Register(kChooserClass, ChooserFrameProc));
    // The folder and the window class have to be in place before the child starts, because the
    // child uses both.
    g_start = folder.win("files");
    folder.write("files\\Fav.qkm", "x");
    child = std::make_unique<ChildProcess>(ServeChooser);
    const std::string ready = child->Hear();
    // The child reports only after its window exists. If creation failed it ends without a word
    // and this check stops the setup. The handle starts after the six characters of "ready ".
    ASSERT_EQ(0u, ready.rfind("ready ", 0)) << ready;
    frame = ParseHandle(ready.substr(6));
    control = std::make_unique<ControlClient>(static_cast<DWORD>(child->pid()), 3000);
  }

  std::unique_ptr<ChildProcess> child;
  HWND frame = nullptr;
  std::unique_ptr<ControlClient> control;
};

TEST_F(ControlChooser, TheOpenChooserWaitsForThePathAndRefusesAMissingFile) {
  EXPECT_EQ(3, control->ChooserShown().status) << "no chooser yet";
  ASSERT_TRUE(control->Command(frame, 1));
  const ControlAnswer shown = control->ChooserShown();
  ASSERT_TRUE(shown) << shown.text;
  EXPECT_EQ(0u, shown.text.find("chooser open 0x")) << shown.text;
  EXPECT_NE(std::string::npos,
            shown.text.find(" \"Open\" folder " + QuoteText(g_start) +
                            " file \"\" ext \"qkm\" filter \"Favorites files(*.qkm)\" index 1 flags 0x1804"))
      << shown.text;
  // The channel accepts the answer even though the file is missing. The refusal is the chooser's
  // own and appears as a message box, which has to be closed before the chooser can take the next
  // name.
  ASSERT_TRUE(control->AnswerChooser("Missing"));
  const ControlAnswer box = control->MessageBoxShown();
  EXPECT_NE(std::string::npos, box.text.find("File not found.")) << box.text;
  ASSERT_TRUE(control->AnswerMessageBox(IDOK));
  ASSERT_TRUE(control->ChooserShown()) << "the chooser still waits";
  ASSERT_TRUE(control->AnswerChooser("Fav"));
  EXPECT_EQ("chose " + folder.win("files\\Fav.qkm"), child->Hear());

  ASSERT_TRUE(control->Command(frame, 1));
  ASSERT_TRUE(control->CancelChooser());
  EXPECT_EQ("cancelled", child->Hear());
}

TEST_F(ControlChooser, TheFolderChooserShowsItsStartAndTakesAFolder) {
  ASSERT_TRUE(control->Command(frame, 2));
  const ControlAnswer shown = control->ChooserShown();
  ASSERT_TRUE(shown) << shown.text;
  EXPECT_EQ(0u, shown.text.find("chooser folder 0x")) << shown.text;
  EXPECT_NE(std::string::npos,
            shown.text.find(" \"Please select the folder:\" folder " + QuoteText(g_start) + " file \"\""))
      << shown.text;
  // The answer is given as a Linux path while the child reports the Windows form of the same
  // folder.
  ASSERT_TRUE(control->AnswerChooser(folder.linux_path()));
  std::string expected = folder.win_path();
  // The chooser's path has no closing separator, so the last character is dropped before
  // comparing.
  expected.pop_back();
  EXPECT_EQ("folder " + expected, child->Hear());
}

TEST_F(ControlChooser, TheClipboardIsReadAndSetThroughTheChannel) {
  ControlAnswer set = control->SetClipboardText("from the channel");
  ASSERT_TRUE(set) << set.text;
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE h = GetClipboardData(CF_TEXT);
  ASSERT_NE(nullptr, h);
  EXPECT_STREQ("from the channel", static_cast<const char*>(GlobalLock(h)));
  GlobalUnlock(h);
  // Discards the text set above, which is why CF_TEXT gives status 3 further down. The clipboard
  // was opened without a window, hence the owner of zero.
  EmptyClipboard();
  // The length is given because the data contains zeros: without it the string would end after the
  // first byte.
  const std::string bytes("\x05\x00\x00\x00\xAB", 5);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  GlobalUnlock(block);
  // From here on the block belongs to the clipboard and must not be freed or written to, so it is
  // filled and unlocked beforehand.
  SetClipboardData(RegisterClipboardFormatA("Tarnwick-Favorite"), block);
  CloseClipboard();
  const ControlAnswer seen = control->Clipboard();
  ASSERT_TRUE(seen) << seen.text;
  // The newline right after the name shows that this is the only format listed. The sequence
  // number itself is left open.
  EXPECT_EQ(0u, seen.text.find("formats Tarnwick-Favorite\nowner 0x00000000\nsequence ")) << seen.text;
  EXPECT_EQ(bytes, control->ClipboardData("Tarnwick-Favorite").text);
  EXPECT_EQ(3, control->ClipboardData("CF_TEXT").status);
  ASSERT_TRUE(control->SetClipboardData("Tarnwick-Favorite", "\x01\x02"));
  ASSERT_TRUE(OpenClipboard(nullptr));
  h = GetClipboardData(RegisterClipboardFormatA("Tarnwick-Favorite"));
  ASSERT_NE(nullptr, h);
  // GlobalSize has to be exactly 2: binary data gets no closing zero added. The handle still
  // belongs to the clipboard and is only unlocked.
  EXPECT_EQ(std::string("\x01\x02"), std::string(static_cast<const char*>(GlobalLock(h)), GlobalSize(h)));
  GlobalUnlock(h);
  CloseClipboard();
}

}  // namespace
}  // namespace tw::testing
