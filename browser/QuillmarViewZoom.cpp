// CQuillmarView: the page zoom. The factor is the CSS "zoom" of each
// document's body, written as "%3.2f"; the tab keeps its own factor and
// writes it into every document it loads afterwards.
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "browser/QuillmarView.h"
#include "browser/QuillmarViewInternal.h"
#include "res/resource.h"

namespace {

constexpr double kZoomStep = 0.1;
constexpr double kZoomMax = 10.0;
constexpr double kZoomMin = 0.2;

// Two decimals are all a document keeps: 0.3 less a step lands just under 0.2, is written as
// "0.20" and reads back as 0.2, so rounding errors do not pile up.
CString FormatZoom(double dFactor) {
  CString strText;
  strText.Format("%3.2f", dFactor);
  return strText;
}

// The body's inline style of the document; NULL when the body or its
// style cannot be read.
IHTMLStyle* BodyStyleOf(IHTMLDocument2* pDocument) {
  IHTMLElement* pBody = nullptr;
  if (FAILED(pDocument->get_body(&pBody)) || !pBody) return nullptr;
  IHTMLStyle* pStyle = nullptr;
  // A failed call leaves NULL, so callers test only the pointer. The style carries its own
  // reference, which the caller must release.
  if (FAILED(pBody->get_style(&pStyle))) pStyle = nullptr;
  pBody->Release();
  return pStyle;
}

void WriteZoom(IHTMLStyle* pStyle, double dFactor) {
  BSTR bstrName = CString("zoom").AllocSysString();
  VARIANT value;
  VariantInit(&value);
  V_VT(&value) = VT_BSTR;
  // The VARIANT owns this string and VariantClear frees it; the name is freed on its own.
  V_BSTR(&value) = FormatZoom(dFactor).AllocSysString();
  pStyle->setAttribute(bstrName, value, 0);
  VariantClear(&value);
  SysFreeString(bstrName);
}

// The attribute's text; FALSE when it cannot be read.
BOOL ReadZoom(IHTMLStyle* pStyle, CString& strText) {
  BSTR bstrName = CString("zoom").AllocSysString();
  VARIANT value;
  VariantInit(&value);
  const HRESULT hr = pStyle->getAttribute(bstrName, 0, &value);
  SysFreeString(bstrName);
  if (FAILED(hr)) return FALSE;
  strText.Empty();
  // Any other type leaves the text empty, which ParseZoomText reads as 1.0.
  if (V_VT(&value) == VT_BSTR) strText = CString(V_BSTR(&value));
  VariantClear(&value);
  return TRUE;
}

}  // namespace

double CQuillmarView::ParseZoomText(LPCTSTR lpszText) {
  if (!lpszText || !*lpszText) return 1.0;
  if (std::strchr(lpszText, '%')) {
    // A percentage: its whole part, in hundredths.
    errno = 0;
    char* pEnd = nullptr;
    // The number ends at the first character that is no digit: "87.5%" gives 87 and so 0.87.
    const long long nPercent = std::strtoll(lpszText, &pEnd, 10);
    if (errno == ERANGE || nPercent > INT_MAX || nPercent < INT_MIN) return 1.0;
    // Passing through the two-decimal text makes "20%" the same double as "0.20", so both meet the
    // zoom limits alike.
    return std::atof(FormatZoom(static_cast<double>(nPercent) * 0.01));
  }
  // strtod sets errno but does not clear it, so an old error would look like a new one.
  errno = 0;
  const double dFactor = std::strtod(lpszText, nullptr);
  if (errno == ERANGE || !std::isfinite(dFactor)) return 1.0;
  return dFactor;
}

// Steps each document from its own factor. The result comes from the last document whose attribute
// could be read, or is 1.0 when there was none.
double CQuillmarView::ChangePageZoom(IWebBrowser2* pBrowser, int nMode) {
  double dResult = 1.0;
  WalkBrowserDocuments(pBrowser, [&](IHTMLDocument2* pDocument) {
    IHTMLStyle* pStyle = BodyStyleOf(pDocument);
    if (!pStyle) return;
    CString strText;
    if (ReadZoom(pStyle, strText)) {
      const double dCurrent = ParseZoomText(strText);
      double dNew = dCurrent;
      // The limit is tested before the step, so 9.95 still goes to 10.05, while 10.00 is written
      // back unchanged.
      if (nMode == 0 && dCurrent < kZoomMax) dNew = dCurrent + kZoomStep;
      if (nMode == 1 && dCurrent > kZoomMin) dNew = dCurrent - kZoomStep;
      if (nMode == 2) dNew = 1.0;
      dResult = dNew;
      WriteZoom(pStyle, dNew);
    }
    pStyle->Release();
  });
  return dResult;
}

// Writes one factor everywhere without applying the limits, and returns it even when no body could
// be written.
double CQuillmarView::SetPageZoom(IWebBrowser2* pBrowser, double dFactor) {
  WalkBrowserDocuments(pBrowser, [&](IHTMLDocument2* pDocument) {
    if (IHTMLStyle* pStyle = BodyStyleOf(pDocument)) {
      WriteZoom(pStyle, dFactor);
      pStyle->Release();
    }
  });
  return dFactor;
}

void CQuillmarView::OnViewZoomIn() { m_dZoom = ChangePageZoom(m_pBrowserApp, 0); }

void CQuillmarView::OnViewZoomOut() { m_dZoom = ChangePageZoom(m_pBrowserApp, 1); }

void CQuillmarView::OnViewZoomNormal() {
  ChangePageZoom(m_pBrowserApp, 2);
  m_dZoom = 1.0;
}

void CQuillmarView::OnViewZoomFixed(UINT nID) {
  double dFactor = 1.0;
  switch (nID) {
    case ID_VIEW_ZOOM_FIXED1: dFactor = 0.5; break;
    case ID_VIEW_ZOOM_FIXED2: dFactor = 0.8; break;
    case ID_VIEW_ZOOM_FIXED3: dFactor = 1.2; break;
    case ID_VIEW_ZOOM_FIXED4: dFactor = 0.9; break;
    case ID_VIEW_ZOOM_FIXED5: dFactor = 1.5; break;
    case ID_VIEW_ZOOM_FIXED6: dFactor = 2.0; break;
    // An unknown command leaves both the page and the tab's own factor alone.
    default: return;
  }
  m_dZoom = SetPageZoom(m_pBrowserApp, dFactor);
}
