#pragma once
// CCommandLineInfo: what the framework's command-line parser
// (CWinApp::ParseCommandLine) understood.
//
// ParseCommandLine hands each argument after the program's name to
// ParseParam; an argument that starts with "/" or "-" is a switch and is
// passed without that character. The framework's switches:
//   "Embedding", "Automation" (any case): started by OLE; no splash
//   "Unregserver" / "Unregister", "Regserver" / "Register" (any case)
//   "p" (print), "pt" (print to printer, driver, port), "dde" (exact case)
// Other switches are ignored. The first other argument is the file name;
// after "pt" the next three are the printer, driver and port. After the
// last argument: a file name with no other command makes it FileOpen.
#include <afxstr.h>
#include <afxobj.h>

class CCommandLineInfo : public CObject {
 public:
  CCommandLineInfo() = default;
  ~CCommandLineInfo() override = default;

  // Called for each argument; bLast for the last one.
  virtual void ParseParam(const TCHAR* pszParam, BOOL bFlag, BOOL bLast);

  BOOL m_bShowSplash = TRUE;
  BOOL m_bRunEmbedded = FALSE;
  BOOL m_bRunAutomated = FALSE;
  enum {
    FileNew,
    FileOpen,
    FilePrint,
    FilePrintTo,
    FileDDE,
    AppRegister,
    AppUnregister,
    FileNothing = -1
  } m_nShellCommand = FileNew;

  CString m_strFileName;
  CString m_strPrinterName;
  CString m_strDriverName;
  CString m_strPortName;

 protected:
  void ParseParamFlag(const char* pszParam);
  void ParseParamNotFlag(const TCHAR* pszParam);
  void ParseLast(BOOL bLast);
};
