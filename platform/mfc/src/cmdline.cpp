// The framework's command line: parsing into CCommandLineInfo and running
// the shell command.
#include <cstring>

#include <afxwin.h>

#include "base/internal/fixme.h"

// Turns the program's arguments into a shell command with its file and printer names, then carries
// that command out. Arguments are handled one at a time, switches apart from plain words, and the
// last one triggers a closing step that settles what depends on them all. Running the command must
// therefore come after the whole line is parsed.
void CCommandLineInfo::ParseParam(const TCHAR* pszParam, BOOL bFlag, BOOL bLast) {
  if (bFlag)
    ParseParamFlag(pszParam);
  else
    ParseParamNotFlag(pszParam);
  ParseLast(bLast);
}

void CCommandLineInfo::ParseParamFlag(const char* pszParam) {
  // The OLE switches are case-blind, the shell's are exact.
  auto is = [pszParam](const char* name) { return ::lstrcmpiA(pszParam, name) == 0; };
  if (is("Unregserver") || is("Unregister")) {
    m_nShellCommand = AppUnregister;
  } else if (is("Regserver") || is("Register")) {
    m_nShellCommand = AppRegister;
  } else if (is("Embedding")) {
    m_bRunEmbedded = TRUE;
    m_bShowSplash = FALSE;
  } else if (is("Automation")) {
    m_bRunAutomated = TRUE;
    m_bShowSplash = FALSE;
  } else if (std::strcmp(pszParam, "pt") == 0) {
    m_nShellCommand = FilePrintTo;
  } else if (std::strcmp(pszParam, "p") == 0) {
    m_nShellCommand = FilePrint;
  } else if (std::strcmp(pszParam, "dde") == 0) {
    m_nShellCommand = FileDDE;
  }
}

// Plain words fill the empty fields in order. After "/pt", the words "a.txt P D T" become file,
// printer, driver and port; without it, words after the file name are dropped.
void CCommandLineInfo::ParseParamNotFlag(const TCHAR* pszParam) {
  if (m_strFileName.IsEmpty())
    m_strFileName = pszParam;
  else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty())
    m_strPrinterName = pszParam;
  else if (m_nShellCommand == FilePrintTo && m_strDriverName.IsEmpty())
    m_strDriverName = pszParam;
  else if (m_nShellCommand == FilePrintTo && m_strPortName.IsEmpty())
    m_strPortName = pszParam;
}

void CCommandLineInfo::ParseLast(BOOL bLast) {
  if (!bLast) return;
  // A file name turns the command into an open only while it is still FileNew, so "/p a.txt" stays
  // a print.
  if (m_nShellCommand == FileNew && !m_strFileName.IsEmpty()) m_nShellCommand = FileOpen;
  m_bShowSplash = !m_bRunEmbedded && !m_bRunAutomated;
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) {
  for (int i = 1; i < __argc; ++i) {
    const char* param = __argv[i];
    // One leading mark is stripped, so "--p" arrives as "-p" and matches no switch.
    const BOOL flag = param[0] == '-' || param[0] == '/';
    rCmdInfo.ParseParam(flag ? param + 1 : param, flag, i + 1 == __argc);
  }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo) {
  switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNothing: return TRUE;
    case CCommandLineInfo::FileNew:
      // A handler reached through command routing comes first; OnFileNew runs only if none took
      // the command.
      if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr)) OnFileNew();
      return m_pMainWnd != nullptr;
    default:
      // FIXME: opening, printing, DDE and registration need the document
      // classes and the registry of document types.
      tw::detail::fixme("CWinApp::ProcessShellCommand (documents)");
      return FALSE;
  }
}
