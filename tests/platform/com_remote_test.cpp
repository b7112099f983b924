// Local servers and their clients in other processes: registration and
// lookup through the desktop, calls run on the server's UI thread (inside
// modal loops too), remote references, bounds for a gone or hung server,
// and the references of a client that goes.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include <windows.h>

#include "com_test_objects.h"
#include "platform/testing/base.h"
#include "platform/testing/child.h"
#include "platform/testing/com.h"
#include "platform/testing/registry.h"
#include "platform/testing/user.h"
#include "platform/testing/xproc.h"

namespace tw::testing {
namespace {

// {3F2A0C11-5B7D-4E21-A0F3-6C8D9E1B2A47}
constexpr CLSID kClsid = {0x3F2A0C11, 0x5B7D, 0x4E21, {0xA0, 0xF3, 0x6C, 0x8D, 0x9E, 0x1B, 0x2A, 0x47}};
// Must spell the same identifier as kClsid: ServeClass writes the ProgID under this text but
// registers the factory with the binary form.
constexpr char kClsidText[] = "{3F2A0C11-5B7D-4E21-A0F3-6C8D9E1B2A47}";

ChildProcess* g_me = nullptr;  // in the serving child: the line to the test
// Set by whichever process serves: ServeClass in the child, or the test itself when the client is
// the child. Where compares the running thread with it.
DWORD g_ui_thread = 0;
// Set when the child's nested loop starts and cleared by kLeaveModal; it is both the loop's
// condition and what Where reports.
bool g_in_modal = false;
std::atomic<int> g_live{0};  // Served objects alive in this process

// The served object. Add(a, [b = 10]); Text property; Not(bool); Child makes
// another object; Echo(v) answers v; Same(o) tells whether o is the object
// it was given by Child; Where: "ui" or "other", with " modal" inside the
// child's modal loop; Live counts the objects; Wait holds the call until
// the test says "go".
class Served : public com::Dispatch<Served> {
 public:
  Served() { ++g_live; }
  // An object holds one reference to its child, so releasing the last reference to the parent can
  // end both.
  ~Served() override {
    if (m_child) m_child->Release();
    --g_live;
  }
  static std::span<const com::DispMember<Served>> Members() {
    using com::DispCall;
    using com::DispKind;
    // Built on the first call and kept for the life of the process, so the returned span stays
    // valid.
    static const std::vector<com::DispMember<Served>> members = {
        {"Add", 1, DispKind::Method, {VT_I4, VT_I4},
         [](Served&, DispCall& c) { return c.ReturnLong(c.args[0].lVal + (c.Missing(1) ? 10 : c.args[1].lVal)); },
         {}, VT_VARIANT, 1},
        {"Text", 2, DispKind::Property, {},
         [](Served& s, DispCall& c) { return c.ReturnString(s.m_text); },
         [](Served& s, DispCall& c) {
           // The length comes from the BSTR, not from a search for NUL, so embedded NULs are kept.
           s.m_text.assign(c.Value().bstrVal, SysStringLen(c.Value().bstrVal));
           return S_OK;
         },
         VT_BSTR},
        {"Not", 3, DispKind::Method, {VT_BOOL}, [](Served&, DispCall& c) { return c.ReturnBool(!c.args[0].boolVal); }},
        {"Child", 4, DispKind::Method, {},
         [](Served& s, DispCall& c) {
           // Made on the first call and reused after that. m_child keeps its own reference, which
           // lets Same compare pointers later.
           if (!s.m_child) com::CreateInstance<Served>(IID_IDispatch, reinterpret_cast<void**>(&s.m_child));
           return c.ReturnDispatch(s.m_child);
         }},
        {"Echo", 5, DispKind::Method, {VT_VARIANT}, [](Served&, DispCall& c) { return VariantCopy(c.result, &c.args[0]); }},
        {"Same", 6, DispKind::Method, {VT_DISPATCH},
         [](Served& s, DispCall& c) { return c.ReturnBool(s.m_child && c.args[0].pdispVal == s.m_child); }},
        {"Where", 7, DispKind::Property, {},
         [](Served&, DispCall& c) {
           std::u16string w = GetCurrentThreadId() == g_ui_thread ? u"ui" : u"other";
           if (g_in_modal) w += u" modal";
           return c.ReturnString(w);
         }},
        {"Live", 8, DispKind::Property, {}, [](Served&, DispCall& c) { return c.ReturnLong(g_live); }},
        {"Wait", 9, DispKind::Method, {},
         [](Served&, DispCall& c) {
           // Told before blocking, so the test can know that the call arrived. Until Hear returns,
           // this thread serves nothing else; a reply other than "go" gives an empty text.
           g_me->Tell("waiting");
           return c.ReturnString(g_me->Hear() == "go" ? u"went" : u"");
         }},
        {"Fail", 10, DispKind::Method, {}, [](Served&, DispCall& c) { return c.Raise(u"Served", u"it failed"); }},
    };
    return members;
  }

