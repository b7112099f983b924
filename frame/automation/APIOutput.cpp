// The automation object's output-bar members.
#include "bars/OutputBar.h"
#include "frame/MainFrame.h"
#include "frame/automation/API.h"

namespace {

// The bar once its window exists; NULL before.
COutputBar* OutputBar() {
  CMainFrame* pFrame = CAPI::GetFrame();
  COutputBar* pBar = pFrame ? &pFrame->GetOutputBar() : nullptr;
  // The frame can exist before its bar has a window, so both are tested here; the members below
  // rely on a non-null result meaning the bar is usable.
  return pBar && pBar->GetSafeHwnd() ? pBar : nullptr;
}

}  // namespace

BOOL CAPI::GetOutputVisible() {
  COutputBar* pBar = OutputBar();
  return pBar && pBar->IsWindowVisible();
}

void CAPI::SetOutputVisible(BOOL bVisible) {
  // GetFrame() needs no null test, since a bar was found through it. FALSE asks for no delay: the
  // frame shows or hides the bar at once.
  if (COutputBar* pBar = OutputBar()) GetFrame()->ShowControlBar(pBar, bVisible, FALSE);
}

LONG CAPI::GetOutputCurSel() {
  COutputBar* pBar = OutputBar();
  return pBar ? pBar->GetCurSel() : -1;
}

void CAPI::SetOutputCurSel(LONG nIndex) {
  COutputBar* pBar = OutputBar();
  // With 3 lines, 2 is selected, 3 is ignored and keeps the current selection, and -5 is passed on
  // as -1.
  if (pBar && nIndex < pBar->GetCount()) pBar->SetCurSel(nIndex < 0 ? -1 : static_cast<int>(nIndex));
}

CString CAPI::GetOutputScript() {
  COutputBar* pBar = OutputBar();
  return pBar ? pBar->GetScriptName() : CString();
}

void CAPI::SetOutputScript(LPCTSTR lpszName) {
  if (COutputBar* pBar = OutputBar()) pBar->SetScriptName(lpszName);
}

LONG CAPI::OutputGetCount() {
  COutputBar* pBar = OutputBar();
  // Without a bar the count is 0, just as for an empty one.
  return pBar ? pBar->GetCount() : 0;
}

void CAPI::OutputAddString(LPCTSTR lpszText) {
  if (COutputBar* pBar = OutputBar()) pBar->AddString(lpszText);
}

void CAPI::OutputInsertString(LONG nIndex, LPCTSTR lpszText) {
  // An index outside the list reaches the bar as given, unlike in SetOutputCurSel.
  if (COutputBar* pBar = OutputBar()) pBar->InsertString(static_cast<int>(nIndex), lpszText);
}

void CAPI::OutputClear() {
  if (COutputBar* pBar = OutputBar()) pBar->ResetContent();
}

CString CAPI::OutputGetString(LONG nIndex) {
  COutputBar* pBar = OutputBar();
  return pBar ? pBar->GetString(static_cast<int>(nIndex)) : CString();
}

void CAPI::OutputDeleteString(LONG nIndex) {
  if (COutputBar* pBar = OutputBar()) pBar->DeleteString(static_cast<int>(nIndex));
}
