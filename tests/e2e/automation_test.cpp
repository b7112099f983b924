// Other programs drive the running browser through its automation object
// "Tarnwick.API": this test process and children of it are clients of the
// real tarnwick, finding it by the ProgID.
#include "e2e_fixture.h"

#include <csignal>
#include <optional>

#include <com/dispatch.h>

#include "platform/testing/base.h"
#include "platform/testing/child.h"
#include "platform/testing/registry.h"
#include "platform/testing/user.h"

namespace tw::testing {
namespace {

constexpr UINT kCloseTab = 32921;            // Close
constexpr UINT kToggleScripting = 33210;     // Enable Script Control
// Control ID of the edit field in the dialog that InputBox opens.
constexpr int kInputEdit = 1127;

VARIANT Long(LONG n) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = n;
  return v;
}

// A VARIANT_BOOL is -1 for true, not 1, so the value goes through the two constants and not
// through a plain cast.
VARIANT Bool(bool b) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BOOL;
  v.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}

// Owns one BSTR for as long as the Text lives. A VARIANT copied from v into an argument list
// shares the pointer and owns nothing, so the Text has to outlive the call it is passed to.
struct Text {
  VARIANT v;
  explicit Text(const std::string& s) {
    VariantInit(&v);
    // Widens char by char without decoding, which is exact for ASCII text; Call narrows answers
    // the same way.
    std::u16string w(s.begin(), s.end());
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(w.data()), static_cast<UINT>(w.size()));
  }
  ~Text() { VariantClear(&v); }
};

// The object as a client holds it; answers shown as "I4 3", "BOOL 1",
// "BSTR text", "EMPTY" or "error 0x...".
class Client {
 public:
  Client() = default;
  ~Client() { Release(); }
  // Needs COM initialised in the calling process and no object held, since m_api is overwritten
  // without a release. The result is the first failure, from the ProgID lookup or from the
  // creation.
  HRESULT Create() {
    CLSID clsid{};
    HRESULT hr = CLSIDFromProgID(u"Tarnwick.API", &clsid);
    if (SUCCEEDED(hr))
      hr = CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, reinterpret_cast<void**>(&m_api));
    return hr;
  }
  // May be called repeatedly: the tests let go early, and the destructors call it again on a null
  // pointer.
  void Release() {
    if (m_api) m_api->Release();
    m_api = nullptr;
  }
  // Late-bound call: the name is turned into a DISPID, that is invoked with flags, and the outcome
  // becomes one string. A failure of either step gives the same "error 0x..." form, so tests
  // compare refusals just like answers.
  std::string Call(const char16_t* name, std::vector<VARIANT> args = {}, WORD flags = DISPATCH_METHOD) {
    if (!m_api) return "no object";
    LPOLESTR names[] = {const_cast<LPOLESTR>(reinterpret_cast<const OLECHAR*>(name))};
    DISPID id = 0;
    HRESULT hr = m_api->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
    VARIANT r;
    VariantInit(&r);
    if (SUCCEEDED(hr)) hr = com::DispInvokeId(m_api, id, flags, args, &r);
    std::string shown;
    if (FAILED(hr)) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "error 0x%08X", static_cast<unsigned>(hr));
      shown = buf;
    } else if (r.vt == VT_I4) {
      shown = "I4 " + std::to_string(r.lVal);
    } else if (r.vt == VT_BOOL) {
      shown = std::string("BOOL ") + (r.boolVal ? "1" : "0");
    } else if (r.vt == VT_BSTR) {
      // The length comes from the BSTR itself, and SysStringLen is 0 for a null one, so a null and
      // an empty string both show as "BSTR " with the trailing space.
      shown = "BSTR " + std::string(r.bstrVal, r.bstrVal + SysStringLen(r.bstrVal));
    } else {
      shown = r.vt == VT_EMPTY ? "EMPTY" : "vt " + std::to_string(r.vt);
    }
    // Frees a returned string, whose text has been copied into shown by now.
    VariantClear(&r);
    return shown;
  }
  std::string Get(const char16_t* name) { return Call(name, {}, DISPATCH_PROPERTYGET); }
  // Reads the number back out of the shown form: "I4 12" gives 12. An error or an answer of
  // another type gives -99.
  LONG Number(const char16_t* name, std::vector<VARIANT> args = {}) {
    const std::string s = Call(name, std::move(args));
    return s.rfind("I4 ", 0) == 0 ? std::stol(s.substr(3)) : -99;
  }

 private:
  IDispatch* m_api = nullptr;
};

