/*
 * Answers IWebBrowser2 calls for a single frame by reading its Frame and passing wider questions
 * to the owning browser object. Navigation is handed to the engine's browser with the frame's name
 * as target. Both pointers are borrowed and become null together in Detach, so each member checks
 * what it uses before following it. Most getters clear their output first, so that a failure
 * leaves null or false behind.
 */
#include "engine/src/com_browser_frame.h"

#include <engine/browser.h>
#include <engine/frame.h>
#include <mshtml.h>

#include "engine/src/com_browser.h"
#include "engine/src/com_browser_util.h"

namespace tw::engine::com {

void* FrameObject::Find(REFIID riid) { return WebBrowserFace::Find(riid); }

STDMETHODIMP FrameObject::Navigate(BSTR url, VARIANT* flags, VARIANT* target, VARIANT* post_data, VARIANT* headers) {
  VARIANT v;
  V_VT(&v) = VT_BSTR;
  // The VARIANT only borrows the caller's string, so it must not be cleared here. A null url
  // counts as empty text in ArgString, not as a missing argument.
  V_BSTR(&v) = url;
  return Navigate2(&v, flags, target, post_data, headers);
}

STDMETHODIMP FrameObject::Navigate2(VARIANT* url, VARIANT* flags, VARIANT* target, VARIANT* post_data,
                                    VARIANT* headers) {
  if (!m_frame) return E_FAIL;
  const std::optional<std::string> address = ArgString(url);
  if (!address) return E_INVALIDARG;
  // The engine finds a frame by its name; a frame without one cannot be
  // told apart from the page.
  const std::string name = ArgString(target).value_or(m_frame->name());
  // A target given by the caller wins over the frame's own name: "main" navigates the frame called
  // main, whichever object was asked. An empty target is not replaced by the own name and ends
  // here too.
  if (name.empty()) return Gap("IWebBrowser2::Navigate2 of an unnamed frame");
  // Left-out arguments become flags 0, no post data and no headers. S_OK means the request was
  // handed over, not that the page loaded.
  m_frame->browser().Navigate(*address, static_cast<DWORD>(ArgLong(flags).value_or(0)), name, ArgBytes(post_data),
                              ArgString(headers).value_or(""));
  return S_OK;
}

STDMETHODIMP FrameObject::get_Application(IDispatch** disp) {
  if (!disp) return E_POINTER;
  *disp = nullptr;
  if (!m_owner) return E_FAIL;
  return m_owner->get_Application(disp);
}

STDMETHODIMP FrameObject::get_Parent(IDispatch** disp) {
  if (!disp) return E_POINTER;
  *disp = nullptr;
  // A frame without a parent fails as a detached one does.
  if (!m_owner || !m_frame || !m_frame->parent()) return E_FAIL;
  *disp = m_owner->FrameDispatch(*m_frame->parent());
  return S_OK;
}

STDMETHODIMP FrameObject::get_Document(IDispatch** disp) {
  if (!disp) return E_POINTER;
  *disp = nullptr;
  if (!m_frame) return E_FAIL;
  *disp = DocumentObject(m_frame->document());
  // No document yet is S_FALSE with a null pointer, so SUCCEEDED alone does not prove there is an
  // object.
  return *disp ? S_OK : S_FALSE;
}

STDMETHODIMP FrameObject::get_TopLevelContainer(VARIANT_BOOL* value) {
  if (!value) return E_POINTER;
  *value = VARIANT_FALSE;
  return m_frame ? S_OK : E_FAIL;
}

STDMETHODIMP FrameObject::get_LocationName(BSTR* name) {
  if (!name) return E_POINTER;
  *name = nullptr;
  if (!m_frame) return E_FAIL;
  *name = Utf8ToBstr(m_frame->title());
  // An empty title still yields a BSTR of length 0, so null can only mean a failed allocation.
  return *name ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP FrameObject::get_LocationURL(BSTR* url) {
  if (!url) return E_POINTER;
  *url = nullptr;
  if (!m_frame) return E_FAIL;
  *url = Utf8ToBstr(m_frame->url());
  return *url ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP FrameObject::get_Busy(VARIANT_BOOL* value) {
  if (!value) return E_POINTER;
  // On this path *value stays unwritten, unlike in the getters above. The answer below is the
  // whole browser's, so a loaded frame may still be told as busy.
  if (!m_frame) return E_FAIL;
  *value = m_frame->browser().Busy() ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP FrameObject::get_ReadyState(READYSTATE* state) {
  if (!state) return E_POINTER;
  if (!m_frame) return E_FAIL;
  // A frame whose page is there is complete once its own frames are; the
  // engine tells only the whole page's state.
  *state = m_frame->document() ? static_cast<READYSTATE>(m_frame->browser().ReadyState() == READYSTATE_COMPLETE
                                                             ? READYSTATE_COMPLETE
                                                             : READYSTATE_INTERACTIVE)
                               : READYSTATE_LOADING;
  return S_OK;
}

}  // namespace tw::engine::com
