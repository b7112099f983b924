// Control containment: a program's own site through a replaced manager,
// ambient properties, activation, events and the end of a control.
#include <afxocc.h>
#include <mshtmhst.h>

#include "mfc_fixture.h"
#include "occ_test_control.h"

namespace tw::testing {
namespace {

constexpr UINT kCtrlId = 0x1234;
// 0x10 | 0x80, which the control reports as "i4=0x90" in the ambient test.
constexpr DWORD kDownloadControl = DLCTL_DLIMAGES | DLCTL_NO_SCRIPTS;

// The program's host interface, reached through the site's hook.
class ShowUI final : public IDocHostShowUI {
 public:
  explicit ShowUI(COleControlSite* site) : m_site(site) {}
  // All three IUnknown methods go to the site, so this object has no count or identity of its own.
  // A reference taken here keeps the whole site alive, and asking for IUnknown gives the same
  // pointer as asking the site.
  STDMETHODIMP QueryInterface(REFIID iid, void** ppv) override { return m_site->ExternalQueryInterface(iid, ppv); }
  STDMETHODIMP_(ULONG) AddRef() override { return m_site->ExternalAddRef(); }
  STDMETHODIMP_(ULONG) Release() override { return m_site->ExternalRelease(); }
  STDMETHODIMP ShowMessage(HWND, LPOLESTR, LPOLESTR, DWORD, LPOLESTR, DWORD, LRESULT*) override { return E_NOTIMPL; }
  STDMETHODIMP ShowHelp(HWND, LPOLESTR, UINT, DWORD, POINT, IDispatch*) override { return E_NOTIMPL; }

 private:
  // Not counted: this object is a member of the site it points to, and a counted reference would
  // keep the site alive for ever.
  COleControlSite* m_site;
};

class ProgramSite : public COleControlSite {
 public:
  // Only the address of the half-built site is handed to m_showUI, which stores it and calls
  // nothing yet.
  explicit ProgramSite(COleControlContainer* cont) : COleControlSite(cont), m_showUI(this) { ++alive; }
  ~ProgramSite() override { --alive; }
  // Sites that exist now. The tests compare it with 0 or 1 to show that the container lets go of
  // its sites.
  static int alive;
  IDocHostShowUI* show_ui() { return &m_showUI; }

 protected:
  // Adds one interface to those the site already has. The pointer is returned without an AddRef
  // here, and nullptr for other ids lets the framework go on to its own interfaces.
  LPUNKNOWN GetInterfaceHook(REFIID iid) override {
    return IsEqualIID(iid, IID_IDocHostShowUI) ? static_cast<IUnknown*>(&m_showUI) : nullptr;
  }

 private:
  ShowUI m_showUI;
};
int ProgramSite::alive = 0;

// The framework asks its manager for each site, so overriding CreateSite is enough to put
// ProgramSite behind controls made through CWnd::CreateControl.
class ProgramOccManager : public COccManager {
 public:
  COleControlSite* CreateSite(COleControlContainer* cont) override { return new ProgramSite(cont); }
};

// The hosting window: answers the download-control ambient and logs events.
class HostWnd : public CWnd {
 public:
  // Read again at each query. Changing it does not notify the control, which has to be told to ask
  // again.
  DWORD m_dlcontrol = kDownloadControl;
  CallLog events;
  long m_icon = 0;

  // Returning FALSE means the host has no answer, and the site then falls back to its defaults.
  // That is how user mode is still answered although this method knows one property only.
  BOOL OnAmbientProperty(COleControlSite*, LONG dispid, VARIANT* pvar) override {
    if (dispid != DISPID_AMBIENT_DLCONTROL) return FALSE;
    pvar->vt = VT_I4;
    pvar->lVal = static_cast<LONG>(m_dlcontrol);
    return TRUE;
  }

