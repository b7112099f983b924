#pragma once
// The WebBrowser control's COM object: IWebBrowser2 over one engine browser,
// the browser's events raised on DWebBrowserEvents2 sinks, the travel log as
// a service, the control's embedding (IOleObject, IOleInPlaceObject,
// IOleControl) and the host's answers read through the client site.
//
// The object owns its engine browser. Frames other than the top are shown
// to sinks as frame objects of their own (com_browser_frame.h); the top is
// the object itself. Everything runs on the UI thread.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <engine/browser.h>
#include <exdisp.h>
#include <ocidl.h>
#include <oleidl.h>
#include <servprov.h>

#include <com/connection.h>
#include <com/object.h>

#include "engine/src/com_browser_face.h"

namespace tw::engine::com {

class FrameObject;

class WebBrowserObject final : public WebBrowserFace<WebBrowserObject, IServiceProvider, IConnectionPointContainer,
                                                     IOleObject, IOleInPlaceObject, IOleControl> {
 public:
  WebBrowserObject();
  static std::span<const tw::com::DispMember<WebBrowserObject>> Members();

  Browser& browser() { return *m_browser; }
  // The object a sink sees for this frame: the browser itself for the top,
  // else that frame's own object (the same one for as long as it lives).
  // AddRef'd.
  IDispatch* FrameDispatch(Frame& frame);
  int text_size() const { return m_text_size; }

  // --- IWebBrowser2 ----------------------------------------------------------
  STDMETHODIMP GoBack() override;
  STDMETHODIMP GoForward() override;
  STDMETHODIMP GoHome() override;
  STDMETHODIMP Navigate(BSTR url, VARIANT* flags, VARIANT* target, VARIANT* post_data, VARIANT* headers) override;
  STDMETHODIMP Navigate2(VARIANT* url, VARIANT* flags, VARIANT* target, VARIANT* post_data,
                         VARIANT* headers) override;
  STDMETHODIMP Refresh() override;
  STDMETHODIMP Refresh2(VARIANT* level) override;
  STDMETHODIMP Stop() override;
  STDMETHODIMP get_Application(IDispatch** disp) override;
  STDMETHODIMP get_Document(IDispatch** disp) override;
  STDMETHODIMP get_TopLevelContainer(VARIANT_BOOL* value) override;
  STDMETHODIMP get_LocationName(BSTR* name) override;
  STDMETHODIMP get_LocationURL(BSTR* url) override;
  STDMETHODIMP get_Busy(VARIANT_BOOL* value) override;
  STDMETHODIMP get_HWND(SHANDLE_PTR* hwnd) override;
  STDMETHODIMP get_Visible(VARIANT_BOOL* value) override;
  STDMETHODIMP put_Visible(VARIANT_BOOL value) override;
  STDMETHODIMP QueryStatusWB(OLECMDID id, OLECMDF* status) override;
  STDMETHODIMP ExecWB(OLECMDID id, OLECMDEXECOPT option, VARIANT* in, VARIANT* out) override;
  STDMETHODIMP get_ReadyState(READYSTATE* state) override;
  STDMETHODIMP get_Offline(VARIANT_BOOL* value) override;
  STDMETHODIMP put_Offline(VARIANT_BOOL value) override;
  STDMETHODIMP get_Silent(VARIANT_BOOL* value) override;
  STDMETHODIMP put_Silent(VARIANT_BOOL value) override;
  STDMETHODIMP get_RegisterAsBrowser(VARIANT_BOOL* value) override;
  STDMETHODIMP put_RegisterAsBrowser(VARIANT_BOOL value) override;
  STDMETHODIMP get_RegisterAsDropTarget(VARIANT_BOOL* value) override;
  STDMETHODIMP put_RegisterAsDropTarget(VARIANT_BOOL value) override;

  // --- IServiceProvider, IConnectionPointContainer ---------------------------
  STDMETHODIMP QueryService(REFGUID service, REFIID riid, void** ppv) override;
  STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** e) override;
  STDMETHODIMP FindConnectionPoint(REFIID riid, IConnectionPoint** point) override;