 private:
  std::u16string m_text;
  IDispatch* m_child = nullptr;
};

class Factory : public com::Object<IClassFactory> {
 public:
  STDMETHODIMP CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    // A Served cannot be built into an outer object. Otherwise each call makes a new one, which is
    // why a second creation raises Live.
    if (outer) return CLASS_E_NOAGGREGATION;
    return com::CreateInstance<Served>(riid, ppv);
  }
  // Locks are not counted, so a client's lock does not keep this server running; its message loop
  // decides that.
  STDMETHODIMP LockServer(BOOL) override { return S_OK; }

 protected:
  void* Find(REFIID riid) override { return IsEqualIID(riid, IID_IClassFactory) ? static_cast<IClassFactory*>(this) : nullptr; }
};

constexpr UINT kEnterModal = WM_USER + 2, kLeaveModal = WM_USER + 1;

// Runs a message loop inside a message handler, as a modal dialog does, to show that remote calls
// are still served there. "modal" is told once the flag is set and "left" once the loop has ended,
// so the test can order its calls around both.
LRESULT CALLBACK ChildProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == kEnterModal) {
    // A loop of the child's own, as a dialog's, until the test ends it.
    g_in_modal = true;
    g_me->Tell("modal");
    MSG m;
    // Greater than zero stops the loop both on WM_QUIT, which gives 0, and on an error, which
    // gives -1.
    while (g_in_modal && GetMessageA(&m, nullptr, 0, 0) > 0) {
      // The flag is cleared before the message is dispatched, so the loop ends right after this
      // one.
      if (m.message == kLeaveModal) g_in_modal = false;
      DispatchMessageA(&m);
    }
    g_me->Tell("left");
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

// A child serving the class, its registry naming the ProgID, until its loop
// ends.
int ServeClass(ChildProcess& me) {
  // Set first, since the window procedure and Wait talk to the test through these globals.
  g_me = &me;
  g_ui_thread = GetCurrentThreadId();
  CrossProcessWaits waits(3000);
  CoInitialize(nullptr);
  HKEY k = nullptr;
  const std::string key = std::string("CLSID\\") + kClsidText + "\\ProgID";
  RegCreateKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr);
  // The size counts the NUL: 15 characters and one more.
  RegSetValueExA(k, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>("Exemplar.Served"), 16);
  RegCloseKey(k);
  WNDCLASSA wc{};
  wc.lpfnWndProc = ChildProc;
  wc.lpszClassName = "ComChild";
  RegisterClassA(&wc);
  // The window is never shown; it gives the test something to find by class name and post the
  // modal messages to.
  CreateWindowExA(0, "ComChild", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  IClassFactory* factory = nullptr;
  com::CreateInstance<Factory>(IID_IClassFactory, reinterpret_cast<void**>(&factory));
  DWORD cookie = 0;
  // On failure the child ends without saying "ready", so the fixture's SetUp fails there and not
  // in a later call.
  if (FAILED(CoRegisterClassObject(kClsid, factory, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &cookie))) return 2;
  // The registration holds its own reference until it is revoked.
  factory->Release();
  // Said only after registering, so a client that has heard it can look the class up at once.
  me.Tell("ready");
  MSG m;
  while (GetMessageA(&m, nullptr, 0, 0) > 0) DispatchMessageA(&m);
  CoRevokeClassObject(cookie);
  return 0;
}

// Widens each char by itself, which is right for ASCII names only.
std::u16string U(const char* s) { return std::u16string(s, s + std::strlen(s)); }

class ComRemote : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(child.started());
    ASSERT_EQ("ready", child.Hear());
    CoInitialize(nullptr);
  }
  void TearDown() override {
    // The object is released while the child still runs, unless the test has killed it, so that
    // the release can reach the server; the child is killed last.
    if (object) object->Release();
    CoUninitialize();
    child.Kill();
  }
  // Creates the object by ProgID.
  void Create() {
    CLSID clsid{};
    // The name is in lower case while the server registered "Exemplar.Served", so the lookup must
    // ignore case.
    ASSERT_EQ(S_OK, CLSIDFromProgID(u"exemplar.served", &clsid));
    ASSERT_TRUE(IsEqualCLSID(kClsid, clsid));
    ASSERT_EQ(S_OK, CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, reinterpret_cast<void**>(&object)));
  }
  HRESULT Id(IDispatch* on, const char* name, DISPID* id) {
    std::u16string n = U(name);
    // The interface takes writable strings, hence the local copy of the name.
    LPOLESTR names[] = {n.data()};
    return on->GetIDsOfNames(IID_NULL, names, 1, 0, id);
  }
  // Calls the member with args given left to right.
  HRESULT Call(IDispatch* on, const char* name, std::vector<VARIANT> args, VARIANT* result, WORD flags = DISPATCH_METHOD,
               EXCEPINFO* excep = nullptr) {
    // Dispatch parameters are stored last first: Add(2, 3) is sent as {3, 2}. This is a shallow
    // copy, so only args is cleared below; clearing both would free strings and references twice.
    std::vector<VARIANT> rgvarg(args.rbegin(), args.rend());
    // A property put must name its value argument with this id, so the named count is 1 for puts
    // and 0 otherwise.
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS p{rgvarg.data(), flags == DISPATCH_PROPERTYPUT ? &put : nullptr, static_cast<UINT>(rgvarg.size()),
                 flags == DISPATCH_PROPERTYPUT ? 1u : 0u};
    VariantInit(result);
    DISPID id = 0;
    HRESULT hr = Id(on, name, &id);
    if (SUCCEEDED(hr)) hr = on->Invoke(id, IID_NULL, 0, flags, &p, result, excep, nullptr);
    // Clears the arguments whether or not the call succeeded. The caller therefore gives them away
    // and must not clear or reuse them.
    for (auto& a : args) VariantClear(&a);
    return hr;
  }
  std::string Get(IDispatch* on, const char* name, std::vector<VARIANT> args = {},
                  WORD flags = DISPATCH_METHOD | DISPATCH_PROPERTYGET) {
    VARIANT r;
    const HRESULT hr = Call(on, name, std::move(args), &r, flags);
    // Results other than S_OK become "hr " and the unsigned code in decimal, so one string
    // comparison covers values and errors.
    std::string s = hr == S_OK ? comtest::Show(r) : "hr " + std::to_string(static_cast<unsigned>(hr));
    VariantClear(&r);
    return s;
  }
  HWND ChildWindow() { return FindWindowA("ComChild", nullptr); }

  TempFolder folder;
  ScopedDesktopFolder desktop{folder.linux_of("desktop")};
  ScopedRegistry registry;
  CrossProcessWaits waits{3000};
  // Declared after the desktop, registry and waits, so these are in place when the process starts,
  // and are destroyed only after it.
  ChildProcess child{ServeClass};
  IDispatch* object = nullptr;
};

