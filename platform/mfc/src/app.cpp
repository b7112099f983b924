// CWinApp: the application object, the process entry, profiles and
// message boxes.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <afxdisp.h>
#include <afxwin.h>

#include "base/internal/fixme.h"
#include "mfc/internal/wnd_state.h"
#include "screen/internal/screen.h"
#include "user/internal/loop.h"
#include "user/internal/session_end.h"

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

int __argc = 0;
char** __argv = nullptr;

namespace {

// The newest application object. Constructors chain the earlier one through m_pPreviousApp, so the
// head can be handed back on destruction.
CWinApp* g_app = nullptr;

// The module handle the process reports for itself (every module handle
// names the one program).
HINSTANCE const kModule = reinterpret_cast<HINSTANCE>(static_cast<ULONG_PTR>(0x00400000));

// Returns a malloc'd duplicate, or null when memory runs out. The owner must give it back with
// free, which is what release() does.
char* copy(const std::string& s) {
  char* p = static_cast<char*>(std::malloc(s.size() + 1));
  if (p) std::memcpy(p, s.c_str(), s.size() + 1);
  return p;
}

// Frees one of the application's name strings. The pointer must come from copy() or be null,
// because free cannot take a literal or memory from new. Clearing the field keeps a second call
// harmless.
void release(LPCTSTR& p) {
  std::free(const_cast<char*>(p));
  p = nullptr;
}

// The folder-less file name of the running program, without extension.
std::string exe_title(std::string* full_path) {
  char path[MAX_PATH] = "";
  ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string s = path;
  if (full_path) *full_path = s;
  const size_t slash = s.find_last_of("\\/");
  if (slash != std::string::npos) s.erase(0, slash + 1);
  const size_t dot = s.rfind('.');
  // Only the last extension goes, so "demo.v2.exe" gives "demo.v2". A dot in first place is part
  // of the name, and cutting there would leave nothing.
  if (dot != std::string::npos && dot > 0) s.erase(dot);
  return s;
}

// The platform's quoting of one argument, so that splitting the command
// line gives it back.
std::string quote(const std::string& arg) {
  // An empty argument has to be quoted, or it would vanish when the line is split. Backslashes
  // need care only in a quoted argument, so a plain path passes through unchanged.
  if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos) return arg;
  std::string out = "\"";
  size_t slashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++slashes;
      continue;
    }
    // Backslashes are held back until the next character is known, because they are escapes only
    // in front of a quote. One backslash before a quote becomes three and then the quote (1 * 2 +
    // 1); before a letter it stays one.
    out.append(c == '"' ? slashes * 2 + 1 : slashes, '\\');
    slashes = 0;
    out += c;
  }
  // Trailing backslashes are doubled since the closing quote follows them. Otherwise the last one
  // would escape that quote and the argument would run on.
  out.append(slashes * 2, '\\');
  return out + "\"";
}

int show_box(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type) {
  // An icon is chosen only when the caller gave none: an exclamation mark for OK boxes, a question
  // mark for Yes/No boxes. Other button sets, such as retry/cancel, stay without one.
  if ((type & MB_ICONMASK) == 0) {
    switch (type & MB_TYPEMASK) {
      case MB_OK:
      case MB_OKCANCEL: type |= MB_ICONEXCLAMATION; break;
      case MB_YESNO:
      case MB_YESNOCANCEL: type |= MB_ICONQUESTION; break;
      default: break;
    }
  }
  return ::MessageBoxA(owner, text, caption, type);
}

}  // namespace

CWinApp* AfxGetApp() { return g_app; }
// The application object doubles as the current thread object, so this is null exactly when no
// application exists.
CWinThread* AfxGetThread() { return g_app; }
CWnd* AfxGetMainWnd() {
  CWinThread* t = AfxGetThread();
  return t ? t->GetMainWnd() : nullptr;
}
HINSTANCE AfxGetInstanceHandle() { return g_app && g_app->m_hInstance ? g_app->m_hInstance : kModule; }
HINSTANCE AfxGetResourceHandle() { return AfxGetInstanceHandle(); }
LPCTSTR AfxGetAppName() { return g_app && g_app->m_pszAppName ? g_app->m_pszAppName : ""; }
void AfxPostQuitMessage(int nExitCode) { ::PostQuitMessage(nExitCode); }