 protected:
  void OnIcon(long icon) { events.Add(Fmt("icon %ld", icon)); }
  void OnText(BSTR text) { events.Add("text " + std::string(CString(text))); }
  void OnCancel(IDispatch* frame, VARIANT* url, VARIANT_BOOL* cancel) {
    // The VARIANT may hold another type, so bstrVal is read only after its tag says VT_BSTR. The
    // result goes back through the cancel pointer into the variable of whoever fired the event.
    events.Add(Fmt("cancel? frame=%s url=%s", frame ? "yes" : "no", url->vt == VT_BSTR ? CString(url->bstrVal).GetString() : "-"));
    *cancel = VARIANT_TRUE;
  }
  // A BOOL result tells the event map whether the event was handled; 0 lets the search go on.
  BOOL OnPassOn(long n) {
    events.Add(Fmt("derived %ld", n));
    return n != 0;
  }
  DECLARE_EVENTSINK_MAP()
};

// The VTS list must match the handler's parameters in number, order and type, because arguments
// are unpacked by the list and not by the C++ signature. The last entry gives kCtrlId + 1 an event
// too; kCtrlId + 2 has none, which a test below relies on.
BEGIN_EVENTSINK_MAP(HostWnd, CWnd)
  ON_EVENT(HostWnd, kCtrlId, 1, OnIcon, VTS_I4)
  ON_EVENT(HostWnd, kCtrlId, 2, OnText, VTS_BSTR)
  ON_EVENT(HostWnd, kCtrlId, 3, OnCancel, VTS_DISPATCH VTS_PVARIANT VTS_PBOOL)
  ON_EVENT(HostWnd, kCtrlId, 4, OnPassOn, VTS_I4)
  ON_EVENT(HostWnd, kCtrlId + 1, 1, OnIcon, VTS_I4)
END_EVENTSINK_MAP()

// A window class further down: its entries come first, the base's after.
class DerivedHostWnd : public HostWnd {
 protected:
  BOOL OnFirst(long n) {
    events.Add(Fmt("first %ld", n));
    return FALSE;  // pass on
  }
  DECLARE_EVENTSINK_MAP()
};

BEGIN_EVENTSINK_MAP(DerivedHostWnd, HostWnd)
  ON_EVENT(DerivedHostWnd, kCtrlId, 4, OnFirst, VTS_I4)
END_EVENTSINK_MAP()

class OccTest : public MfcTest {
 protected:
  // The class is registered by the member initializer, and the manager is installed before the
  // host or a control exists, so the first site already comes from it. The control's behaviour and
  // log are static and would otherwise carry over from the previous test.
  OccTest() : control_class(CLSID_TestControl, &TestControl::Create) {
    CoInitialize(nullptr);
    AfxEnableControlContainer(&manager);
    TestControl::behaviour = {};
    TestControl::log.clear();
    host.CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr);
  }
  ~OccTest() override {
    // The host goes first, since closing its controls still needs COM and the manager. A test may
    // have destroyed it already; the call then finds no window and does nothing.
    host.DestroyWindow();
    // Takes the framework off the fixture's manager, which is about to be destroyed.
    AfxEnableControlContainer(nullptr);
    CoUninitialize();
  }
  BOOL Create(CWnd& ctrl, UINT id = kCtrlId) {
    return ctrl.CreateControl(CLSID_TestControl, "ctrl", WS_CHILD | WS_VISIBLE, CRect(10, 20, 110, 70), &host, id);
  }