  // --- IOleObject (com_browser_embed.cpp) ------------------------------------
  STDMETHODIMP SetClientSite(IOleClientSite* site) override;
  STDMETHODIMP GetClientSite(IOleClientSite** site) override;
  STDMETHODIMP SetHostNames(LPCOLESTR app, LPCOLESTR obj) override;
  STDMETHODIMP Close(DWORD save_option) override;
  STDMETHODIMP SetMoniker(DWORD which, IMoniker* mk) override;
  STDMETHODIMP GetMoniker(DWORD assign, DWORD which, IMoniker** mk) override;
  STDMETHODIMP InitFromData(IDataObject* data, BOOL creation, DWORD reserved) override;
  STDMETHODIMP GetClipboardData(DWORD reserved, IDataObject** data) override;
  STDMETHODIMP DoVerb(LONG verb, LPMSG msg, IOleClientSite* active_site, LONG index, HWND parent,
                      LPCRECT pos) override;
  STDMETHODIMP EnumVerbs(IEnumOLEVERB** e) override;
  STDMETHODIMP Update() override;
  STDMETHODIMP IsUpToDate() override;
  STDMETHODIMP GetUserClassID(CLSID* clsid) override;
  STDMETHODIMP GetUserType(DWORD form, LPOLESTR* type) override;
  STDMETHODIMP SetExtent(DWORD aspect, SIZEL* size) override;
  STDMETHODIMP GetExtent(DWORD aspect, SIZEL* size) override;
  STDMETHODIMP Advise(IAdviseSink* sink, DWORD* connection) override;
  STDMETHODIMP Unadvise(DWORD connection) override;
  STDMETHODIMP EnumAdvise(IEnumSTATDATA** e) override;
  STDMETHODIMP GetMiscStatus(DWORD aspect, DWORD* status) override;
  STDMETHODIMP SetColorScheme(tagLOGPALETTE* palette) override;
  // --- IOleInPlaceObject ------------------------------------------------------
  STDMETHODIMP GetWindow(HWND* hwnd) override;
  STDMETHODIMP ContextSensitiveHelp(BOOL enter) override;
  STDMETHODIMP InPlaceDeactivate() override;
  STDMETHODIMP UIDeactivate() override;
  STDMETHODIMP SetObjectRects(LPCRECT pos, LPCRECT clip) override;
  STDMETHODIMP ReactivateAndUndo() override;
  // --- IOleControl ------------------------------------------------------------
  STDMETHODIMP GetControlInfo(CONTROLINFO* info) override;
  STDMETHODIMP OnMnemonic(tagMSG* msg) override;
  STDMETHODIMP OnAmbientPropertyChange(DISPID dispid) override;
  STDMETHODIMP FreezeEvents(BOOL freeze) override;

 protected:
  ~WebBrowserObject() override;
  void* Find(REFIID riid) override;

 private:
  friend class FrameObject;
  // The engine's events and questions reach the object through this (the
  // observer's Quit and IWebBrowserApp's Quit would clash on one class).
  class Bridge final : public BrowserObserver, public BrowserHost {
   public:
    explicit Bridge(WebBrowserObject& owner) : o(owner) {}
    // --- the engine's events (com_browser_events.cpp) ---------------------------
    void BeforeNavigate2(Frame& frame, const NavigateRequest& request, bool& cancel) override;
    void DownloadBegin() override;
    void NavigateComplete2(Frame& frame, const std::string& url) override;
    void TitleChange(const std::string& title) override;
    void StatusTextChange(const std::string& text) override;
    void ProgressChange(long progress, long progress_max) override;
    void CommandStateChange(long command, bool enable) override;
    void DocumentComplete(Frame& frame, const std::string& url) override;
    void DownloadComplete() override;
    void NewWindow2(Browser*& browser, bool& cancel) override;
    void NewWindow3(Browser*& browser, bool& cancel, DWORD flags, const std::string& url_context,
                    const std::string& url) override;
    void WindowClosing(bool is_child_window, bool& cancel) override;
    void Quit() override;
    // --- the host's answers, through the client site (com_browser_embed.cpp) --
    std::optional<DWORD> AmbientDownloadControl() override;
    bool ShowContextMenu(int kind, POINT screen) override;
    bool ShowScriptError(long line, long character, long code, const std::string& message, const std::string& url,
                         bool& keep_running) override;
    bool ShowMessage(const std::string& text, const std::string& caption, UINT type) override;

   private:
    WebBrowserObject& o;
  };

  void Fire(DISPID dispid, std::span<VARIANT> args);
  // Forgets frame objects whose frame is gone (they answer E_FAIL from then).
  void PruneFrames();
  Browser* TakeNewWindow(IDispatch* answer);
  bool FrameAlive(const Frame* frame);
  template <class I>
  I* SiteInterface(REFIID iid) const;

  Bridge m_bridge{*this};
  std::unique_ptr<Browser> m_browser;
  tw::com::ConnectionPoints m_points{this};
  std::map<const Frame*, FrameObject*> m_frames;  // owned references
  IOleClientSite* m_site = nullptr;                // owned reference
  IDispatch* m_new_window = nullptr;               // owned: the last new window's object
  HWND m_window = nullptr;                         // in-place window, while active
  SIZEL m_extent{};
  int m_text_size = 2;  // OLECMDID_ZOOM: 0 smallest .. 4 largest
  bool m_visible = true;
  bool m_silent = false;
  bool m_offline = false;
  bool m_register_as_browser = false;
  bool m_register_as_drop_target = true;
  int m_freeze = 0;  // FreezeEvents nesting: events are dropped while frozen
};

// Makes a WebBrowser object (the row of CLSID_WebBrowser).
HRESULT CreateWebBrowser(REFIID riid, void** ppv);

// The engine browser behind a WebBrowser object (or one of its frames'
// objects), or nullptr for any other object (engine/com_browser.h).
Browser* BrowserOf(IUnknown* object);

}  // namespace tw::engine::com
