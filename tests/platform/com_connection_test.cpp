// Connection points: sinks attach by cookie, events reach them in the order
// they attached, and a sink may detach itself or others during an event.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <ocidl.h>
#include <oleauto.h>

#include <com/connection.h>
#include <com/dispatch.h>

#include "com_test_objects.h"

namespace {

using namespace comtest;

// The two ids differ only in the last digit of the first field. Source registers the first one;
// the second serves as an interface it does not offer.
DEFINE_GUID(DIID_TestEvents, 0x1C0F5A10, 0x2B3C, 0x4D5E, 0x8F, 0x90, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6);
DEFINE_GUID(DIID_OtherEvents, 0x1C0F5A11, 0x2B3C, 0x4D5E, 0x8F, 0x90, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6);

// An event source with a single connection point. Lookup, advising and delivery all go through
// m_points; the class adds only the container interface and a Fire that tests can call.
class Source : public tw::com::Dispatch<Source, IConnectionPointContainer> {
 public:
  Source() { m_points.Add(DIID_TestEvents); }
  static std::span<const tw::com::DispMember<Source>> Members() { return {}; }
  STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** e) override {
    // The out pointer is nulled even though the call fails, so a caller does not keep a stale
    // value.
    if (e) *e = nullptr;
    return E_NOTIMPL;
  }
  STDMETHODIMP FindConnectionPoint(REFIID riid, IConnectionPoint** point) override {
    return m_points.Find(riid, point);
  }
  // The arguments stay the caller's: cleared here after the event.
  void Fire(DISPID id, std::vector<VARIANT> args = {}) {
    m_points.Fire(DIID_TestEvents, id, args);
    // Frees strings the test passed in. For a VT_BYREF argument VariantClear resets only the
    // VARIANT and leaves the variable it points to, so a sink's answer is still there after Fire.
    for (VARIANT& v : args) VariantClear(&v);
  }

 protected:
  void* Find(REFIID riid) override {
    // The cast picks the base whose method table matches the requested interface; anything else is
    // left to Dispatch.
    if (IsEqualIID(riid, IID_IConnectionPointContainer)) return static_cast<IConnectionPointContainer*>(this);
    return Dispatch::Find(riid);
  }

 private:
  tw::com::ConnectionPoints m_points{this};
};

// Records each event as "name:dispid(args)" and runs an optional action.
class Sink : public tw::com::Object<IDispatch> {
 public:
  // The log is borrowed and must outlive the sink. With answers false, Find refuses every
  // interface, which makes Advise fail.
  Sink(std::string name, std::vector<std::string>* log, bool answers = true)
      : m_name(std::move(name)), m_log(log), m_answers(answers) {}
  std::function<void(DISPPARAMS*)> on_event;

  STDMETHODIMP GetTypeInfoCount(UINT* n) override { *n = 0; return S_OK; }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* dp, VARIANT*, EXCEPINFO*, UINT*) override {
    std::string entry = m_name + ":" + std::to_string(id) + "(";
    // rgvarg holds the arguments last to first, so counting down restores the written order. With
    // two arguments, i = 1 gives "I4:1," and i = 0 gives "BSTR:two" without a comma.
    for (UINT i = dp->cArgs; i-- > 0;) entry += Show(dp->rgvarg[i]) + (i ? "," : "");
    m_log->push_back(entry + ")");
    // Runs after the entry is logged, so whatever the action logs comes behind it. No member is
    // touched afterwards, since the action may give up references to this sink.
    if (on_event) on_event(dp);
    return S_OK;
  }

 protected:
  void* Find(REFIID riid) override {
    if (m_answers && (IsEqualIID(riid, DIID_TestEvents) || IsEqualIID(riid, IID_IDispatch)))
      return static_cast<IDispatch*>(this);
    return nullptr;
  }

 private:
  std::string m_name;
  std::vector<std::string>* m_log;
  bool m_answers;
};

// Also empties the log, so each check sees only the events fired since the previous one.
std::string Joined(std::vector<std::string>& log) {
  std::string s;
  for (const auto& e : log) s += (s.empty() ? "" : " ") + e;
  log.clear();
  return s;
}

// Attaches sinks A, B and C to one source; sinks[i] and cookies[i] belong together. The fixture
// keeps its own reference to every sink besides the one the point takes.
class ConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(S_OK, source->FindConnectionPoint(DIID_TestEvents, &point));
    for (const char* name : {"A", "B", "C"}) {
      sinks.push_back(new Sink(name, &log));
      DWORD cookie = 0;
      ASSERT_EQ(S_OK, point->Advise(sinks.back(), &cookie));
      cookies.push_back(cookie);
    }
  }
  void TearDown() override {
    point->Release();
    source->Release();
    for (Sink* s : sinks) s->Release();
  }
  // Created here and not in SetUp, so code that calls TearDown and SetUp by hand must assign a new
  // source in between.
  Source* source = new Source;
  IConnectionPoint* point = nullptr;
  std::vector<Sink*> sinks;
  std::vector<DWORD> cookies;
  std::vector<std::string> log;
};

TEST_F(ConnectionTest, EventsReachSinksInAdviseOrder) {
  EXPECT_NE(0u, cookies[0]);
  EXPECT_NE(cookies[0], cookies[1]);
  EXPECT_NE(cookies[1], cookies[2]);
  source->Fire(7, {I4(1), Str(u"two")});
  EXPECT_EQ("A:7(I4:1,BSTR:two) B:7(I4:1,BSTR:two) C:7(I4:1,BSTR:two)", Joined(log));
  EXPECT_EQ(S_OK, point->Unadvise(cookies[1]));
  source->Fire(8);
  EXPECT_EQ("A:8() C:8()", Joined(log));
  // A cookie is used up by its first Unadvise, and 0 does not name a connection either.
  EXPECT_EQ(CONNECT_E_NOCONNECTION, point->Unadvise(cookies[1]));
  EXPECT_EQ(CONNECT_E_NOCONNECTION, point->Unadvise(0));
}

