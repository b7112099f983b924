// The automation object's prompts and boxes, the output bar, the
// favorites file and the program's end while clients hold objects.
#include "automation_fixture.h"

#include "bars/OutputBar.h"
#include "favorites/FavoritesFile.h"
#include "platform/testing/dialog.h"
#include "res/resource.h"
#include "tests/favorites/favorites_fixture.h"

namespace tw::testing {
namespace {

// Drives the automation object by member name, as a script would, and checks the effects in
// dialogs, message boxes, the output bar and files on disk. Each test calls StartWithObject first
// and compares the text that Call, Get and Put return. Answers for dialogs and boxes are set up
// before the call that opens them. Release gives up the test's reference and clears api, so the
// base destructor does not release it again; the lifetime tests use it to let the last object go
// in mid-test and then pump messages.
class AutomationFiles : public AutomationTest {
 protected:
  void Release() {
    if (api) api->Release();
    api = nullptr;
  }
};

TEST_F(AutomationFiles, PromptsAnswerTheTextAndSetResult) {
  ASSERT_TRUE(StartWithObject());
  struct Case {
    const char* member;
    int dialog;
    int button;
    const char* shown;
    const char* result;
  };
  const Case kCases[] = {
      {"InputBox", IDD_INPUT_BOX, IDOK, "BSTR typed", "I4 1"},
      {"InputBox", IDD_INPUT_BOX, IDCANCEL, "BSTR first", "I4 0"},
      {"MaskedInputBox", IDD_MASKED_INPUT_BOX, IDOK, "BSTR typed", "I4 1"},
      {"MaskedInputBox", IDD_MASKED_INPUT_BOX, IDCANCEL, "BSTR first", "I4 0"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.member) + (c.button == IDOK ? " OK" : " Cancel"));
    // Result starts at 7, a value neither button gives, so the 1 or 0 read at the end of the round
    // must come from this prompt.
    Put("Result", Long(7));
    std::string seen, served;
    // The handler runs inside the Call below, while the dialog is open. It fills seen and served
    // through references, so both must be declared before it and outlive that call.
    dialogs.Expect(c.dialog, [&](DialogDriver& d) {
      seen = d.Caption() + "|" + d.Text(IDC_INPUT_PROMPT) + "|" + d.Text(IDC_INPUT_TEXT);
      // Other calls are answered while the prompt waits.
      served = Call("GetCount");
      d.SetText(IDC_INPUT_TEXT, "typed");
      d.Press(c.button);
    });
    // The handler changes the text before either button is pressed, so the Cancel rows show that
    // the edit is dropped and the caller's "first" comes back.
    EXPECT_EQ(c.shown, Call(c.member, {"Your name?", "first"}));
    EXPECT_EQ("Tarnwick|Your name?|first", seen);
    EXPECT_EQ("I4 0", served);
    EXPECT_EQ(c.result, Get("Result"));
  }
}

TEST_F(AutomationFiles, MessageBoxes) {
  ASSERT_TRUE(StartWithObject());
  boxes.Answer(IDOK, "Hello");
  // MessageBox gives no value even though a button was pressed, while MsgBox below hands back the
  // button's id.
  EXPECT_EQ("EMPTY", Call("MessageBox", {"Hello"}));
  boxes.Answer(IDNO, "Go on?");
  EXPECT_EQ("I4 " + std::to_string(IDNO), Call("MsgBox", {"Go on?", "Question", Long(MB_YESNO)}));
  ASSERT_EQ(2u, boxes.shown().size());
  EXPECT_EQ(std::string(AfxGetAppName()), boxes.shown()[0].caption);
  // The type packs the icon and the button set into one number, so each is masked out before it is
  // compared.
  EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), boxes.shown()[0].type & MB_ICONMASK);
  EXPECT_EQ("Question", boxes.shown()[1].caption);
  EXPECT_EQ(static_cast<UINT>(MB_YESNO), boxes.shown()[1].type & MB_TYPEMASK);
  EXPECT_EQ(Frame()->GetSafeHwnd(), boxes.shown()[1].owner);
}