TEST_F(ComRemote, FindsTheRunningServerByProgIdAndCallsItsMembers) {
  // The server is listed from its registration alone, before an object exists.
  EXPECT_EQ("Exemplar.Served", DescribeComServers());
  Create();
  struct Case {
    const char* member;
    std::vector<VARIANT> args;
    std::string expected;
  };
  // Add fills in 10 for a missing second argument, so 2 gives 12 and -7 gives 3. A true BOOL is -1
  // in a VARIANT, which is why Not(false) shows -1.
  const Case kCases[] = {
      {"Add", {comtest::I4(2), comtest::I4(3)}, "I4:5"},
      {"add", {comtest::I4(2), comtest::Missing()}, "I4:12"},  // names case-blind, a missing argument
      {"Add", {comtest::I4(-7)}, "I4:3"},
      {"Add", {comtest::UI1(4), comtest::Str(u"5")}, "I4:9"},  // coerced on the server
      {"Not", {comtest::Bool(true)}, "BOOL:0"},
      {"Not", {comtest::Bool(false)}, "BOOL:-1"},
      {"Echo", {comtest::Str(u"a\0b")}, "BSTR:a"},
      {"Echo", {comtest::R8(2.5)}, "R8:2.500000"},
      {"Echo", {comtest::Of(VT_NULL)}, "NULL"},
      {"Where", {}, "BSTR:ui"},
      {"Add", {}, "hr " + std::to_string(static_cast<unsigned>(DISP_E_BADPARAMCOUNT))},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.member);
    // c.args is copied without duplicating its strings, and Get clears them, so a case is good for
    // one call.
    EXPECT_EQ(c.expected, Get(object, c.member, c.args));
  }
  // Texts keep their NUL units and their size.
  std::u16string big(1 << 20, u'x');
  big[5] = u'\0';
  VARIANT put;
  VariantInit(&put);
  put.vt = VT_BSTR;
  put.bstrVal = SysAllocStringLen(big.data(), static_cast<UINT>(big.size()));
  VARIANT r;
  // The call frees the string in put, so the test does not clear it.
  ASSERT_EQ(S_OK, Call(object, "Text", {put}, &r, DISPATCH_PROPERTYPUT));
  ASSERT_EQ(S_OK, Call(object, "Text", {}, &r, DISPATCH_PROPERTYGET));
  ASSERT_EQ(VT_BSTR, r.vt);
  EXPECT_EQ(big, std::u16string(r.bstrVal, SysStringLen(r.bstrVal)));
  VariantClear(&r);
}