  ProgramOccManager manager;
  ScopedInprocClass control_class;
  DerivedHostWnd host;
};

TEST_F(OccTest, TheProgramsSiteHostsTheControlInItsOwnWindow) {
  CWnd ctrl;
  ASSERT_TRUE(Create(ctrl));
  TestControl* control = TestControl::last;
  ASSERT_NE(nullptr, control);
  // The extent is in units of 0.01 mm and is set before activation. At 96 dpi the 100x50 pixel
  // rectangle gives 100 * 2540 / 96 = 2645 and 50 * 2540 / 96 = 1322, both rounded down. Verb -5
  // is OLEIVERB_INPLACEACTIVATE.
  EXPECT_EQ("SetClientSite / SetExtent 2645x1322 / DoVerb -5 usermode bool=1", TestControl::log);

  // The site is the program's, and its hook and own interfaces share one identity.
  EXPECT_EQ(1, ProgramSite::alive);
  ProgramSite* site = dynamic_cast<ProgramSite*>(ctrl.m_pCtrlSite);
  ASSERT_NE(nullptr, site);
  IDocHostShowUI* show = nullptr;
  ASSERT_EQ(S_OK, control->site()->QueryInterface(IID_IDocHostShowUI, reinterpret_cast<void**>(&show)));
  EXPECT_EQ(site->show_ui(), show);
  IUnknown* a = nullptr;
  IUnknown* b = nullptr;
  // COM identity: asking for IUnknown through either interface must give the same pointer, even
  // though show points at a member object.
  show->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&a));
  control->site()->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&b));
  EXPECT_EQ(a, b);
  // One Release for each of the three successful queries; a missing one would keep the site alive
  // after the control is gone.
  for (IUnknown* p : {static_cast<IUnknown*>(show), a, b}) p->Release();
  // Starts as a non-null value so that the check below proves a failed query clears the pointer.
  void* none = reinterpret_cast<void*>(1);
  EXPECT_EQ(E_NOINTERFACE, control->site()->QueryInterface(IID_IDocHostUIHandler, &none));
  EXPECT_EQ(nullptr, none);

  // The control's window became ctrl, a child of the host with the id.
  EXPECT_EQ(control->window(), ctrl.m_hWnd);
  // Only the permanent map is searched, so this fails if the handle merely has a temporary
  // wrapper.
  EXPECT_EQ(&ctrl, CWnd::FromHandlePermanent(control->window()));
  EXPECT_EQ(host.m_hWnd, ::GetParent(ctrl.m_hWnd));
  // The control creates its window with neither an id nor WS_VISIBLE. Finding it by id and seeing
  // it visible shows that the container applied both afterwards.
  EXPECT_EQ(&ctrl, host.GetDlgItem(kCtrlId));
  EXPECT_TRUE(ctrl.GetStyle() & WS_VISIBLE);
  CRect rect;
  ctrl.GetWindowRect(&rect);
  host.ScreenToClient(&rect);
  EXPECT_EQ(CRect(10, 20, 110, 70), rect);
  // The control reaches IUnknown through several bases, so a direct cast would be ambiguous. The
  // cast by way of IOleObject picks one address to compare.
  EXPECT_EQ(static_cast<IUnknown*>(static_cast<IOleObject*>(control)), ctrl.GetControlUnknown());
  EXPECT_EQ(site, host.m_pCtrlCont->FindItem(kCtrlId));
}

TEST_F(OccTest, AmbientPropertiesComeFromTheHostThenTheDefaults) {
  CWnd ctrl;
  ASSERT_TRUE(Create(ctrl));
  TestControl* control = TestControl::last;
  struct Case {
    const char* name;
    DISPID id;
    const char* expected;
  };
  // The first row comes from HostWnd, the next three from the site's defaults. Nobody offers the
  // back colour, so the call fails with DISP_E_MEMBERNOTFOUND, 0x80020003.
  const Case cases[] = {
      {"the host's answer", DISPID_AMBIENT_DLCONTROL, "i4=0x90"},
      {"user mode", DISPID_AMBIENT_USERMODE, "bool=1"},
      {"ui dead", DISPID_AMBIENT_UIDEAD, "bool=0"},
      {"hatching", DISPID_AMBIENT_SHOWHATCHING, "bool=0"},
      {"not offered", DISPID_AMBIENT_BACKCOLOR, "hr=0x80020003"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, control->Ambient(c.id));
  }

  // Told that the value changed, the control reads the new one.
  TestControl::log.clear();
  host.m_dlcontrol = DLCTL_SILENT;
  IOleControl* ole_control = nullptr;
  ASSERT_EQ(S_OK, ctrl.GetControlUnknown()->QueryInterface(IID_IOleControl, reinterpret_cast<void**>(&ole_control)));
  ole_control->OnAmbientPropertyChange(DISPID_AMBIENT_DLCONTROL);
  ole_control->Release();
  EXPECT_EQ("AmbientChanged -5512 dlcontrol i4=0x40000000", TestControl::log);
}

