// The application's start: InitInstance and its steps.
#include <cstdlib>
#include <cstring>

#include <afxdisp.h>
#include <afxsock.h>
#include <bcgusertools.h>
#include <windows.h>

#include "app/DefaultBrowserDlg.h"
#include "app/QuillmarApp.h"
#include "browser/ChildFrame.h"
#include "browser/QuillmarDoc.h"
#include "browser/QuillmarView.h"
#include "core/AppState.h"
#include "core/DefaultBrowser.h"
#include "core/Paths.h"
#include "core/Settings.h"
#include "core/StringResource.h"
#include "core/SystemUtil.h"
#include "core/URLText.h"
#include "core/UserToolText.h"
#include "core/XMLSettings.h"
#include "frame/MainFrame.h"
#include "frame/automation/API.h"
#include "res/resource.h"

namespace {

// The thread locales the language markers choose.
constexpr LCID kLocaleEnglish = 9;
constexpr LCID kLocaleJapanese = 0x11;

// The exit code of a start that the running instance did not take.
constexpr int kExitNotHandedOver = 1;

// The commands of the user tools.
constexpr UINT kFirstUserTool = 33101;
constexpr UINT kLastUserTool = 33150;

// A start-up failure: the message of a string of the table.
void ShowStartupError(UINT nID, UINT nType) { AfxMessageBox(LoadStringResource(nID), nType); }

BOOL FolderExists(const CString& strPath) {
  const DWORD dwAttributes = GetFileAttributes(strPath);
  return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Makes the folder unless it exists; FALSE when it still does not.
BOOL EnsureFolder(const CString& strPath) {
  if (FolderExists(strPath)) return TRUE;
  return CreateDirectory(strPath, NULL) || FolderExists(strPath);
}

// The marker exists in the user folder or, failing that, the program folder.
BOOL MarkerExists(LPCTSTR lpszName) {
  return FileExists(GetUserPath() + lpszName) || FileExists(GetAppPath() + lpszName);
}

}  // namespace

BOOL CQuillmarApp::InitInstance() {
  // One instance per desktop; then where the data lives and in what language.
  if (!HandOverToRunningInstance()) return FALSE;
  ScanArguments();
  if (!PrepareUserFolder()) return FALSE;
  UseDockingProfile();
  ChooseLanguage();
  // The system services the program cannot run without.
  if (!StartOle()) return FALSE;
  if (!StartSockets()) return FALSE;
  if (!CreateSharedMemory()) return FALSE;
  // Every control hosted from now on, the engine of each tab above all,
  // gets the program's control site.
  AfxEnableControlContainer(&m_occManager);
  InstallKitState();
  RegisterTabTemplate();
  m_bEnableScript = IsScriptingEnabled();
  // With scripting on, the program's class factories serve other programs
  // from now on (an automation start registers them too, and ends below);
  // the exit revokes them.
  if (m_bEnableScript) {
    // The automation object "Tarnwick.API" is one of them.
    CAPI::GetFactory();
    COleObjectFactory::RegisterAll();
  }

  // An embedding or automation start ends before anything is shown or
  // started: automation clients reach only an instance the user started.
  if (IsStartedForAutomation()) return FALSE;

  // The main window, then the pages to open in it.
  CFirstRunChoices choices;
  RunFirstTimeSetup(&choices);
  if (!CreateMainFrame(choices)) return FALSE;
  if (!ProcessCommandLine()) return FALSE;
  ShowMainFrame();
  OpenArguments();
  OpenStartupPages();
  // The question is modal: the main window may be closed meanwhile (a
  // close request from another program), and then start-up ends here.
  if (!AskDefaultBrowser()) return FALSE;
  FocusAddressBarWithoutTabs();
  PostFirstRunImports(choices);
  // From here on, exit writes the kit's state.
  m_bStartupIncomplete = FALSE;
  return TRUE;
}

BOOL CQuillmarApp::HandOverToRunningInstance() {
  switch (::HandOverToRunningInstance(__argc, __argv, &m_hMutex, m_handOverLimits)) {
    case HANDOVER_FIRST_INSTANCE: return TRUE;
    case HANDOVER_DONE: return FALSE;
    case HANDOVER_NOT_ANSWERED: break;
  }
  // The running instance did not take the command line: the user hears of
  // it, with the addresses it was to open, and the start ends with an error.
  CString strMessage = LoadStringResource(IDS_HANDOVER_NOT_ANSWERED);
  CString strURLs;
  for (int i = 1; i < __argc; ++i)
    if (__argv[i] && !IsUserSwitch(__argv[i])) strURLs += CString(_T("\n")) + __argv[i];
  if (!strURLs.IsEmpty()) strMessage += _T("\n\n") + LoadStringResource(IDS_HANDOVER_NOT_OPENED) + strURLs;
  AfxMessageBox(strMessage, MB_ICONERROR);
  m_nExitCode = kExitNotHandedOver;
  return FALSE;
}

void CQuillmarApp::ScanArguments() {
  m_bMultiUserRequest = FALSE;
  m_urlArguments.RemoveAll();
  for (int i = 1; i < __argc; ++i) {
    LPCTSTR lpszArg = __argv[i];
    if (std::strcmp(lpszArg, "/u") == 0) {
      m_bMultiUserRequest = TRUE;
    } else if (std::strncmp(lpszArg, "/u:", 3) == 0) {
      // The last name given wins.
      g_strUserName = lpszArg + 3;
      m_bMultiUserRequest = TRUE;
    } else {
      m_urlArguments.Add(lpszArg);
    }
  }
}

BOOL CQuillmarApp::PrepareUserFolder() {
  // The marker's content is never read: that it opens is enough.
  if (!m_bMultiUserRequest && FileExists(GetAppPath() + _T("MultiUsr.ini"))) m_bMultiUserRequest = TRUE;
  if (!m_bMultiUserRequest) return TRUE;

  // The name becomes a folder below the user root: a name that would lead
  // out of it, or into another user's folder, is refused.
  if (!g_strUserName.IsEmpty() && !IsPlainFolderName(g_strUserName)) {
    CString strMessage;
    strMessage.Format(LoadStringResource(IDS_USER_NAME_INVALID), static_cast<LPCTSTR>(g_strUserName));
    AfxMessageBox(strMessage, MB_ICONERROR);
    return FALSE;
  }
  g_bMultiUser = TRUE;
  if (!EnsureFolder(GetUserRootPath())) {
    ShowStartupError(IDS_USER_ROOT_FAILED, MB_ICONERROR);
    return FALSE;
  }
  if (!EnsureFolder(GetUserPath())) {
    ShowStartupError(IDS_USER_FOLDER_FAILED, MB_ICONERROR);
    return FALSE;
  }
  return TRUE;
}

void CQuillmarApp::UseDockingProfile() {
  // The framework frees the profile name with free(), so it is made with
  // malloc. Nothing of the framework's state goes to the registry.
  const CString strProfile = GetUserPath() + _T("Docking.ini");
  const size_t nBytes = strProfile.GetLength() + 1;
  LPTSTR lpszProfile = static_cast<LPTSTR>(std::malloc(nBytes));
  if (!lpszProfile) return;  // the framework's own name stays
  std::memcpy(lpszProfile, static_cast<LPCTSTR>(strProfile), nBytes);
  std::free(const_cast<LPTSTR>(m_pszProfileName));
  m_pszProfileName = lpszProfile;
}

void CQuillmarApp::ChooseLanguage() {
  // The markers take effect on the NT platform only. Japanese is asked last
  // and so wins when both are there.
  if (!IsWindowsNT()) return;
  if (MarkerExists(_T("English.ini"))) SetThreadLocale(kLocaleEnglish);
  if (MarkerExists(_T("Japanese.ini"))) SetThreadLocale(kLocaleJapanese);
}

BOOL CQuillmarApp::StartOle() {
  if (!AfxOleInit()) {
    AfxMessageBox(IDS_OLE_INIT_FAILED, MB_OK);
    return FALSE;
  }
  // Outgoing calls to a busy or hung server must not put up the framework's
  // dialogs in front of the user.
  if (COleMessageFilter* pFilter = AfxOleGetMessageFilter()) {
    pFilter->EnableBusyDialog(FALSE);
    pFilter->EnableNotRespondingDialog(FALSE);
  }
  return TRUE;
}

BOOL CQuillmarApp::StartSockets() {
  if (!AfxSocketInit()) {
    AfxMessageBox(IDS_SOCKETS_FAILED, MB_OK);
    return FALSE;
  }
  return TRUE;
}

BOOL CQuillmarApp::CreateSharedMemory() {
  m_pSharedData = CreateSharedData(&m_hMapping);
  if (!m_pSharedData) {
    AfxMessageBox(_T("Cannot create shared memory."), MB_ICONERROR);
    return FALSE;
  }
  return TRUE;
}

void CQuillmarApp::InstallKitState() {
  // Every saved-state read and write of the kit goes to the user folder's
  // "Customiz.ini" through the program's store. A missing file (first run)
  // leaves the store empty; a damaged one has been reported by the loader.
  InstallKitSettingsStore();
  SetRegistryBase(_T("Settings"));
  InitContextMenuManager();
  InitKeyboardManager();
  EnableUserTools(ID_TOOLS_TOOLS, kFirstUserTool, kLastUserTool, RUNTIME_CLASS(CBCGUserTool), 0, 0);
  // A tool's "{URL}" is the active tab's address when it runs.
  CBCGUserTool::SetTextExpander([](const CString& strText) { return ExpandUserToolURL(strText, GetActivePageURL()); });
}

BOOL CQuillmarApp::IsScriptingEnabled() const {
  // Read before the settings exist: the main frame loads them later.
  return CSettings::ReadStoredInt(GetUserPath(), &CSettings::EnableScript) != 0;
}

BOOL CQuillmarApp::IsStartedForAutomation() {
  ParseCommandLine(m_cmdInfo);
  return m_cmdInfo.m_bRunEmbedded || m_cmdInfo.m_bRunAutomated;
}

BOOL CQuillmarApp::CreateMainFrame(const CFirstRunChoices& choices) {
  // The constructor loads the settings; a setup that ran decides the
  // toolbar images of this first start.
  CMainFrame* pFrame = NewMainFrame();
  pFrame->SetWindowCommandHost(&m_windowCommandHost);
  if (choices.nGesturePreset != -1) pFrame->GetSettings().LargeToolBar = choices.bLargeToolBar ? 1 : 0;
  if (!pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
    // The frame has deleted itself. Its creation may have announced its
    // window in the shared block before it failed: the tool must not talk
    // to a window that is gone.
    SetSharedMainWindow(m_pSharedData, NULL);
    return FALSE;
  }
  m_pMainWnd = pFrame;
  return TRUE;
}

CMainFrame* CQuillmarApp::NewMainFrame() { return new CMainFrame; }

void CQuillmarApp::RegisterTabTemplate() {
  AddDocTemplate(new CMultiDocTemplate(IDR_TARNWICK_TYPE, RUNTIME_CLASS(CQuillmarDoc), RUNTIME_CLASS(CChildFrame),
                                       RUNTIME_CLASS(CQuillmarView)));
}

void CQuillmarApp::OpenArguments() {
  CMainFrame* pFrame = GetMainFrame();
  for (INT_PTR i = 0; i < m_urlArguments.GetSize() && GetMainFrame() == pFrame; ++i) {
    CString strArgument = m_urlArguments[i];
    // The command line is the user's own choice of what to open, but it is
    // also what other programs start the browser with: an on-load script
    // suffix on it is not honoured.
    if (EndsWithNoCase(strArgument, ".url")) strArgument = ReadURLShortcut(strArgument);
    pFrame->OpenNewWindow(strArgument, FALSE);
  }
}

void CQuillmarApp::OpenStartupPages() {
  CMainFrame* pFrame = GetMainFrame();
  if (!pFrame) return;
  const CSettings& settings = pFrame->GetSettings();
  if (settings.IgnoreBootByControlKey && IsCtrlDown()) return;
  if (m_urlArguments.GetSize() > 0 && settings.IgnoreParameterGived) return;
  pFrame->OpenStartupPages();
  // The previous run's pages after them; with StartupURL on, a page that is
  // also a start-up page is not opened twice.
  if (settings.RestoreLog) pFrame->RestoreLastSession(settings.StartupURL);
}

BOOL CQuillmarApp::ProcessCommandLine() {
  // The framework must neither create nor open a document: pages are the
  // program's own business (OpenArguments and OpenStartupPages).
  m_cmdInfo.m_nShellCommand = CCommandLineInfo::FileNothing;
  if (!ProcessShellCommand(m_cmdInfo)) return FALSE;
  if (CBCGUserToolsManager* pTools = GetUserToolsManager()) pTools->SetFilter(LoadStringResource(IDS_USER_TOOL_FILTER));
  return TRUE;
}

void CQuillmarApp::ShowMainFrame() {
  CMainFrame* pFrame = GetMainFrame();
  // A start by the user records where the automation classes live.
  if (m_bEnableScript) COleObjectFactory::UpdateRegistryAll();
  // The property a second start looks for.
  pFrame->SetProp(TARNWICK_WINDOW_PROPERTY, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(1)));
  pFrame->ShowWindow(m_nCmdShow);
  pFrame->UpdateWindow();
  // The last run ended in full screen.
  if (pFrame->GetSettings().FullScreen) pFrame->EnterFullScreen();
}