TEST_F(ConnectionTest, SinksChangeTheListDuringAnEvent) {
  struct Case {
    const char* name;
    int acting;       // the sink that acts when it gets the event
    int unadvise;     // the sink it unadvises, or -1
    bool advise_new;  // whether it advises a new sink D
    std::string first, second;
  };
  // A sink removed before its turn misses the event under way, while one that was already served
  // changes only the next event. An added sink waits for the next event too.
  const Case cases[] = {
      {"first leaves", 0, 0, false, "A:1() B:1() C:1()", "B:2() C:2()"},
      {"first removes the next", 0, 1, false, "A:1() C:1()", "A:2() C:2()"},
      {"middle removes the first", 1, 0, false, "A:1() B:1() C:1()", "B:2() C:2()"},
      {"last leaves", 2, 2, false, "A:1() B:1() C:1()", "A:2() B:2()"},
      {"new sink waits for the next event", 0, -1, true, "A:1() B:1() C:1()", "A:2() B:2() C:2() D:2()"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh source and three new sinks. The vectors are cleared because
    // SetUp appends to them.
    TearDown();
    source = new Source;
    sinks.clear();
    cookies.clear();
    log.clear();
    SetUp();
    Sink* added = nullptr;
    sinks[c.acting]->on_event = [&, c](DISPPARAMS*) {
      if (c.unadvise >= 0) EXPECT_EQ(S_OK, point->Unadvise(cookies[c.unadvise]));
      if (c.advise_new && !added) {
        added = new Sink("D", &log);
        DWORD cookie;
        EXPECT_EQ(S_OK, point->Advise(added, &cookie));
      }
      // Makes the action run once. It has to stay the last statement, because clearing on_event
      // destroys this closure along with its copy of c.
      sinks[c.acting]->on_event = nullptr;
    };
    source->Fire(1);
    EXPECT_EQ(c.first, Joined(log));
    source->Fire(2);
    EXPECT_EQ(c.second, Joined(log));
    // Drops the test's own reference to D; the point holds another while D is attached.
    if (added) added->Release();
  }
}

TEST_F(ConnectionTest, UnadvisedSinkSurvivesItsOwnEvent) {
  Sink* only = sinks[0];
  only->on_event = [&](DISPPARAMS*) {
    point->Unadvise(cookies[0]);
    only->Release();  // the test's reference: the point holds the last one while the event runs
    // Keeps TearDown from releasing this sink a second time.
    sinks.erase(sinks.begin());
    // This entry shows that the action ran on after the sink's other references were given up, and
    // B and C still get the event.
    log.push_back("after");
  };
  source->Fire(3);
  EXPECT_EQ("A:3() after B:3() C:3()", Joined(log));
}

TEST_F(ConnectionTest, ReferenceArgumentsCarryTheSinksAnswer) {
  // rgvarg[0] is the last argument, here the reference to cancel, so B writes straight into the
  // test's variable.
  sinks[1]->on_event = [](DISPPARAMS* dp) { *dp->rgvarg[0].pboolVal = VARIANT_TRUE; };
  VARIANT_BOOL cancel = VARIANT_FALSE;
  VARIANT ref = Of(VT_BYREF | VT_BOOL);
  ref.pboolVal = &cancel;
  source->Fire(250, {I4(5), ref});
  EXPECT_EQ(VARIANT_TRUE, cancel);
  log.clear();
}

TEST_F(ConnectionTest, PointsAndContainerFindEachOther) {
  IID iid{};
  EXPECT_EQ(S_OK, point->GetConnectionInterface(&iid));
  EXPECT_TRUE(IsEqualIID(DIID_TestEvents, iid));
  IConnectionPointContainer* container = nullptr;
  ASSERT_EQ(S_OK, point->GetConnectionPointContainer(&container));
  EXPECT_EQ(static_cast<IConnectionPointContainer*>(source), container);
  container->Release();
  // Starts as a non-null dummy to prove that a failed lookup writes null.
  IConnectionPoint* other = reinterpret_cast<IConnectionPoint*>(1);
  EXPECT_EQ(CONNECT_E_NOCONNECTION, source->FindConnectionPoint(DIID_OtherEvents, &other));
  EXPECT_EQ(nullptr, other);

  Sink* deaf = new Sink("X", &log, false);
  DWORD cookie = 99;
  EXPECT_EQ(CONNECT_E_CANNOTCONNECT, point->Advise(deaf, &cookie));
  // A refused Advise resets the cookie from 99 to 0 and, as the count below shows, keeps no
  // reference to the sink.
  EXPECT_EQ(0u, cookie);
  EXPECT_EQ(1u, RefCount(deaf));
  deaf->Release();
}

TEST_F(ConnectionTest, PointOutlivingItsContainerLetsSinksGo) {
  // Drops the source's last reference while the fixture still holds the point. Each sink is then
  // back to the fixture's single reference, so the point has let go of them.
  source->Release();
  source = new Source;  // for TearDown
  for (Sink* s : sinks) EXPECT_EQ(1u, RefCount(s));
  IConnectionPointContainer* container = reinterpret_cast<IConnectionPointContainer*>(1);
  EXPECT_EQ(E_UNEXPECTED, point->GetConnectionPointContainer(&container));
  EXPECT_EQ(nullptr, container);
  DWORD cookie;
  EXPECT_EQ(E_UNEXPECTED, point->Advise(sinks[0], &cookie));
}

}  // namespace
