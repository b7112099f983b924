// The WebBrowser object's members: travel log enumeration, text size, the
// commands' dialogs and the host's download-control value.
#include <mshtmdid.h>
#include <oleidl.h>
#include <servprov.h>

#include "engine_com_fixture.h"

namespace tw::testing {
namespace {

class EngineComBrowserTest : public EngineComTest {
 protected:
  // The entries' titles, nearest first, "|" between.
  std::string Titles(ITravelLogStg* log, TLENUMF flags) {
    IEnumTravelLogEntry* e = nullptr;
    EXPECT_EQ(S_OK, log->EnumEntries(flags, &e));
    std::string out;
    ITravelLogEntry* entry = nullptr;
    ULONG fetched = 0;
    // Entries are fetched one at a time, and each comes with a reference and a task-memory title
    // that this loop has to give back. Any result but S_OK with one entry ends the walk.
    while (e->Next(1, &entry, &fetched) == S_OK && fetched == 1) {
      LPWSTR title = nullptr;
      EXPECT_EQ(S_OK, entry->GetTitle(&title));
      out += (out.empty() ? "" : "|") + Narrow(title, static_cast<UINT>(std::char_traits<char16_t>::length(title)));
      CoTaskMemFree(title);
      entry->Release();
    }
    e->Release();
    return out;
  }
  // One command both reads and writes the text size: a null input only asks for the current value,
  // while a VT_I4 input sets it.
  HRESULT Zoom(VARIANT* in, VARIANT* out) {
    return web->ExecWB(OLECMDID_ZOOM, OLECMDEXECOPT_DONTPROMPTUSER, in, out);
  }
  LONG TextSize() {
    VARIANT out;
    VariantInit(&out);
    EXPECT_EQ(S_OK, Zoom(nullptr, &out));
    return V_I4(&out);
  }
};

TEST_F(EngineComBrowserTest, TheTravelLogListsBackAndForwardNearestFirst) {
  for (const char* name : {"a", "b", "c", "d"}) {
    std::string title(1, static_cast<char>(name[0] - 'a' + 'A'));
    pages.Serve(std::string("http://") + name + ".test/", "<title>" + title + "</title>");
  }
  for (const char16_t* url : {u"http://a.test/", u"http://b.test/", u"http://c.test/", u"http://d.test/"}) Load(url);
  // Each step back has to finish before the next one starts. Two steps from D leave B current,
  // with A behind it and C and D ahead.
  ASSERT_EQ(S_OK, web->GoBack());
  ASSERT_TRUE(CompleteNavigation(*engine));
  ASSERT_EQ(S_OK, web->GoBack());
  ASSERT_TRUE(CompleteNavigation(*engine));

  // The travel log is a service, not an interface of the browser object, so it is asked for
  // through IServiceProvider. The log holds its own reference, which is why the provider can go at
  // once.
  IServiceProvider* provider = nullptr;
  ASSERT_EQ(S_OK, web->QueryInterface(IID_IServiceProvider, reinterpret_cast<void**>(&provider)));
  ITravelLogStg* log = nullptr;
  ASSERT_EQ(S_OK, provider->QueryService(SID_STravelLogCursor, IID_ITravelLogStg, reinterpret_cast<void**>(&log)));
  provider->Release();
  struct Case {
    const char* name;
    TLENUMF flags;
    const char* expected;
  };
  // The relative flags leave the current page B out: back gives A, forward gives C and then D. The
  // absolute flag includes B and runs from the oldest entry to the newest.
  const Case cases[] = {
      {"back", TLEF_RELATIVE_BACK, "A"},
      {"forward", TLEF_RELATIVE_FORE, "C|D"},
      {"both with the current", TLEF_ABSOLUTE, "A|B|C|D"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, Titles(log, c.flags));
  }
  log->Release();
}

TEST_F(EngineComBrowserTest, AnEmptyTravelLogEnumeratesNothing) {
  IServiceProvider* provider = nullptr;
  ASSERT_EQ(S_OK, web->QueryInterface(IID_IServiceProvider, reinterpret_cast<void**>(&provider)));
  ITravelLogStg* log = nullptr;
  ASSERT_EQ(S_OK, provider->QueryService(SID_STravelLogCursor, IID_ITravelLogStg, reinterpret_cast<void**>(&log)));
  provider->Release();
  IEnumTravelLogEntry* e = nullptr;
  ASSERT_EQ(S_OK, log->EnumEntries(TLEF_RELATIVE_BACK, &e));
  // Both outputs start with values that no call would return, so the 0 read from fetched below
  // must have been written by Next.
  ITravelLogEntry* entry = reinterpret_cast<ITravelLogEntry*>(0x1);
  ULONG fetched = 7;
  // S_FALSE is the enumerator's answer for fewer items than asked, and it is still a success code,
  // so a SUCCEEDED test would not notice the end.
  EXPECT_EQ(S_FALSE, e->Next(1, &entry, &fetched));
  EXPECT_EQ(0u, fetched);
  e->Release();
  log->Release();
}

TEST_F(EngineComBrowserTest, TextSizeIsKeptPerBrowserWithinItsRange) {
  EXPECT_EQ(2, TextSize()) << "medium at first";
  struct Case {
    const char* name;
    LONG in;
    HRESULT hr;
    LONG expected;
  };
  // The rows share one browser and build on each other. Both refused values come right after 0 and
  // still read 0, which shows that a bad size is rejected and not clamped; the row after them
  // shows that the command still works.
  const Case cases[] = {
      {"largest", 4, S_OK, 4},
      {"smallest", 0, S_OK, 0},
      {"past the largest", 5, E_INVALIDARG, 0},
      {"below the smallest", -1, E_INVALIDARG, 0},
      {"smaller", 1, S_OK, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VARIANT in, out;
    V_VT(&in) = VT_I4;
    V_I4(&in) = c.in;
    VariantInit(&out);
    EXPECT_EQ(c.hr, Zoom(&in, &out));
    EXPECT_EQ(c.expected, TextSize());
  }
  // By now the first browser stands at 1, so reading 2 here cannot come from a shared setting.
  IWebBrowser2* other = Create();
  VARIANT out;
  VariantInit(&out);
  EXPECT_EQ(S_OK, other->ExecWB(OLECMDID_ZOOM, OLECMDEXECOPT_DONTPROMPTUSER, nullptr, &out));
  EXPECT_EQ(2, V_I4(&out)) << "another browser keeps its own";
  other->Release();
}

TEST_F(EngineComBrowserTest, PageCommandsShowTheEnginesDialogs) {
  pages.Serve("http://a.test/", "<title>A</title>");
  Load(u"http://a.test/");
  struct Case {
    OLECMDID id;
    const char* caption;
  };
  const Case cases[] = {{OLECMDID_SAVEAS, "Save Web Page"}, {OLECMDID_PRINT, "Print"},
                        {OLECMDID_PRINTPREVIEW, "Print Preview"}, {OLECMDID_PAGESETUP, "Page Setup"},
                        {OLECMDID_PROPERTIES, "Properties"}};
  // ExecWB returns while its dialog is still open, so the window can be looked up afterwards.
  // FindWindowA compares the whole caption, which keeps Print apart from Print Preview.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(S_OK, web->ExecWB(c.id, OLECMDEXECOPT_DODEFAULT, nullptr, nullptr));
    HWND dialog = FindWindowA(nullptr, c.caption);
    ASSERT_NE(nullptr, dialog);
    EXPECT_TRUE(IsWindowVisible(dialog));
    // For a popup GetParent returns the owner, so null also means that no window owns the dialog.
    EXPECT_EQ(nullptr, GetParent(dialog));
    // Each dialog is closed within its own turn, so none is left open for the next row or the next
    // test.
    DestroyWindow(dialog);
  }
}

TEST_F(EngineComBrowserTest, SelectAllThenCopyPutsThePageTextOnTheClipboard) {
  pages.Serve("http://a.test/", "<title>A</title><body>Hello there</body>");
  Load(u"http://a.test/");
  OLECMDF status{};
  // Copy depends on the selection: before Select All it is reported as not enabled and refuses to
  // run, and after it the same call succeeds.
  ASSERT_EQ(S_OK, web->QueryStatusWB(OLECMDID_COPY, &status));
  EXPECT_FALSE(status & OLECMDF_ENABLED) << "nothing selected yet";
  EXPECT_EQ(OLECMDERR_E_DISABLED, web->ExecWB(OLECMDID_COPY, OLECMDEXECOPT_DODEFAULT, nullptr, nullptr));
  ASSERT_EQ(S_OK, web->ExecWB(OLECMDID_SELECTALL, OLECMDEXECOPT_DODEFAULT, nullptr, nullptr));
  ASSERT_EQ(S_OK, web->ExecWB(OLECMDID_COPY, OLECMDEXECOPT_DODEFAULT, nullptr, nullptr));
  ASSERT_TRUE(OpenClipboard(nullptr));
  // The handle belongs to the clipboard, so it is locked for reading and unlocked but not freed,
  // all before CloseClipboard.
  HANDLE text = GetClipboardData(CF_TEXT);
  ASSERT_NE(nullptr, text);
  EXPECT_STREQ("Hello there", static_cast<const char*>(GlobalLock(text)));
  GlobalUnlock(text);
  CloseClipboard();
}

// A client site whose ambient properties answer the download control.
class AmbientSite final : public tw::com::Object<IOleClientSite, IDispatch> {
 public:
  // Public so that a test can change the answer while the browser still holds the site.
  LONG dlcontrol = DLCTL_NO_SCRIPTS;
  STDMETHODIMP SaveObject() override { return E_NOTIMPL; }
  STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
  STDMETHODIMP GetContainer(IOleContainer**) override { return E_NOINTERFACE; }
  STDMETHODIMP ShowObject() override { return S_OK; }
  STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
  STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }
  STDMETHODIMP GetTypeInfoCount(UINT* n) override { return *n = 0, S_OK; }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*, UINT*) override {
    // Every other ambient property is reported as missing, so the browser has to manage without
    // those values.
    if (id != DISPID_AMBIENT_DLCONTROL) return DISP_E_MEMBERNOTFOUND;
    V_VT(result) = VT_I4;
    V_I4(result) = dlcontrol;
    return S_OK;
  }

