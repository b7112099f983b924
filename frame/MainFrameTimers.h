#pragma once
// What the main frame's timers compute, apart from the windows they act on:
// the overall progress of the tabs, the URLs found in a clipboard text, the
// edge strip that pops the explorer bar up, and the engine's dialogs that
// are refused. CMainFrame::OnTimer (MainFrameTimers.cpp) runs them.
#include <vector>

#include <afxwin.h>

#include "core/Settings.h"

// One tab's load as the progress timer sees it: complete (its browser
// exists and its ready state is complete), else its last progress and
// maximum.
struct CViewLoad {
  BOOL bComplete = FALSE;
  long nProgress = 0;
  long nProgressMax = 0;
};

// The progress of all tabs together, 0..100 (each complete tab counts 100,
// each loading one its share, the others 0). FALSE, with *pnValue
// untouched, when no tab is loading with a known maximum.
BOOL GetOverallProgress(const std::vector<CViewLoad>& loads, int* pnValue);

// The URLs of a text in order: at each step the rest is searched for
// "http://", then "ttp://" (given an "h"), then "ftp://"; a URL is the
// longest run of letters, digits and ~-_@()%#&/?:;+=!,.\ from the match on,
// and the scan goes on after it. Linear in the text's length.
void FindClipboardURLs(const CString& strText, std::vector<CString>& urls);

// The sides the explorer bar can be at.
enum ExplorerBarSide { EXPLORER_TOP, EXPLORER_LEFT, EXPLORER_RIGHT, EXPLORER_BOTTOM, EXPLORER_FLOATING };

// The margins of the edge strips (pixels), from the settings.
struct CEdgeMargins {
  int nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;
};

// The strip of the page area (screen rectangle rcPage) that shows the
// hidden bar when the cursor enters it: along the edge of the bar's side,
// its margin wide; a floating bar's strip is at the left edge from the top,
// nFloatingHeight high.
CRect GetExplorerBarEdgeStrip(const CRect& rcPage, ExplorerBarSide side, const CEdgeMargins& margins,
                              int nFloatingHeight);

// An engine message dialog that the dialog timer refuses: titled exactly
// "Microsoft Internet Explorer" with a text (its control 0xFFFF) that holds
// the ActiveX texts, the not-run-ActiveX text or the not-open text; or any
// dialog whose title holds the offline text. A setting's text that is
// empty matches nothing.
BOOL IsRefusedEngineDialog(const CString& strTitle, const CString& strText, const CSettings& settings);

// The engine's script-error windows ("Internet Explorer_TridentDlgFrame")
// of this process whose title holds both script texts get WM_CLOSE, each
// before the next is looked at.
void CloseEngineErrorDialogs();
// The engine's message dialogs ("#32770") of this process that
// IsRefusedEngineDialog names get IDCANCEL, then IDOK.
void CloseEngineMessageDialogs();