TEST_F(AutomationFiles, OutputBarLines) {
  ASSERT_TRUE(StartWithObject());
  COutputBar& bar = Frame()->GetOutputBar();
  EXPECT_EQ("I4 -1", Get("OutputCurSel"));
  EXPECT_EQ("EMPTY", Call("OutputAddString", {"one\n\n"}));
  EXPECT_EQ("EMPTY", Call("OutputAddString", {"two"}));
  EXPECT_EQ("EMPTY", Call("OutputInsertString", {Long(0), "zero"}));
  // Index -1 appends. The bar now holds "zero", "one\n", "two", "three", so the count is 4 and the
  // selection sits on the last line, index 3.
  EXPECT_EQ("EMPTY", Call("OutputInsertString", {Long(-1), "three"}));
  EXPECT_EQ("I4 4", Call("OutputGetCount"));
  EXPECT_EQ("I4 3", Get("OutputCurSel"));
  // Only one line feed goes.
  EXPECT_EQ("BSTR one\n", Call("OutputGetString", {Long(1)}));
  // An index past either end gives an empty text and no error.
  EXPECT_EQ("BSTR ", Call("OutputGetString", {Long(4)}));
  EXPECT_EQ("BSTR ", Call("OutputGetString", {Long(-1)}));
  // An index that is too large leaves the selection at 3, but a negative one such as the -5 below
  // clears it to -1.
  EXPECT_EQ("EMPTY", Put("OutputCurSel", Long(99)));
  EXPECT_EQ("I4 3", Get("OutputCurSel"));
  EXPECT_EQ("EMPTY", Put("OutputCurSel", Long(1)));
  EXPECT_EQ("I4 1", Get("OutputCurSel"));
  EXPECT_EQ("EMPTY", Put("OutputCurSel", Long(-5)));
  EXPECT_EQ("I4 -1", Get("OutputCurSel"));
  EXPECT_EQ("EMPTY", Call("OutputDeleteString", {Long(9)}));
  // Deleting index 9 did nothing. This call removes "zero", so "one\n" moves up to index 0 and
  // three lines are left.
  EXPECT_EQ("EMPTY", Call("OutputDeleteString", {Long(0)}));
  EXPECT_EQ("BSTR one\n", Call("OutputGetString", {Long(0)}));
  EXPECT_EQ("I4 3", Call("OutputGetCount"));
  EXPECT_EQ("EMPTY", Call("OutputClear"));
  EXPECT_EQ("I4 0", Call("OutputGetCount"));
  EXPECT_EQ("EMPTY", Put("OutputScript", "again.js"));
  EXPECT_EQ("BSTR again.js", Get("OutputScript"));
  EXPECT_STREQ("again.js", bar.GetScriptName());
  EXPECT_EQ("BOOL 0", Get("OutputVisible"));
  EXPECT_EQ("EMPTY", Put("OutputVisible", Bool(true)));
  EXPECT_TRUE(bar.IsWindowVisible());
  EXPECT_EQ("BOOL 1", Get("OutputVisible"));
  EXPECT_EQ("EMPTY", Put("OutputVisible", Bool(false)));
  EXPECT_EQ("BOOL 0", Get("OutputVisible"));
}

TEST_F(AutomationFiles, SwitchingTheFavoritesFileSavesTheChangesFirst) {
  ASSERT_TRUE(StartWithObject("EnableScript=1\r\nAlertQuit=0\r\n"));
  favtest::AddItem(Frame()->GetFavoritesRoot(), "unsaved", "http://u/");
  Frame()->SetFavoritesChanged();
  // The setting holds the bare name, while the property answers with the full path in the program
  // folder.
  EXPECT_EQ("BSTR " + program.win("Favorite.qkm"), Get("FavoriteFile"));
  // While the editing tool runs the file stays.
  HANDLE hMutex = CreateMutexA(nullptr, FALSE, "Tarnwick-Markwright-Mutex");
  EXPECT_EQ("EMPTY", Put("FavoriteFile", "Other.qkm"));
  // The refused Put answers EMPTY like a successful one, so the setting has to show that nothing
  // was switched.
  EXPECT_STREQ("Favorite.qkm", Frame()->GetSettings().FavoriteFile);
  CloseHandle(hMutex);
  EXPECT_EQ("EMPTY", Put("FavoriteFile", "Other.qkm"));
  EXPECT_EQ("BSTR " + program.win("Other.qkm"), Get("FavoriteFile"));
  CFavoriteFolder links, favorites;
  // The old file is read back from disk: it must hold the item that was only in memory before the
  // switch.
  ASSERT_EQ(FAVORITES_LOADED, LoadFavoritesFile(program.win("Favorite.qkm").c_str(), links, favorites));
  EXPECT_EQ("unsaved", favtest::Dump(favorites));
  // A copy anywhere.
  EXPECT_EQ("BOOL 1", Call("SaveFavorite", {program.win("copy.qkm")}));
  EXPECT_TRUE(program.exists("copy.qkm"));
  EXPECT_EQ("BOOL 0", Call("SaveFavorite", {program.win("no folder\\copy.qkm")}));
}

