/*
 * Gives each test a live WebBrowser object, the engine behind it and a sink joined to its events,
 * so that a page load can be checked as plain text. SetUp starts COM, creates the object, finds
 * its engine and advises the sink. Load then navigates and runs the load to its end, while Invoke
 * turns each event into a line with the ready state of that moment. Tests steer the sink through
 * its public fields, which have to be set before the step they affect. TearDown undoes the set-up
 * in reverse, with COM closed last.
 */
#pragma once
// Shared set-up of the WebBrowser object's tests: the object made through
// CoCreateInstance, the engine browser behind it, and a DWebBrowserEvents2
// sink that writes each event as one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <engine/browser.h>
#include <engine/com_browser.h>
#include <exdisp.h>
#include <objbase.h>
#include <ocidl.h>
#include <oleauto.h>
#include <tlogstg.h>

#include <com/object.h>

#include "platform/testing/base.h"
#include "platform/testing/engine.h"
#include "platform/testing/user.h"

namespace tw::testing {

// Each UTF-16 unit is cut to its low byte, so the result is right for ASCII text only. The length
// is passed in, so embedded nulls are kept.
inline std::string Narrow(const OLECHAR* s, UINT n) {
  std::string out;
  for (UINT i = 0; i < n; ++i) out.push_back(static_cast<char>(s[i]));
  return out;
}
// A null BSTR is a valid empty string in COM and becomes an empty one here.
inline std::string Narrow(BSTR s) { return s ? Narrow(s, SysStringLen(s)) : std::string(); }

// Records the events it gets, one line each:
//   "BeforeNavigate2 top http://a.test/ flags=0 target= post= headers= rs=0"
//   "NavigateComplete2 frame http://a.test/l.html rs=3" (frame: not the browser's own object)
//   "TitleChange A", "CommandStateChange 2 0", "ProgressChange 10/10", "DownloadBegin",
//   "SetSecureLockIcon 0", "NewWindow2", "NewWindow3 http://b.test/", "WindowClosing 0"
class EventSink final : public tw::com::Object<IDispatch> {
 public:
  // The browser pointer is borrowed without a reference, since the sink is used only while the
  // fixture keeps the browser.
  EventSink(IWebBrowser2* browser) : m_browser(browser) {}

  std::string Describe() const {
    std::string out;
    for (const std::string& line : lines) out += (out.empty() ? "" : "\n") + line;
    return out;
  }
  std::vector<std::string> lines;
  std::set<std::string> ignored;
  std::set<std::string> cancel_urls;  // BeforeNavigate2 of these is cancelled
  IDispatch* new_window = nullptr;    // answered to NewWindow2 (not owned)
  std::vector<IDispatch*> frames;     // the frame objects seen, in order (not owned)

  STDMETHODIMP GetTypeInfoCount(UINT* n) override { return *n = 0, S_OK; }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* p, VARIANT*, EXCEPINFO*, UINT*) override;

 protected:
  // The event interface is a pure dispatch interface, so its id is answered with the same
  // IDispatch pointer.
  void* Find(REFIID riid) override {
    return IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, DIID_DWebBrowserEvents2) ? static_cast<IDispatch*>(this)
                                                                                        : nullptr;
  }

 private:
  // Argument i, left to right.
  static VARIANT& Arg(DISPPARAMS* p, UINT i) { return p->rgvarg[p->cArgs - 1 - i]; }
  std::string Frame(IDispatch* d);
  std::string ReadyState();
  IWebBrowser2* m_browser;
};

// The event's object is the top browser if its IDispatch pointer equals the browser's own.
// Otherwise its number is its place among the frames seen so far: the first new object is frame0,
// the next frame1, and a later event from either finds the same number again.
inline std::string EventSink::Frame(IDispatch* d) {
  IDispatch* own = nullptr;
  m_browser->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&own));
  const bool top = own == d;
  // QueryInterface added a reference, and only the address was needed.
  own->Release();
  if (top) return "top";
  if (std::find(frames.begin(), frames.end(), d) == frames.end()) frames.push_back(d);
  return "frame" + std::to_string(std::find(frames.begin(), frames.end(), d) - frames.begin());
}

inline std::string EventSink::ReadyState() {
  READYSTATE rs = READYSTATE_UNINITIALIZED;
  m_browser->get_ReadyState(&rs);
  return " rs=" + std::to_string(rs);
}