TEST_F(ComRemote, UnknownNamesMembersAndFailuresComeBackAsTheServerGaveThem) {
  Create();
  std::u16string a = u"Nothing";
  LPOLESTR names[] = {a.data()};
  DISPID id = 0;
  EXPECT_EQ(DISP_E_UNKNOWNNAME, object->GetIDsOfNames(IID_NULL, names, 1, 0, &id));
  EXPECT_EQ(DISPID_UNKNOWN, id);
  DISPPARAMS none{};
  VARIANT r;
  VariantInit(&r);
  // The table's ids run from 1 to 10, so 4711 reaches Invoke without any name lookup having
  // refused it.
  EXPECT_EQ(DISP_E_MEMBERNOTFOUND, object->Invoke(4711, IID_NULL, 0, DISPATCH_METHOD, &none, &r, nullptr, nullptr));
  EXCEPINFO excep{};
  EXPECT_EQ(DISP_E_EXCEPTION, Call(object, "Fail", {}, &r, DISPATCH_METHOD, &excep));
  EXPECT_EQ(u"it failed", std::u16string(excep.bstrDescription, SysStringLen(excep.bstrDescription)));
  EXPECT_EQ(u"Served", std::u16string(excep.bstrSource, SysStringLen(excep.bstrSource)));
  // The strings in EXCEPINFO are handed to the caller, who frees them.
  SysFreeString(excep.bstrDescription);
  SysFreeString(excep.bstrSource);
  // A type the wire does not carry is refused before anything is sent.
  EXPECT_EQ(static_cast<unsigned>(DISP_E_BADVARTYPE), static_cast<unsigned>(Call(object, "Echo", {comtest::Of(VT_CY)}, &r)));
}

