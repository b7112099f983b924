#pragma once
// CWinThread and CWinApp: the application object, its start, its message
// loop with idle processing, its exit, its command line and its profile.
//
// The program defines one global object of a class derived from CWinApp
// (theApp); constructing it makes it the application (AfxGetApp). The
// program's main() returns AfxWinMain(argc, argv), which runs, in order:
// InitApplication, InitInstance (FALSE: the main window, if any, is
// destroyed, ExitInstance runs and its result is the exit code), Run (the
// message loop; at WM_QUIT it returns ExitInstance(), whose base returns
// the quit code). Tests run an application step by step with
// tw::testing::AppRunner (platform/testing/mfc.h) instead.
//
// Run takes each message with PreTranslateMessage (the message's window and
// its parents, then the main window: accelerators), TranslateMessage and
// DispatchMessage. When the queue is empty it calls OnIdle(0), OnIdle(1),
// ... until OnIdle returns FALSE or a message arrives; the count starts
// over after the next message that is not a mouse move in place or a paint.
// The base OnIdle updates the main window's bars at count 0
// (WM_IDLEUPDATECMDUI) and deletes the temporary CWnd / CMenu objects;
// CWinApp's asks for more idle time only at count 0.
#include <afxwnd.h>

class CCommandLineInfo;
class CDocTemplate;
class CDocManager;

class CWinThread : public CCmdTarget {
  DECLARE_DYNAMIC(CWinThread)

 public:
  CWinThread() = default;
  ~CWinThread() override = default;

  CWnd* m_pMainWnd = nullptr;    // the main window; cleared at its WM_NCDESTROY
  CWnd* m_pActiveWnd = nullptr;
  BOOL m_bAutoDelete = FALSE;
  DWORD m_nThreadID = 0;
  MSG m_msgCur{};                // the message being handled by Run

  virtual BOOL InitInstance();
  virtual int Run();
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  // Takes and dispatches one message; FALSE at WM_QUIT.
  virtual BOOL PumpMessage();
  virtual BOOL OnIdle(LONG lCount);
  // FALSE for messages that do not end idle time (mouse moves in place, paint).
  virtual BOOL IsIdleMessage(MSG* pMsg);
  virtual int ExitInstance();
  virtual CWnd* GetMainWnd();

 protected:
  POINT m_ptCursorLast{-1, -1};
  UINT m_nMsgLast = 0;
};

class CWinApp : public CWinThread {
  DECLARE_DYNAMIC(CWinApp)

 public:
  // lpszAppName NULL: the string AFX_IDS_APP_TITLE, else the program's file
  // name without extension.
  explicit CWinApp(LPCTSTR lpszAppName = nullptr);
  ~CWinApp() override;

  HINSTANCE m_hInstance = nullptr;
  HINSTANCE m_hPrevInstance = nullptr;
  LPTSTR m_lpCmdLine = nullptr;  // the arguments after the program's name
  int m_nCmdShow = SW_SHOWNORMAL;
  LPCTSTR m_pszAppName = nullptr;
  LPCTSTR m_pszExeName = nullptr;
  // The profile file of Get/WriteProfile... ("<exe name>.INI" at start; the
  // program replaces it with a full path). The framework frees it with
  // free(): assign a string made with malloc (and free the previous one).
  LPCTSTR m_pszProfileName = nullptr;
  LPCTSTR m_pszRegistryKey = nullptr;  // always NULL: profiles are INI files
  LPCTSTR m_pszHelpFilePath = nullptr;

  virtual BOOL InitApplication();
  BOOL InitInstance() override;
  int ExitInstance() override;
  int Run() override;
  BOOL OnIdle(LONG lCount) override;

  void ParseCommandLine(CCommandLineInfo& rCmdInfo);
  // FileNothing does nothing; FileNew runs ID_FILE_NEW (OnFileNew when
  // nothing handles it) and fails when there is no main window after;
  // FALSE when the command fails.
  BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);

  // Document templates, in the order added; the application owns them and
  // deletes them with itself.
  void AddDocTemplate(CDocTemplate* pTemplate);
  POSITION GetFirstDocTemplatePosition() const;
  CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
  // OnCloseDocument of every document of every template.
  void CloseAllDocuments(BOOL bEndSession);
  CDocManager* m_pDocManager = nullptr;  // made by the first AddDocTemplate

  // The profile, through the private-profile functions on m_pszProfileName.
  // Values are read whole, however long.
  UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
  BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
  CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
  // lpszValue NULL deletes the entry; lpszEntry NULL deletes the section.
  BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);

  // The box of AfxMessageBox: owned by the main window (or its active popup),
  // captioned with the application's name; with no icon given, OK and
  // OK/Cancel boxes get the exclamation mark and Yes/No boxes the question mark.
  virtual int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt);
  // TRUE when every document may be closed (each one's SaveModified).
  virtual BOOL SaveAllModified();
  // Hides the main window before the application closes.
  void HideApplication();

  afx_msg void OnAppExit();  // ID_APP_EXIT: posts WM_CLOSE to the main window
  // ID_FILE_NEW: a new document of the only template, in a new frame
  // (several templates: announced, nothing made). Opening files and
  // printing are not offered (announced).
  afx_msg void OnFileNew();
  afx_msg void OnFileOpen();
  afx_msg void OnFilePrintSetup();

 private:
  CWinApp* m_pPreviousApp = nullptr;
  DECLARE_MESSAGE_MAP()
};

CWinApp* AfxGetApp();
CWinThread* AfxGetThread();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
LPCTSTR AfxGetAppName();
void AfxPostQuitMessage(int nExitCode);

// Sets the application's handles and names and the command line; the
// loop's pre-translation goes through the application from now on.
BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
void AfxWinTerm();
int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
// The process entry from main(): __argc / __argv are main's arguments, the
// command line is the arguments after the first, quoted by the platform's
// rules, and the window shows normally.
int AfxWinMain(int argc, char** argv);

// The arguments of the process, as the platform's runtime splits them
// (argument 0 is the program).
extern int __argc;
extern char** __argv;

int AfxMessageBox(LPCTSTR lpszText, UINT nType = 0, UINT nIDHelp = 0);
// The text of string nIDPrompt.
int AfxMessageBox(UINT nIDPrompt, UINT nType = 0, UINT nIDHelp = static_cast<UINT>(-1));
