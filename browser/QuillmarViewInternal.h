#pragma once
// What the tab view's files share and nobody else needs.
#include <afx.h>

#include <mshtml.h>
#include <oleauto.h>

class CWindowListSink;

// The window-list panel, or NULL.
CWindowListSink* QuillmarWindowList();

// The HTML document of the IDispatch, which is released; NULL when it is
// none (or pDisp is NULL). The caller releases the result.
inline IHTMLDocument2* TakeHtmlDocument(LPDISPATCH pDisp) {
  if (!pDisp) return nullptr;
  IHTMLDocument2* pDocument = nullptr;
  pDisp->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&pDocument));
  pDisp->Release();
  return pDocument;
}

// Calls fn on the document, then on every frame's document below it, depth
// first in frame order. Frames whose window or document cannot be reached
// are passed over; the depth is bounded against pages that frame
// themselves.
template <class Fn>
void WalkDocuments(IHTMLDocument2* pDocument, Fn&& fn, int nDepth = 0) {
  if (!pDocument || nDepth > 32) return;
  fn(pDocument);
  IHTMLFramesCollection2* pFrames = nullptr;
  if (FAILED(pDocument->get_frames(&pFrames)) || !pFrames) return;
  long nFrames = 0;
  if (FAILED(pFrames->get_length(&nFrames))) nFrames = 0;
  for (long i = 0; i < nFrames; ++i) {
    VARIANT index, result;
    VariantInit(&index);
    VariantInit(&result);
    V_VT(&index) = VT_I4;
    V_I4(&index) = i;
    if (SUCCEEDED(pFrames->item(&index, &result)) && V_VT(&result) == VT_DISPATCH && V_DISPATCH(&result)) {
      IHTMLWindow2* pWindow = nullptr;
      V_DISPATCH(&result)->QueryInterface(IID_IHTMLWindow2, reinterpret_cast<void**>(&pWindow));
      if (pWindow) {
        IHTMLDocument2* pChild = nullptr;
        if (SUCCEEDED(pWindow->get_document(&pChild)) && pChild) {
          WalkDocuments(pChild, fn, nDepth + 1);
          pChild->Release();
        }
        pWindow->Release();
      }
    }
    VariantClear(&result);
  }
  pFrames->Release();
}

// The top document of a browser and the walk below it.
template <class Fn>
void WalkBrowserDocuments(IWebBrowser2* pBrowser, Fn&& fn) {
  if (!pBrowser) return;
  LPDISPATCH pDisp = nullptr;
  if (FAILED(pBrowser->get_Document(&pDisp))) return;
  IHTMLDocument2* pDocument = TakeHtmlDocument(pDisp);
  if (!pDocument) return;
  WalkDocuments(pDocument, fn);
  pDocument->Release();
}