TEST_F(AutomationFiles, ClosedWhileAnObjectIsHeldTheWindowHidesUntilItGoes) {
  ASSERT_TRUE(StartWithObject("EnableScript=1\r\nAlertQuit=0\r\n"));
  ASSERT_NE(nullptr, Open("a"));
  const HWND hFrame = Frame()->GetSafeHwnd();
  // Hidden by the user (as in the tray), the window outlives the last
  // object: only a close hands the end to the clients.
  Frame()->ShowWindow(SW_HIDE);
  // MakeObject releases the current object before it makes the next, so for a moment the test
  // holds none while the window is hidden. Pump then gives any end this might have requested the
  // chance to show.
  ASSERT_TRUE(MakeObject());
  runner->Pump();
  EXPECT_FALSE(runner->quit_pending());
  ASSERT_TRUE(IsWindow(hFrame));
  Frame()->ShowWindow(SW_SHOW);
  // Closed now: it hides, its pages close, and the program stays.
  EXPECT_EQ(std::nullopt, runner->Close());
  ASSERT_TRUE(IsWindow(hFrame));
  EXPECT_FALSE(IsWindowVisible(hFrame));
  EXPECT_TRUE(Frame()->IsHiddenForClients());
  EXPECT_EQ("I4 0", Call("GetCount"));
  // The handle comes back as a 32-bit I4. Going through LONG_PTR widens it with its sign to
  // pointer size before the cast.
  EXPECT_EQ(hFrame, reinterpret_cast<HWND>(static_cast<LONG_PTR>(LongOf(Get("Handle")))));
  EXPECT_NE(std::string::npos, program.read("LastWnd.ini").find("http://a.test/"));
  // The last object goes: the program ends, without saving its files over.
  const std::string lastWnd = program.read("LastWnd.ini");
  Release();
  runner->Pump();
  EXPECT_TRUE(runner->quit_pending());
  EXPECT_FALSE(IsWindow(hFrame));
  EXPECT_EQ(lastWnd, program.read("LastWnd.ini"));
  runner->Finish();
}

TEST_F(AutomationFiles, AnExitCommandDuringAPromptWaitsForItsEnd) {
  ASSERT_TRUE(StartWithObject("EnableScript=1\r\nAlertQuit=0\r\n"));
  const HWND hFrame = Frame()->GetSafeHwnd();
  bool bWaited = false;
  dialogs.Expect(IDD_INPUT_BOX, [&](DialogDriver& d) {
    Call("ExecCommand", {Long(ID_APP_EXIT)});
    // Emptying the queue gives a posted close its chance to run while the prompt is still open.
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    // Noted inside the handler, because the waiting can be seen only while the prompt is up.
    bWaited = IsWindow(hFrame) && IsWindowVisible(hFrame) && Frame()->IsCloseWaiting();
    d.Press(IDCANCEL);
  });
  EXPECT_EQ("BSTR x", Call("InputBox", {"Prompt", "x"}));
  EXPECT_TRUE(bWaited);
  // After the prompt the close runs; the object still held keeps the
  // program until it goes.
  runner->Pump();
  ASSERT_TRUE(IsWindow(hFrame));
  EXPECT_FALSE(IsWindowVisible(hFrame));
  // The close has only hidden the window so far; giving up this reference is what lets the program
  // end.
  Release();
  runner->Pump();
  EXPECT_TRUE(runner->quit_pending());
  runner->Finish();
}

}  // namespace
}  // namespace tw::testing