TEST_F(ComRemote, ObjectsTravelAsReferencesAndGoWhenTheClientReleasesThem) {
  Create();
  VARIANT child_object;
  ASSERT_EQ(S_OK, Call(object, "Child", {}, &child_object));
  ASSERT_EQ(VT_DISPATCH, child_object.vt);
  ASSERT_NE(nullptr, child_object.pdispVal);
  EXPECT_EQ("I4:4", Get(child_object.pdispVal, "Add", {comtest::I4(1), comtest::I4(3)}));
  // Two objects are alive: the one created and its child.
  EXPECT_EQ("I4:2", Get(object, "Live"));
  // Handed back, the reference is the server's own object again.
  VARIANT arg;
  VariantInit(&arg);
  arg.vt = VT_DISPATCH;
  arg.pdispVal = child_object.pdispVal;
  // Call clears its arguments and with that releases this reference; the extra one keeps
  // child_object usable.
  arg.pdispVal->AddRef();
  EXPECT_EQ("BOOL:-1", Get(object, "Same", {arg}));
  // An object of the client's own process cannot go.
  IDispatch* local = nullptr;
  com::CreateInstance<comtest::Valued>(IID_IDispatch, reinterpret_cast<void**>(&local), 3);
  VariantInit(&arg);
  arg.vt = VT_DISPATCH;
  // The reference is moved into arg without AddRef, so Get releases it and local must not be used
  // afterwards.
  arg.pdispVal = local;
  EXPECT_EQ("hr " + std::to_string(static_cast<unsigned>(DISP_E_TYPEMISMATCH)), Get(object, "Same", {arg}));
  VariantClear(&child_object);
  // The first object still holds its child; a second creation makes one more.
  IDispatch* second = nullptr;
  ASSERT_EQ(S_OK, CoCreateInstance(kClsid, nullptr, CLSCTX_ALL, IID_IDispatch, reinterpret_cast<void**>(&second)));
  EXPECT_EQ("I4:3", Get(object, "Live"));
  second->Release();
  EXPECT_EQ("I4:2", Get(object, "Live"));
}

TEST_F(ComRemote, CallsRunInsideTheServersModalLoops) {
  Create();
  ASSERT_TRUE(PostMessageA(ChildWindow(), kEnterModal, 0, 0));
  // The message is posted, so the test waits for this line; a call made earlier could run before
  // the loop starts.
  ASSERT_EQ("modal", child.Hear());
  EXPECT_EQ("BSTR:ui modal", Get(object, "Where"));
  // A call that comes with the post still waiting in the queue runs first,
  // inside the loop, as a sent message does: ask once the loop has ended.
  ASSERT_TRUE(PostMessageA(ChildWindow(), kLeaveModal, 0, 0));
  ASSERT_EQ("left", child.Hear());
  EXPECT_EQ("BSTR:ui", Get(object, "Where"));
}