class AutomationE2E : public TarnwickTest {
 protected:
  // The object is released here because the client member is destroyed only after this body, when
  // CoUninitialize has already run.
  ~AutomationE2E() override {
    client.Release();
    if (m_com) CoUninitialize();
  }
  // The settings land at the end of the [Generic] section, so each needs its own "Key=value\r\n".
  // A test may call this again once the previous program has ended.
  void StartWith(const std::string& settings = "EnableScript=1\r\n") {
    program.Write("Tarnwick.ini",
                  "[Generic]\r\nInitialize=0\r\nQueryDefaultBrowser=0\r\nAlertQuit=0\r\n" + settings);
    main = StartMain();
    ASSERT_TRUE(main) << program.Report();
    JoinDesktop();
  }
  // Does each step only once, so a test can join before any program runs and StartWith can call it
  // again. A failed CoInitialize leaves m_com false, and the destructor then skips CoUninitialize.
  void JoinDesktop() {
    if (!desktop) desktop.emplace(program.desktop_folder());
    if (!m_com) m_com = SUCCEEDED(CoInitialize(nullptr));
  }
  ControlClient Control() const { return program.Control(first); }
  bool Idle() { return static_cast<bool>(Control().Wait({"idle"}, 15000)); }
  // The visible flag of the main window as the desktop shows it.
  bool MainVisible() {
    // A window missing from the tree also counts as not visible, which is why the tests check that
    // the program still runs beside this.
    for (const WindowLine& w : Control().Tree())
      if (w.hwnd == main) return w.visible;
    return false;
  }

  ScopedRegistry registry;
  std::optional<ScopedDesktopFolder> desktop;
  HWND main = nullptr;
  Client client;

 private:
  bool m_com = false;
};

// Follows two tabs by ID: A at index 0 and B at index 1. The refused close leaves the count at 2,
// closing B makes it 1, and closing A by its ID makes it 0.
TEST_F(AutomationE2E, DocumentIDsSwitchesAndCommands) {
  StartWith("EnableScript=1\r\nDoNotCloseNavigateLocked=1\r\nActiveNewWindow=1\r\n");
  ASSERT_EQ(S_OK, client.Create()) << program.Report();
  const std::string a = Page("A"), b = Page("B"), c = Page("C");
  Text ta(a), tb(b), tc(c);
  const LONG ida = client.Number(u"NewWindow", {ta.v, Bool(true)});
  const LONG idb = client.Number(u"NewWindow", {tb.v, Bool(true)});
  ASSERT_NE(0, ida);
  ASSERT_NE(0, idb);
  ASSERT_TRUE(Idle());
  EXPECT_EQ("I4 2", client.Call(u"GetCount"));
  EXPECT_EQ("I4 0", client.Call(u"GetIndex", {Long(ida)}));
  EXPECT_EQ("I4 1", client.Call(u"GetIndex", {Long(idb)}));
  EXPECT_EQ(idb, client.Number(u"GetDocumentID", {Long(1)}));
  // Navigate goes to the tab the ID names, not the active one.
  EXPECT_EQ("EMPTY", client.Call(u"Navigate", {Long(ida), tc.v}));
  ASSERT_TRUE(Idle());
  // URL reads the active tab, so it still answers B although A has been sent to C. Only after
  // ActiveIndex is put to 0 does it answer C.
  EXPECT_EQ("BSTR " + b, client.Get(u"URL"));
  EXPECT_EQ("BOOL 0", client.Call(u"IsBusy", {Long(ida)}));
  EXPECT_EQ("EMPTY", client.Call(u"ActiveIndex", {Long(0)}, DISPATCH_PROPERTYPUT));
  ASSERT_TRUE(Idle());
  EXPECT_EQ("BSTR " + c, client.Get(u"URL"));
  // Picture and sound keep their places.
  EXPECT_EQ("EMPTY", client.Call(u"SetSecurity", {Long(ida), Bool(true), Bool(true), Bool(true), Bool(true),
                                                  Bool(true), Bool(false), Bool(true)}));
  // Of the seven switches passed only the sixth is false. Arguments taken in reverse would put
  // that false in second place, and these two answers would tell.
  EXPECT_EQ("BOOL 1", client.Call(u"IsPictureEnabled", {Long(ida)}));
  EXPECT_EQ("BOOL 0", client.Call(u"IsSoundEnabled", {Long(ida)}));
  // A command runs; the same command disabled (a locked tab that may not
  // close) does nothing.
  EXPECT_EQ("EMPTY", client.Call(u"SetNavigateLock", {Long(ida), Bool(true)}));
  // The command has no tab argument and acts on the active tab, here the locked A. Once
  // ActiveIndex is 1, the same command closes the unlocked B.
  EXPECT_EQ("EMPTY", client.Call(u"ExecCommand", {Long(kCloseTab)}));
  ASSERT_TRUE(Idle());
  EXPECT_EQ("I4 2", client.Call(u"GetCount"));
  EXPECT_EQ("EMPTY", client.Call(u"ActiveIndex", {Long(1)}, DISPATCH_PROPERTYPUT));
  EXPECT_EQ("EMPTY", client.Call(u"ExecCommand", {Long(kCloseTab)}));
  ASSERT_TRUE(Idle());
  EXPECT_EQ("I4 1", client.Call(u"GetCount"));
  EXPECT_EQ("I4 -1", client.Call(u"GetIndex", {Long(idb)}));
  // Close by ID; an ID of no tab gives the neutral answers.
  EXPECT_EQ("EMPTY", client.Call(u"SetNavigateLock", {Long(ida), Bool(false)}));
  EXPECT_EQ("EMPTY", client.Call(u"Close", {Long(ida)}));
  ASSERT_TRUE(Idle());
  EXPECT_EQ("I4 0", client.Call(u"GetCount"));
  EXPECT_EQ("I4 -1", client.Call(u"GetIndex", {Long(ida)}));
  EXPECT_EQ("BOOL 0", client.Call(u"IsPictureEnabled", {Long(ida)}));
  // Calls that fit no member.
  EXPECT_EQ("error 0x80020006", client.Call(u"NoSuchMember"));
  EXPECT_EQ("error 0x8002000E", client.Call(u"GetCount", {Long(1)}));
  EXPECT_EQ("error 0x80020003", client.Call(u"GetCount", {}, DISPATCH_PROPERTYGET));
  // Let go before the close: a client that still holds an object keeps the program running hidden,
  // and the wait for its exit would run out.
  client.Release();
  ASSERT_TRUE(Control().Post(main, WM_CLOSE, 0, 0));
  EXPECT_EQ(0, program.WaitForExit(first, 15000));
}