inline STDMETHODIMP EventSink::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* p, VARIANT*, EXCEPINFO*, UINT*) {
  // Arguments lie in rgvarg in reverse: with seven of them, argument 1 is rgvarg[5]. This helper
  // follows the ones that arrive as a reference to another VARIANT; the rest are read directly
  // through Arg.
  auto ref = [&](UINT i) -> VARIANT& { return *V_VARIANTREF(&Arg(p, i)); };
  std::string line;
  switch (id) {
    case DISPID_BEFORENAVIGATE2: {
      const std::string url = Narrow(V_BSTR(&ref(1)));
      std::string post;
      // Without post data the argument is not a byte array, and the line shows an empty post=.
      if (V_VT(&ref(4)) == (VT_ARRAY | VT_UI1)) {
        SAFEARRAY* a = V_ARRAY(&ref(4));
        post = std::string(static_cast<const char*>(a->pvData), a->rgsabound[0].cElements);
      }
      line = "BeforeNavigate2 " + Frame(V_DISPATCH(&Arg(p, 0))) + " " + url +
             " flags=" + std::to_string(V_I4(&ref(2))) + " target=" + Narrow(V_BSTR(&ref(3))) + " post=" + post +
             " headers=" + Narrow(V_BSTR(&ref(5)));
      // The cancel flag is an output argument. It is written only for an exact match in the list,
      // so otherwise the caller's value stands.
      if (cancel_urls.count(url)) *V_BOOLREF(&Arg(p, 6)) = VARIANT_TRUE;
      break;
    }
    case DISPID_NAVIGATECOMPLETE2:
      line = "NavigateComplete2 " + Frame(V_DISPATCH(&Arg(p, 0))) + " " + Narrow(V_BSTR(&ref(1)));
      break;
    case DISPID_DOCUMENTCOMPLETE:
      line = "DocumentComplete " + Frame(V_DISPATCH(&Arg(p, 0))) + " " + Narrow(V_BSTR(&ref(1)));
      break;
    case DISPID_TITLECHANGE: line = "TitleChange " + Narrow(V_BSTR(&Arg(p, 0))); break;
    case DISPID_STATUSTEXTCHANGE: line = "StatusTextChange " + Narrow(V_BSTR(&Arg(p, 0))); break;
    case DISPID_PROGRESSCHANGE:
      line = "ProgressChange " + std::to_string(V_I4(&Arg(p, 0))) + "/" + std::to_string(V_I4(&Arg(p, 1)));
      break;
    case DISPID_COMMANDSTATECHANGE:
      // VARIANT_TRUE is -1, so it is mapped to 1 for the line.
      line = "CommandStateChange " + std::to_string(V_I4(&Arg(p, 0))) + " " +
             std::to_string(V_BOOL(&Arg(p, 1)) ? 1 : 0);
      break;
    case DISPID_DOWNLOADBEGIN: line = "DownloadBegin"; break;
    case DISPID_DOWNLOADCOMPLETE: line = "DownloadComplete"; break;
    case DISPID_SETSECURELOCKICON: line = "SetSecureLockIcon " + std::to_string(V_I4(&Arg(p, 0))); break;
    case DISPID_NEWWINDOW2:
      line = "NewWindow2";
      // The caller receives a reference of its own, hence the AddRef. With no browser set the
      // output is left alone.
      if (new_window) {
        new_window->AddRef();
        *V_DISPATCHREF(&Arg(p, 0)) = new_window;
      }
      break;
    case DISPID_NEWWINDOW3: line = "NewWindow3 " + Narrow(V_BSTR(&Arg(p, 4))); break;
    case DISPID_WINDOWCLOSING: line = "WindowClosing " + std::to_string(V_BOOL(&Arg(p, 0)) ? 1 : 0); break;
    case DISPID_ONQUIT: line = "Quit"; break;
    case DISPID_ONVISIBLE: line = "OnVisible " + std::to_string(V_BOOL(&Arg(p, 0)) ? 1 : 0); break;
    // An unexpected event still leaves a line, so a comparison of the whole log fails on it.
    default: line = "DISPID " + std::to_string(id); break;
  }
  // The name ends at the first space; a line without one, such as DownloadBegin, is taken whole.
  // The filter runs after the switch, so an ignored event still cancels, answers a new window and
  // numbers its frame.
  const std::string name = line.substr(0, line.find(' '));
  if (!ignored.count(name)) lines.push_back(line + ReadyState());
  return S_OK;
}

class EngineComTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SUCCEEDED also accepts S_FALSE, which means that COM was already running on this thread and
    // still has to be balanced by CoUninitialize.
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    web = Create();
    ASSERT_NE(nullptr, web);
    engine = tw::engine::com::BrowserOf(web);
    ASSERT_NE(nullptr, engine);
    sink = new EventSink(web);
    cookie = Advise(web, sink);
  }
  void TearDown() override {
    // SetUp can stop half way at a failed assertion and TearDown still runs, so each pointer is
    // tested first.
    if (point) {
      point->Unadvise(cookie);
      point->Release();
    }
    if (sink) sink->Release();
    if (web) web->Release();
    CoUninitialize();
  }
  // The caller owns the reference returned, or gets null when creation fails.
  static IWebBrowser2* Create() {
    IWebBrowser2* p = nullptr;
    CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IWebBrowser2, reinterpret_cast<void**>(&p));
    return p;
  }
  // Leaves the connection point in the fixture's field for TearDown, which needs it together with
  // the cookie, so it serves one subscription per test.
  DWORD Advise(IWebBrowser2* object, IDispatch* events) {
    IConnectionPointContainer* container = nullptr;
    EXPECT_EQ(S_OK, object->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container)));
    EXPECT_EQ(S_OK, container->FindConnectionPoint(DIID_DWebBrowserEvents2, &point));
    container->Release();
    DWORD c = 0;
    EXPECT_EQ(S_OK, point->Advise(events, &c));
    return c;
  }
  // Navigate2 with a BSTR address, then runs the navigation to its end.
  void Load(const std::u16string& url) {
    VARIANT v;
    V_VT(&v) = VT_BSTR;
    V_BSTR(&v) = SysAllocString(url.c_str());
    ASSERT_EQ(S_OK, web->Navigate2(&v, nullptr, nullptr, nullptr, nullptr));
    // An input argument stays the caller's, so the string is freed here.
    VariantClear(&v);
    ASSERT_TRUE(CompleteNavigation(*engine));
  }
  std::string LocationURL() {
    BSTR s = nullptr;
    EXPECT_EQ(S_OK, web->get_LocationURL(&s));
    std::string out = Narrow(s);
    SysFreeString(s);
    return out;
  }

  // These are built before SetUp and destroyed after TearDown, so they outlast the browser that
  // the test runs.
  ManualClock clock;
  UserSession session;
  ServedPages pages;
  IWebBrowser2* web = nullptr;
  // Borrowed from web and not released by TearDown.
  tw::engine::Browser* engine = nullptr;
  EventSink* sink = nullptr;
  IConnectionPoint* point = nullptr;
  DWORD cookie = 0;
};

}  // namespace tw::testing