TEST_F(ComRemote, AHungOrGoneServerFailsTheCallWithinTheBound) {
  Create();
  {
    // Wait blocks until "go", which is sent only after the call returns, so the call has to end by
    // this bound.
    ScopedCrossProcessBounds bounds(300, 300);
    EXPECT_EQ("hr " + std::to_string(static_cast<unsigned>(RPC_E_TIMEOUT)), Get(object, "Wait"));
    EXPECT_EQ("waiting", child.Hear());
    // Frees the server's UI thread; without it the next Add would time out as well.
    child.Tell("go");
  }
  // The server is usable again, and the late answer of Wait is not taken for the answer to this
  // call.
  EXPECT_EQ("I4:2", Get(object, "Add", {comtest::I4(1), comtest::I4(1)}));
  child.Kill();
  EXPECT_EQ("hr " + std::to_string(static_cast<unsigned>(RPC_E_DISCONNECTED)),
            Get(object, "Add", {comtest::I4(1), comtest::I4(1)}));
  // None running: creation fails at once, by ProgID too.
  IDispatch* none = nullptr;
  // With the only server killed, nothing is left to offer the class, and its name and listing are
  // gone too.
  EXPECT_EQ(REGDB_E_CLASSNOTREG, CoCreateInstance(kClsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch,
                                                  reinterpret_cast<void**>(&none)));
  EXPECT_EQ(nullptr, none);
  CLSID clsid;
  EXPECT_EQ(CO_E_CLASSSTRING, CLSIDFromProgID(u"Exemplar.Served", &clsid));
  EXPECT_EQ("", DescribeComServers());
}

TEST_F(ComRemote, DamagedBytesFailOnlyThatCall) {
  Create();
  const std::string kDamaged[] = {"", std::string("\x05", 1), std::string("\x05\x01\x02\x03", 4),
                                  std::string(64, '\xFF')};
  // Four kinds with four byte strings make sixteen raw calls. The Add afterwards shows that the
  // server and the reference already held came through them.
  for (std::uint32_t kind = 1; kind <= 4; ++kind)
    for (const std::string& bytes : kDamaged) EXPECT_EQ("(failed)", CallComServerRaw(kClsid, kind, bytes));
  EXPECT_EQ("I4:5", Get(object, "Add", {comtest::I4(2), comtest::I4(3)}));
}

// A client in another process that takes an object and then ends without a
// word.
class ComRemoteClient : public ::testing::Test {
 protected:
  TempFolder folder;
  ScopedDesktopFolder desktop{folder.linux_of("desktop")};
  ScopedRegistry registry;
  ManualClock clock;
};

TEST_F(ComRemoteClient, AClientThatEndsReleasesItsReferences) {
  CoInitialize(nullptr);
  // The roles are swapped in this test: its own process serves and the child is the client.
  g_ui_thread = GetCurrentThreadId();
  IClassFactory* factory = nullptr;
  com::CreateInstance<Factory>(IID_IClassFactory, reinterpret_cast<void**>(&factory));
  DWORD cookie = 0;
  ASSERT_EQ(S_OK, CoRegisterClassObject(kClsid, factory, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &cookie));
  factory->Release();
  const int before = g_live;
  {
    ChildProcess client([](ChildProcess& me) -> int {
      CoInitialize(nullptr);
      IDispatch* p = nullptr;
      const HRESULT hr = CoCreateInstance(kClsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, reinterpret_cast<void**>(&p));
      // A failure travels as text, so the assertion below can print the client's code.
      me.Tell(SUCCEEDED(hr) ? "holding" : "failed " + std::to_string(static_cast<unsigned>(hr)));
      me.Hear();
      // Ends the process with no Release and no CoUninitialize, so the server itself must notice
      // that the client has gone.
      _exit(0);  // without releasing
    });
    // The client's creation call is answered by this thread, so the test serves until the object
    // exists.
    ASSERT_TRUE(ServeOtherProcesses([&] { return g_live == before + 1; })) << client.Hear(0);
    EXPECT_EQ("holding", client.Hear());
    client.Tell("end");
    // The client must be gone before the clock moves, or it would still count as a holder.
    client.Kill();
  }
  // The references are checked only after time has moved on, and the fixture's clock is advanced
  // by hand, so the test need not sleep.
  clock.advance(1000);
  EXPECT_EQ(before, g_live.load());
  EXPECT_EQ(S_OK, CoRevokeClassObject(cookie));
  // A cookie is good for one revoke.
  EXPECT_EQ(E_INVALIDARG, CoRevokeClassObject(cookie));
  CoUninitialize();
}

}  // namespace
}  // namespace tw::testing