TEST_F(OccTest, EventsReachTheHostsTypedHandlers) {
  CWnd ctrl;
  ASSERT_TRUE(Create(ctrl));
  TestControl* control = TestControl::last;

  // Starts false, so the check after the loop can pass only if the handler wrote through the
  // reference.
  VARIANT_BOOL cancel = VARIANT_FALSE;
  VARIANT url;
  VariantInit(&url);
  url.vt = VT_BSTR;
  url.bstrVal = SysAllocString(u"http://a.test/");

  struct Case {
    const char* name;
    DISPID id;
    std::vector<VARIANT> args;
    const char* expected;
  };
  auto i4 = [](LONG n) { VARIANT v; VariantInit(&v); v.vt = VT_I4; v.lVal = n; return v; };
  auto boolean = [](bool b) { VARIANT v; VariantInit(&v); v.vt = VT_BOOL; v.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE; return v; };
  // Allocates a string that the VARIANT owns; the loop below frees it after the event. The
  // by-reference helpers own nothing and point at locals that outlive the loop.
  auto str = [](const char16_t* s) { VARIANT v; VariantInit(&v); v.vt = VT_BSTR; v.bstrVal = SysAllocString(s); return v; };
  auto byref_var = [](VARIANT* p) { VARIANT v; VariantInit(&v); v.vt = VT_BYREF | VT_VARIANT; v.pvarVal = p; return v; };
  auto byref_bool = [](VARIANT_BOOL* p) { VARIANT v; VariantInit(&v); v.vt = VT_BYREF | VT_BOOL; v.pboolVal = p; return v; };
  auto dispatch = [](IDispatch* p) { VARIANT v; VariantInit(&v); v.vt = VT_DISPATCH; v.pdispVal = p; return v; };
  // Arguments are converted to the type the map declares: the string "12" arrives as 12, a true
  // bool as 1 although VARIANT_TRUE is -1, and a missing number as 0. Event 4 with 5 logs "first
  // 5", whose FALSE result lets the base entry log "derived 5".
  Case cases[] = {
      {"a number", 1, {i4(3)}, "icon 3"},
      {"a number from a string", 1, {str(u"12")}, "icon 12"},
      {"a bool as a number", 1, {boolean(true)}, "icon 1"},
      {"a missing argument", 1, {}, "icon 0"},
      {"a string", 2, {str(u"hello")}, "text hello"},
      {"by reference, written back", 3, {dispatch(nullptr), byref_var(&url), byref_bool(&cancel)},
       "cancel? frame=no url=http://a.test/"},
      {"passed on to the base's entry", 4, {i4(5)}, "first 5 / derived 5"},
      {"an event with no entry", 9, {i4(1)}, ""},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    control->Fire(c.id, c.args);
    EXPECT_EQ(c.expected, host.events.Take());
    for (VARIANT& v : c.args)
      if (v.vt == VT_BSTR) VariantClear(&v);
  }
  EXPECT_EQ(VARIANT_TRUE, cancel);
  VariantClear(&url);
}

TEST_F(OccTest, EventsGoByTheControlsId) {
  CWnd first, second;
  ASSERT_TRUE(Create(first));
  // last moves on with each creation, so the pointer is saved before the second control is made.
  TestControl* a = TestControl::last;
  // This id has no map entry, so the same event from the second control must leave the host's log
  // empty.
  ASSERT_TRUE(Create(second, kCtrlId + 2));
  TestControl* b = TestControl::last;
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = 7;
  b->Fire(1, std::span(&v, 1));
  EXPECT_EQ("", host.events.Take());
  a->Fire(1, std::span(&v, 1));
  EXPECT_EQ("icon 7", host.events.Take());
  EXPECT_EQ(2, host.m_pCtrlCont->GetSiteCount());
}

