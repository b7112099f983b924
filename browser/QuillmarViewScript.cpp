// CQuillmarView: on-load scripts. A user-chosen address may end in
// "<script=name>": the tab navigates to the address without it and, once
// the page has arrived, the script host runs the named script of the
// scripts folder with the tab's window handle.
#include <processthreadsapi.h>

#include "browser/QuillmarView.h"
#include "core/CommandLine.h"
#include "core/Paths.h"
#include "core/ScriptFile.h"
#include "core/Settings.h"
#include "core/StringResource.h"
#include "res/resource.h"

namespace {

constexpr char kScriptMarker[] = "<script";
constexpr int kScriptMarkerLength = 7;

BOOL IsBlankChar(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

}  // namespace

BOOL CQuillmarView::ParseScriptSuffix(LPCTSTR lpszText, CString& strURL, CString& strName) {
  const CString strText = lpszText ? lpszText : "";
  const int nMarker = strText.Find(kScriptMarker);
  if (nMarker < 0) return FALSE;
  strURL = strText.Left(nMarker);
  CString strRest = strText.Mid(nMarker + kScriptMarkerLength);
  const int nClose = strRest.ReverseFind('>');
  if (nClose >= 0) strRest = strRest.Left(nClose);
  int i = 0;
  while (i < strRest.GetLength() && IsBlankChar(strRest[i])) ++i;
  if (i >= strRest.GetLength() || strRest[i] != '=') return FALSE;
  ++i;
  while (i < strRest.GetLength() && IsBlankChar(strRest[i])) ++i;
  strName = strRest.Mid(i);
  return TRUE;
}

BOOL CQuillmarView::PrepareOnLoadScript(LPCTSTR lpszURL, CString& strOutURL, BOOL bUserChosen) {
  m_strOnLoadScript.Empty();
  m_strOnLoadScriptURL.Empty();
  strOutURL = lpszURL ? lpszURL : "";
  if (strOutURL.IsEmpty()) return FALSE;
  // Only an address the user chose may start a script; in text that came
  // from a page, a drop or another program the suffix is just text.
  if (!bUserChosen || !g_pSettings || !g_pSettings->EnableScript || !g_pSettings->EnableOnLoadScript) return FALSE;
  CString strURL, strName;
  if (!ParseScriptSuffix(strOutURL, strURL, strName)) return FALSE;
  SetOnLoadScript(strName, strURL);
  strOutURL = strURL;
  return TRUE;
}

void CQuillmarView::SetOnLoadScript(LPCTSTR lpszName, LPCTSTR lpszURL) {
  m_strOnLoadScript = lpszName ? lpszName : "";
  m_strOnLoadScriptURL = lpszURL ? lpszURL : "";
}

void CQuillmarView::RunOnLoadScript() {
  if (m_strOnLoadScript.IsEmpty() || m_strOnLoadScriptURL.IsEmpty()) return;
  const CString strPath = GetScriptPath() + m_strOnLoadScript;
  // The name may not climb out of the scripts folder.
  if (IsRunnableScriptPath(strPath)) {
    if (FileExists(strPath)) {
      CString strCommand;
      // The name came with an address: quoted so that it stays one argument.
      strCommand.Format("wscript.exe %s %lu", static_cast<LPCTSTR>(QuoteCommandLineArgument(strPath)),
                        static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(m_hWnd)));
      ::WinExec(strCommand, SW_SHOWNORMAL);
    } else {
      CString strMessage;
      strMessage.Format(LoadStringResource(IDS_SCRIPT_NOT_FOUND), static_cast<LPCTSTR>(strPath));
      AfxMessageBox(strMessage, MB_ICONERROR);
    }
  }
  m_strOnLoadScript.Empty();
  m_strOnLoadScriptURL.Empty();
}