BOOL CQuillmarApp::AskDefaultBrowser() {
  if (!GetMainFrame()->GetSettings().QueryDefaultBrowser || IsDefaultBrowser()) return TRUE;
  CDefaultBrowserDlg dlg(GetMainFrame());
  const INT_PTR nAnswer = dlg.DoModal();
  // The frame, and the settings it owns, are gone when the window was
  // closed while the question was open.
  if (GetMainFrame() == NULL) return FALSE;
  if (nAnswer == IDOK) RegisterDefaultBrowser(TRUE);
  // The box counts for "No" as well.
  GetMainFrame()->GetSettings().QueryDefaultBrowser = dlg.m_bDoNotShowAgain ? 0 : 1;
  return TRUE;
}

void CQuillmarApp::FocusAddressBarWithoutTabs() {
  CMainFrame* pFrame = GetMainFrame();
  if (!pFrame || pFrame->GetTabCount() != 0) return;
  if (CWnd* pEdit = pFrame->GetAddressBar().GetEdit()) pEdit->SetFocus();
}

void CQuillmarApp::PostFirstRunImports(const CFirstRunChoices& choices) {
  CMainFrame* pFrame = GetMainFrame();
  if (choices.bImportSystemFavorites) pFrame->PostMessage(WM_COMMAND, ID_FILE_IMPORT_IE_FAVORITES);
  if (choices.bImportBookmarkFile) pFrame->PostMessage(WM_COMMAND, ID_FILE_IMPORT_NETSCAPE_BOOKMARKS);
  if (choices.nGesturePreset == FIRSTRUN_GESTURES_NONE)
    pFrame->GetSettings().EnableMouseGesture = 0;
  else if (choices.nGesturePreset == FIRSTRUN_GESTURES_ORIGINAL || choices.nGesturePreset == FIRSTRUN_GESTURES_OPERA)
    pFrame->GetSettings().EnableMouseGesture = 1;
}