CWinApp::CWinApp(LPCTSTR lpszAppName) {
  if (lpszAppName) m_pszAppName = copy(lpszAppName);
  m_pPreviousApp = g_app;
  g_app = this;
}

CWinApp::~CWinApp() {
  if (g_app == this) g_app = m_pPreviousApp;
  delete m_pDocManager;  // the templates
  release(m_pszAppName);
  release(m_pszExeName);
  release(m_pszProfileName);
  release(m_pszHelpFilePath);
}

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
  ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
END_MESSAGE_MAP()

BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow) {
  // The application object must be constructed before this runs. Names that are already set are
  // kept, so a constructor argument or an earlier assignment wins over the defaults worked out
  // below.
  CWinApp* app = AfxGetApp();
  if (!app) return FALSE;
  app->m_hInstance = hInstance ? hInstance : kModule;
  app->m_hPrevInstance = hPrevInstance;
  app->m_lpCmdLine = lpCmdLine;
  app->m_nCmdShow = nCmdShow;
  app->m_nThreadID = ::GetCurrentThreadId();
  std::string path;
  const std::string title = exe_title(&path);
  if (!app->m_pszExeName) app->m_pszExeName = copy(title);
  if (!app->m_pszAppName) {
    CString name;
    // The string resource is preferred, with the program's file name as the fallback. m_hInstance
    // is assigned earlier because AfxGetInstanceHandle reads it.
    app->m_pszAppName = copy(name.LoadString(AFX_IDS_APP_TITLE) ? name.str() : title);
  }
  if (!app->m_pszProfileName) app->m_pszProfileName = copy(title + ".INI");
  if (!app->m_pszHelpFilePath) {
    // Works on the full path, unlike the profile name: "C:\Tools\demo.exe" becomes
    // "C:\Tools\demo.HLP".
    const size_t dot = path.rfind('.');
    app->m_pszHelpFilePath = copy((dot == std::string::npos ? path : path.substr(0, dot)) + ".HLP");
  }
  // Loops that pump for the program (modal loops, the test driver) give
  // each message to the application's pre-translation first.
  tw::user::set_pump_filter([](MSG& msg) {
    // The thread is looked up for each message rather than captured, so the filter follows a
    // change of application and lets messages through when there is none.
    CWinThread* thread = AfxGetThread();
    return thread && thread->PreTranslateMessage(&msg);
  });
  return TRUE;
}

void AfxWinTerm() {
  tw::user::set_pump_filter(nullptr);
  CWnd::DeleteTempMap();
  CMenu::DeleteTempMap();
}

int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow) {
  // This code is returned when there is no application or when either initialization step refuses.
  int code = -1;
  CWinApp* app = AfxGetApp();
  if (app && AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow) && app->InitApplication()) {
    if (!app->InitInstance()) {
      // A refused InitInstance may already have made its window, so that is destroyed first. The
      // message loop is not entered, and ExitInstance supplies the exit code.
      if (app->m_pMainWnd) app->m_pMainWnd->DestroyWindow();
      code = app->ExitInstance();
    } else {
      code = app->Run();
    }
  }
  // Reached on the failure paths too, so it has to cope with an initialization that never
  // completed.
  AfxWinTerm();
  return code;
}

int AfxWinMain(int argc, char** argv) {
  __argc = argc;
  __argv = argv;
  // The program's process: Ctrl+C, SIGTERM and SIGHUP end it as the end of
  // the session does, through the windows' WM_ENDSESSION.
  tw::user::end_session_on_signals();
  // Where a display is reachable, the windows show on it.
  tw::screen::start_from_environment();
  static std::string command_line;
  command_line.clear();
  for (int i = 1; i < argc; ++i) {
    if (i > 1) command_line += ' ';
    command_line += quote(argv[i]);
  }
  return AfxWinMain(nullptr, nullptr, command_line.data(), SW_SHOWNORMAL);
}