 protected:
  // The object has two interface bases, each with its own table of methods, so the cast has to
  // name the one asked for.
  void* Find(REFIID riid) override {
    if (IsEqualIID(riid, IID_IOleClientSite)) return static_cast<IOleClientSite*>(this);
    if (IsEqualIID(riid, IID_IDispatch)) return static_cast<IDispatch*>(this);
    return nullptr;
  }
};

TEST_F(EngineComBrowserTest, TheHostsDownloadControlIsReadAgainWhenItSaysSo) {
  // The test keeps the reference from new until its last line, so it can still write to the site
  // after handing it over.
  auto* site = new AmbientSite;
  IOleObject* ole = nullptr;
  ASSERT_EQ(S_OK, web->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&ole)));
  ASSERT_EQ(S_OK, ole->SetClientSite(site));
  pages.Serve("http://a.test/", "<title>A</title>");
  Load(u"http://a.test/");
  EXPECT_EQ(static_cast<DWORD>(DLCTL_NO_SCRIPTS), engine->DownloadControl());

  // The site now answers differently, but nothing has told the browser, so the value it read
  // earlier still stands.
  site->dlcontrol = DLCTL_NO_JAVA | DLCTL_SILENT;
  EXPECT_EQ(static_cast<DWORD>(DLCTL_NO_SCRIPTS), engine->DownloadControl()) << "kept until told";
  // The notice is sent through the object that get_Application returns, which also offers
  // IOleControl.
  IDispatch* application = nullptr;
  ASSERT_EQ(S_OK, web->get_Application(&application));
  IOleControl* control = nullptr;
  ASSERT_EQ(S_OK, application->QueryInterface(IID_IOleControl, reinterpret_cast<void**>(&control)));
  EXPECT_EQ(S_OK, control->OnAmbientPropertyChange(DISPID_AMBIENT_DLCONTROL));
  EXPECT_EQ(static_cast<DWORD>(DLCTL_NO_JAVA | DLCTL_SILENT), engine->DownloadControl());

  control->Release();
  application->Release();
  // The site is detached before the test lets go of its own references, so the browser is not left
  // pointing at it.
  ole->SetClientSite(nullptr);
  ole->Release();
  site->Release();
}

TEST_F(EngineComBrowserTest, LocationAndReadyStateBeforeAndAfterAPage) {
  READYSTATE rs = READYSTATE_COMPLETE;
  ASSERT_EQ(S_OK, web->get_ReadyState(&rs));
  EXPECT_EQ(READYSTATE_UNINITIALIZED, rs);
  EXPECT_EQ("", LocationURL());
  // Starts as a junk pointer, so the null check proves that the call cleared it. With no page
  // loaded the answer is S_FALSE, which SUCCEEDED would accept.
  IDispatch* document = reinterpret_cast<IDispatch*>(0x1);
  EXPECT_EQ(S_FALSE, web->get_Document(&document));
  EXPECT_EQ(nullptr, document);

  pages.Serve("http://a.test/", "<title>A</title>");
  Load(u"http://a.test/");
  ASSERT_EQ(S_OK, web->get_ReadyState(&rs));
  EXPECT_EQ(READYSTATE_COMPLETE, rs);
  ASSERT_EQ(S_OK, web->get_Document(&document));
  ASSERT_NE(nullptr, document);
  document->Release();
}

}  // namespace
}  // namespace tw::testing
