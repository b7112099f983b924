// The frame's saved bar state: one profile section per bar the frame lays
// out, and a summary with their count.
#include <afxwin.h>

#include <algorithm>
#include <vector>

#include "file/internal/profile_batch.h"

namespace {

// More bars than this in a summary means the file is damaged: the rest is
// not read.
constexpr int kMaxSavedBars = 256;
// A saved extent beyond this is not a size a bar could have had.
constexpr int kMaxSavedExtent = 32767;

// The bars the frame lays out: its own children that are bars, and the bars
// its dock bars hold, in the frame's child order.
std::vector<CControlBar*> laid_out_bars(const CFrameWnd& frame) {
  std::vector<CControlBar*> out;
  for (HWND child = ::GetTopWindow(frame.m_hWnd); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    CWnd* wnd = CWnd::FromHandlePermanent(child);
    if (!wnd || !wnd->IsKindOf(RUNTIME_CLASS(CControlBar))) continue;
    auto* bar = static_cast<CControlBar*>(wnd);
    if (bar->IsDockBar()) {
      for (CControlBar* docked : static_cast<CDockBar*>(bar)->GetBars())
        if (docked->m_hWnd && docked->GetDlgCtrlID() != 0) out.push_back(docked);
    } else if (bar->GetDlgCtrlID() != 0) {
      out.push_back(bar);
    }
  }
  return out;
}

CString bar_section(LPCTSTR lpszProfileName, int index) {
  CString section;
  section.Format("%s-Bar%d", lpszProfileName, index);
  return section;
}

CString summary_section(LPCTSTR lpszProfileName) { return CString(lpszProfileName) + "-Summary"; }

// A profile number read as a signed value (the profile functions answer
// UINT), with fallback when the entry is missing.
int read_int(CWinApp& app, const CString& section, LPCTSTR entry, int fallback) {
  return static_cast<int>(app.GetProfileInt(section, entry, fallback));
}

}  // namespace

void CControlBar::GetBarInfo(CControlBarInfo* pInfo) {
  pInfo->m_nBarID = static_cast<UINT>(GetDlgCtrlID());
  pInfo->m_bVisible = IsVisible();
  pInfo->m_uDockID = m_pDockBar && m_pDockBar->m_hWnd ? static_cast<UINT>(m_pDockBar->GetDlgCtrlID()) : 0;
  pInfo->m_sizeBar = CSize(0, 0);
}

void CControlBar::SetBarInfo(const CControlBarInfo*) {}

void CFrameWnd::SaveBarState(LPCTSTR lpszProfileName) const {
  CWinApp* app = AfxGetApp();
  // Without a profile file (an application not started yet) nothing is kept.
  if (!app || !app->m_pszProfileName || !m_hWnd || !lpszProfileName) return;
  // The profile file is written once, with every bar's values.
  tw::detail::ProfileWriteBatch batch;
  const std::vector<CControlBar*> bars = laid_out_bars(*this);
  int index = 0;
  for (CControlBar* bar : bars) {
    CControlBarInfo info;
    bar->GetBarInfo(&info);
    const CString section = bar_section(lpszProfileName, index++);
    app->WriteProfileInt(section, "BarID", static_cast<int>(info.m_nBarID));
    app->WriteProfileInt(section, "Visible", info.m_bVisible ? 1 : 0);
    app->WriteProfileInt(section, "Docking", static_cast<int>(info.m_uDockID));
    app->WriteProfileInt(section, "CX", info.m_sizeBar.cx);
    app->WriteProfileInt(section, "CY", info.m_sizeBar.cy);
  }
  // Sections of an earlier save with more bars would be read as bars again.
  const CString summary = summary_section(lpszProfileName);
  const int before = std::clamp(read_int(*app, summary, "Bars", 0), 0, kMaxSavedBars);
  for (int stale = index; stale < before; ++stale)
    app->WriteProfileString(bar_section(lpszProfileName, stale), nullptr, nullptr);
  app->WriteProfileInt(summary, "Bars", index);
}

void CFrameWnd::LoadBarState(LPCTSTR lpszProfileName) {
  CWinApp* app = AfxGetApp();
  if (!app || !app->m_pszProfileName || !m_hWnd || !lpszProfileName) return;
  const std::vector<CControlBar*> bars = laid_out_bars(*this);
  const int count = std::clamp(read_int(*app, summary_section(lpszProfileName), "Bars", 0), 0, kMaxSavedBars);
  for (int index = 0; index < count; ++index) {
    const CString section = bar_section(lpszProfileName, index);
    const int id = read_int(*app, section, "BarID", 0);
    auto it = std::find_if(bars.begin(), bars.end(), [id](CControlBar* b) { return b->GetDlgCtrlID() == id; });
    if (id <= 0 || it == bars.end()) continue;
    CControlBar* bar = *it;

    CControlBarInfo info;
    bar->GetBarInfo(&info);
    const int cx = read_int(*app, section, "CX", -1);
    const int cy = read_int(*app, section, "CY", -1);
    if (cx > 0 && cy > 0 && cx <= kMaxSavedExtent && cy <= kMaxSavedExtent) {
      info.m_sizeBar = CSize(cx, cy);
      bar->SetBarInfo(&info);
    }

    // Docking again in the saved order puts the bars of a side back in
    // their order from the edge.
    const int dock_id = read_int(*app, section, "Docking", 0);
    CControlBar* dock = dock_id > 0 ? GetControlBar(static_cast<UINT>(dock_id)) : nullptr;
    if (dock && dock->IsDockBar() && ::GetParent(dock->m_hWnd) == m_hWnd &&
        (bar->m_dwDockStyle & dock->GetBarStyle() & CBRS_ALIGN_ANY)) {
      static_cast<CDockBar*>(dock)->RemoveControlBar(bar);
      DockControlBar(bar, static_cast<UINT>(dock_id));
    }

    const BOOL visible = read_int(*app, section, "Visible", bar->IsVisible() ? 1 : 0) != 0;
    if (visible != bar->IsVisible()) bar->ShowWindow(visible ? SW_SHOWNA : SW_HIDE);
  }
  RecalcLayout();
}