// --- the application's steps -------------------------------------------------------------

BOOL CWinApp::InitApplication() { return TRUE; }
BOOL CWinApp::InitInstance() { return TRUE; }
int CWinApp::ExitInstance() {
  AfxOleTerm();
  return CWinThread::ExitInstance();
}

int CWinApp::Run() {
  // Nothing could ever end a loop without a main window.
  if (!m_pMainWnd) AfxPostQuitMessage(0);
  return CWinThread::Run();
}

BOOL CWinApp::OnIdle(LONG lCount) {
  // Base idle work runs for counts 0 and 1, but only 0 asks for another round. The sequence is
  // therefore 0 (work, TRUE), then 1 (work, FALSE); from 2 on nothing happens.
  if (lCount <= 1) CWinThread::OnIdle(lCount);
  return lCount < 1;
}

void CWinApp::HideApplication() {
  if (!m_pMainWnd || !m_pMainWnd->m_hWnd) return;
  m_pMainWnd->ShowWindow(SW_HIDE);
  // At the bottom of the Z order it is not activated again while it closes.
  m_pMainWnd->SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CWinApp::OnAppExit() {
  // Posting WM_CLOSE lets the command handler finish first and sends the exit through the window's
  // own close handling, which may still decline.
  if (m_pMainWnd && m_pMainWnd->m_hWnd) m_pMainWnd->PostMessage(WM_CLOSE);
}

void CWinApp::OnFileOpen() { tw::detail::fixme("CWinApp::OnFileOpen (document templates)"); }
void CWinApp::OnFilePrintSetup() { tw::detail::fixme("CWinApp::OnFilePrintSetup (printing)"); }

// --- profile -----------------------------------------------------------------------------

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) {
  return ::GetPrivateProfileIntA(lpszSection, lpszEntry, nDefault, m_pszProfileName);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue) {
  return ::WritePrivateProfileStringA(lpszSection, lpszEntry, std::to_string(nValue).c_str(), m_pszProfileName);
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) {
  // A value that fills the buffer may have been cut: read again, larger.
  std::vector<char> buf(256);
  for (;;) {
    const DWORD n = ::GetPrivateProfileStringA(lpszSection, lpszEntry, lpszDefault ? lpszDefault : "", buf.data(),
                                               static_cast<DWORD>(buf.size()), m_pszProfileName);
    // A cut value reports the buffer size less one, so 255 in a buffer of 256 is ambiguous and
    // leads to a retry with 512. The size stops doubling at 64 MiB, where the text is returned as
    // it is, which bounds the loop.
    if (n + 1 < buf.size() || buf.size() >= (64u << 20)) return CString(buf.data());
    buf.assign(buf.size() * 2, '\0');
  }
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue) {
  // A null value removes the entry, and a null entry removes the whole section.
  return ::WritePrivateProfileStringA(lpszSection, lpszEntry, lpszValue, m_pszProfileName);
}

// --- message boxes -------------------------------------------------------------------------

int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT) {
  // The owner: the main window's top-level window, or the popup last
  // active over it (a box over a modal dialog).
  HWND owner = tw::mfc::safe_hwnd(AfxGetMainWnd());
  while (owner && (::GetWindowLongA(owner, GWL_STYLE) & WS_CHILD)) owner = ::GetParent(owner);
  // Gives back the owner itself when it has no popup. Child windows are climbed out of beforehand
  // because a box must be owned by a top-level window.
  if (owner) owner = ::GetLastActivePopup(owner);
  return show_box(owner, lpszPrompt, m_pszAppName, nType);
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp) {
  // Going through the application supplies the owner window and the title. Without one, the box
  // has no owner and the platform picks the caption.
  if (CWinApp* app = AfxGetApp()) return app->DoMessageBox(lpszText, nType, nIDHelp);
  return show_box(nullptr, lpszText, nullptr, nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
  CString text;
  text.LoadString(nIDPrompt);
  // A help id of -1 means none was given, so the prompt's own id is used instead.
  return AfxMessageBox(text, nType, nIDHelp == static_cast<UINT>(-1) ? nIDPrompt : nIDHelp);
}