TEST_F(OccTest, DestroyingTheHostClosesAndReleasesItsControls) {
  CWnd ctrl;
  ASSERT_TRUE(Create(ctrl));
  TestControl::log.clear();
  host.DestroyWindow();
  // Close 1 is OLECLOSE_NOSAVE. Clearing the client site comes last and drops the control's
  // reference to the site; until then the two hold each other.
  EXPECT_EQ("InPlaceDeactivate / Close 1 / SetClientSite(NULL)", TestControl::log);
  EXPECT_EQ(0, TestControl::alive);
  EXPECT_EQ(0, ProgramSite::alive);
  // The CWnd object outlives its window, so its handle and site pointer must be cleared or they
  // would dangle.
  EXPECT_EQ(nullptr, ctrl.m_hWnd);
  EXPECT_EQ(nullptr, ctrl.m_pCtrlSite);
}

TEST_F(OccTest, DestroyingTheControlsWindowEndsTheControlAlone) {
  CWnd ctrl, other;
  ASSERT_TRUE(Create(ctrl));
  // The second control is the witness: after the first is destroyed, one control and one site must
  // remain.
  ASSERT_TRUE(Create(other, kCtrlId + 1));
  TestControl::log.clear();
  ctrl.DestroyWindow();
  EXPECT_EQ("InPlaceDeactivate / Close 1 / SetClientSite(NULL)", TestControl::log);
  EXPECT_EQ(1, TestControl::alive);
  EXPECT_EQ(1, ProgramSite::alive);
  EXPECT_EQ(nullptr, host.m_pCtrlCont->FindItem(kCtrlId));
  EXPECT_NE(nullptr, host.m_pCtrlCont->FindItem(kCtrlId + 1));
}

TEST_F(OccTest, AControlWithoutAWindowGetsAPlainChild) {
  // DoVerb still succeeds but GetWindow then answers E_FAIL, so the container has to supply a
  // window itself.
  TestControl::behaviour.make_window = false;
  CWnd ctrl;
  ASSERT_TRUE(Create(ctrl));
  ASSERT_NE(nullptr, ctrl.m_hWnd);
  EXPECT_EQ(host.m_hWnd, ::GetParent(ctrl.m_hWnd));
  EXPECT_EQ(static_cast<int>(kCtrlId), ctrl.GetDlgCtrlID());
  EXPECT_NE(nullptr, ctrl.GetControlUnknown());
}

TEST_F(OccTest, FailuresLeaveNothingBehind) {
  struct Case {
    const char* name;
    bool known_class;
    HRESULT do_verb;
  };
  const Case cases[] = {
      {"an unknown class", false, S_OK},
      {"the control does not activate", true, E_FAIL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestControl::behaviour.do_verb = c.do_verb;
    CWnd ctrl;
    // The events interface id serves as a class id that the fixture has not registered, so
    // creation fails before a control exists. In the other case site and control are already there
    // and must be undone.
    const GUID clsid = c.known_class ? CLSID_TestControl : DIID_TestControlEvents;
    EXPECT_FALSE(ctrl.CreateControl(clsid, "x", WS_CHILD, CRect(0, 0, 10, 10), &host, kCtrlId));
    EXPECT_EQ(nullptr, ctrl.m_hWnd);
    EXPECT_EQ(nullptr, ctrl.GetControlUnknown());
    EXPECT_EQ(0, TestControl::alive);
    EXPECT_EQ(0, ProgramSite::alive);
    // Either outcome is accepted: no container was made, or one was made and holds no sites.
    EXPECT_EQ(0, host.m_pCtrlCont ? host.m_pCtrlCont->GetSiteCount() : 0);
  }
}

}  // namespace
}  // namespace tw::testing
