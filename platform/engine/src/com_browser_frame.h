#pragma once
// The object a sink sees for a frame inside the page (FRAME or IFRAME): an
// IWebBrowser2 of its own, distinct from the browser's, that tells the
// frame's address, title and document. It lives as long as it is
// referenced; once its frame is gone (the parent page loaded again, or the
// browser ended) every member answers E_FAIL.
#include <span>

#include "engine/src/com_browser_face.h"

namespace tw::engine {
class Frame;
}

namespace tw::engine::com {

class WebBrowserObject;

class FrameObject final : public WebBrowserFace<FrameObject> {
 public:
  FrameObject(WebBrowserObject* owner, Frame* frame) : m_owner(owner), m_frame(frame) {}
  static std::span<const tw::com::DispMember<FrameObject>> Members();

  // The owner lets go: the frame is gone.
  void Detach() {
    m_owner = nullptr;
    m_frame = nullptr;
  }
  Frame* frame() const { return m_frame; }
  WebBrowserObject* owner() const { return m_owner; }

  STDMETHODIMP Navigate(BSTR url, VARIANT* flags, VARIANT* target, VARIANT* post_data, VARIANT* headers) override;
  STDMETHODIMP Navigate2(VARIANT* url, VARIANT* flags, VARIANT* target, VARIANT* post_data,
                         VARIANT* headers) override;
  STDMETHODIMP get_Application(IDispatch** disp) override;
  STDMETHODIMP get_Parent(IDispatch** disp) override;
  STDMETHODIMP get_Document(IDispatch** disp) override;
  STDMETHODIMP get_TopLevelContainer(VARIANT_BOOL* value) override;
  STDMETHODIMP get_LocationName(BSTR* name) override;
  STDMETHODIMP get_LocationURL(BSTR* url) override;
  STDMETHODIMP get_Busy(VARIANT_BOOL* value) override;
  STDMETHODIMP get_ReadyState(READYSTATE* state) override;

 protected:
  void* Find(REFIID riid) override;

 private:
  WebBrowserObject* m_owner;
  Frame* m_frame;
};

}  // namespace tw::engine::com