// A child process blocks inside InputBox while this process makes calls on its own object. It then
// fills in and confirms the dialog, and the child reports what it was answered.
TEST_F(AutomationE2E, AnotherClientIsAnsweredWhileAPromptWaits) {
  StartWith();
  ASSERT_EQ(S_OK, client.Create()) << program.Report();
  ChildProcess asker([](ChildProcess& me) {
    CoInitialize(nullptr);
    Client c;
    if (FAILED(c.Create())) return 1;
    Text prompt("Name?"), first("first");
    const std::string answer = c.Call(u"InputBox", {prompt.v, first.v});
    me.Tell(answer + " / " + c.Get(u"Result"));
    return 0;
  });
  // The dialog on screen shows that the child's call is under way, so the calls below really fall
  // within the prompt.
  HWND dialog = program.WaitForWindow("#32770");
  ASSERT_TRUE(dialog) << program.Report();
  // The prompt's loop serves this client meanwhile.
  EXPECT_EQ("I4 0", client.Call(u"GetCount"));
  EXPECT_EQ("I4 " + std::to_string(reinterpret_cast<LONG_PTR>(main)), client.Get(u"Handle"));
  HWND edit = nullptr;
  for (const WindowLine& w : Control().Tree())
    if (w.parent == dialog && w.id == kInputEdit) edit = w.hwnd;
  ASSERT_TRUE(edit);
  // Replaces the default "first", so the answer "typed" must come from the edit field and not from
  // the argument.
  ASSERT_TRUE(Control().SendText(edit, WM_SETTEXT, 0, "typed"));
  ASSERT_TRUE(Control().Post(dialog, WM_COMMAND, IDOK, 0));
  EXPECT_EQ("BSTR typed / I4 1", asker.Hear());
  client.Release();
  ASSERT_TRUE(Control().Post(main, WM_CLOSE, 0, 0));
  EXPECT_EQ(0, program.WaitForExit(first, 15000));
}

// The object is made while scripting is on and kept across the switch. The count of 1 beforehand
// shows that the later 0 comes from the switch and not from an empty browser; Handle answers as
// before.
TEST_F(AutomationE2E, ScriptingTurnedOffLeavesTheGatedMembersNeutral) {
  StartWith();
  ASSERT_EQ(S_OK, client.Create()) << program.Report();
  Text ta(Page("A"));
  ASSERT_NE(0, client.Number(u"NewWindow", {ta.v, Bool(true)}));
  ASSERT_TRUE(Idle());
  EXPECT_EQ("I4 1", client.Call(u"GetCount"));
  ASSERT_TRUE(Control().Command(main, kToggleScripting));
  ASSERT_TRUE(Idle());
  EXPECT_EQ("I4 0", client.Call(u"GetCount"));
  EXPECT_EQ("I4 -1", client.Get(u"ActiveIndex"));
  EXPECT_EQ("BSTR ", client.Get(u"URL"));
  EXPECT_EQ("I4 0", client.Get(u"Version"));
  EXPECT_EQ("I4 " + std::to_string(reinterpret_cast<LONG_PTR>(main)), client.Get(u"Handle"));
  client.Release();
  ASSERT_TRUE(Control().Post(main, WM_CLOSE, 0, 0));
  EXPECT_EQ(0, program.WaitForExit(first, 15000));
}

TEST_F(AutomationE2E, ClosedWhileAClientHoldsAnObjectItHidesUntilTheClientLetsGoOrEnds) {
  for (const bool ends : {false, true}) {
    SCOPED_TRACE(ends ? "the client ends" : "the client lets go");
    StartWith();
    ChildProcess holder([](ChildProcess& me) {
      CoInitialize(nullptr);
      Client c;
      if (FAILED(c.Create())) return 1;
      me.Tell("made");
      // _exit runs no destructors, so ~Client never releases the object and the end of the process
      // is all the program can notice.
      if (me.Hear() == "end") _exit(0);  // without letting go
      c.Release();
      me.Tell("released");
      return 0;
    });
    ASSERT_EQ("made", holder.Hear());
    ASSERT_TRUE(Control().Post(main, WM_CLOSE, 0, 0));
    // The close is only posted, so the program must settle before its state says anything.
    ASSERT_TRUE(Idle());
    EXPECT_TRUE(program.Running(first));
    EXPECT_FALSE(MainVisible());
    holder.Tell(ends ? "end" : "release");
    EXPECT_EQ(0, program.WaitForExit(first, 15000)) << program.Report();
  }
}

// Creation is tried with no program running, with one running that has scripting off, and after
// that one has exited. None may succeed, and the last attempt must not bring a program up.
TEST_F(AutomationE2E, WithScriptingOffNoObjectIsMade) {
  // No program at all.
  JoinDesktop();
  EXPECT_NE(S_OK, client.Create());
  StartWith("EnableScript=0\r\n");
  EXPECT_NE(S_OK, client.Create());
  ASSERT_TRUE(Control().Post(main, WM_CLOSE, 0, 0));
  EXPECT_EQ(0, program.WaitForExit(first, 15000));
  // Nothing was started for the client.
  EXPECT_NE(S_OK, client.Create());
  EXPECT_FALSE(program.Running(first));
}

TEST_F(AutomationE2E, AClientKilledMidCallOrNeverReadingLeavesTheOthersServedAndTheWindowFree) {
  // A prompt's answer goes to a client that is gone, or to one stopped
  // before it reads (an answer of 2 MB, more than the connection holds).
  const std::string big(1 << 20, 'b');
  for (const bool killed : {true, false}) {
    SCOPED_TRACE(killed ? "killed while the prompt waits" : "never reads its answer");
    StartWith();
    ASSERT_EQ(S_OK, client.Create()) << program.Report();
    ChildProcess asker([&](ChildProcess& me) {
      CoInitialize(nullptr);
      Client c;
      if (FAILED(c.Create())) return 1;
      // The dialog is confirmed unedited, so the default comes back as the answer: 1,048,576
      // characters of two bytes each make the 2 MB.
      Text prompt("Name?"), dflt(killed ? "first" : big);
      // Told before the call, since InputBox blocks. In neither case does the test wait for
      // "answered".
      me.Tell("asking");
      c.Call(u"InputBox", {prompt.v, dflt.v});
      me.Tell("answered");
      return 0;
    });
    ASSERT_EQ("asking", asker.Hear());
    HWND dialog = program.WaitForWindow("#32770");
    ASSERT_TRUE(dialog) << program.Report();
    if (killed)
      asker.Kill();
    else
      ASSERT_EQ(0, kill(asker.pid(), SIGSTOP));
    // Confirming makes the program send an answer nobody reads. The wait for the dialog to vanish
    // shows that this does not hold up its window.
    ASSERT_TRUE(Control().Post(dialog, WM_COMMAND, IDOK, 0));
    ASSERT_TRUE(Control().Wait({"no-window class \"#32770\""}, 15000));
    // The others are served as before.
    EXPECT_EQ("I4 0", client.Call(u"GetCount"));
    Text ta(Page("A"));
    EXPECT_NE(0, client.Number(u"NewWindow", {ta.v, Bool(true)}));
    ASSERT_TRUE(Idle());
    EXPECT_EQ("I4 1", client.Call(u"GetCount"));
    client.Release();
    // Closed, the program waits only for a client still alive, and ends
    // with it.
    ASSERT_TRUE(Control().Post(main, WM_CLOSE, 0, 0));
    // A stopped process is still alive and holds its object, so the program stays, hidden, until
    // the kill. A client killed earlier holds nothing back, and the exit follows directly.
    if (!killed) {
      ASSERT_TRUE(Idle());
      EXPECT_TRUE(program.Running(first));
      EXPECT_FALSE(MainVisible());
      asker.Kill();
    }
    EXPECT_EQ(0, program.WaitForExit(first, 15000)) << program.Report();
  }
}

}  // namespace
}  // namespace tw::testing
