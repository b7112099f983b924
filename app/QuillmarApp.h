#pragma once
// CQuillmarApp: the application object. It keeps the browser to one
// instance per desktop, decides where the data files live, starts OLE and
// sockets, creates the block shared with the favorites-editing tool, runs
// the first-run setup, creates the main frame and opens the pages of the
// command line; at exit it saves the kit's state and lets go of what it
// holds.
//
// The process's one object, theApp, is defined by the program's entry
// (app/main.cpp) only, so that a test program can make its own; code that
// needs the application asks GetQuillmarApp().
//
// Start-up (InitInstance) returns FALSE, and the framework then runs
// ExitInstance, when another instance runs (the command line is handed to
// it; when it does not take it, the user is told and the exit code is 1),
// the "/u:" name is no plain folder name, a user folder cannot be made,
// OLE, sockets or the shared block cannot be had, the process was started
// for embedding or automation, or the main frame cannot be created. "Customiz.ini" is written at exit only after a
// complete start-up, so a failed or handed-over start never overwrites the
// running instance's file. UI thread only.
#include <optional>

#include <afxwin.h>
#include <bcgworkspace.h>

#include "app/AppWindowCommandHost.h"
#include "app/FirstRun.h"
#include "browser/OleControlSite.h"
#include "core/HandOver.h"
#include "core/SaveFile.h"
#include "favorites/SharedData.h"
#include "frame/MainFrameOwner.h"
#include "frame/ScriptMenu.h"

class CMainFrame;
class CQuillmarView;

// The kit's workspace is the second base: it owns the kit's managers and
// the load and save of the bars' state. The main frame asks it for new tabs
// and the shared block as its owner.
class CQuillmarApp : public CWinApp, public CBCGWorkspace, public CMainFrameOwner {
  DECLARE_DYNAMIC(CQuillmarApp)

 public:
  CQuillmarApp();
  ~CQuillmarApp() override;

  // The mutex "Tarnwick-Mutex" of the first instance, from the hand-over to
  // ExitInstance; NULL when this process does not hold it.
  HANDLE m_hMutex = nullptr;
  // The mapping "Tarnwick-Shared-Data" and its view, from CreateSharedMemory
  // to ExitInstance; NULL when not held. The main frame and the favorites code
  // read and write the view.
  HANDLE m_hMapping = nullptr;
  SharedData* m_pSharedData = nullptr;
  // The control-container manager: every hosted control gets the
  // program's control site.
  ROccManager m_occManager;
  // The dialogs of the main frame's window commands.
  CAppWindowCommandHost m_windowCommandHost;
  // The Script menu's scripts; the main frame builds the list.
  CScriptMenu m_scriptMenu;

  BOOL InitInstance() override;
  int ExitInstance() override;
  BOOL OnIdle(LONG lCount) override;

  // The kit calls this before it loads the saved state: registers the tab
  // menu and the page menu with the kit's context-menu manager.
  void PreLoadState() override;

  // A new tab: its document, child frame and view from the document
  // template, shown without activation, its tab placed by the tabbed
  // client; activated when bActivate is set. The URL is not navigated (the
  // caller does it). NULL when there is no template or a part cannot be
  // made. Called only by CMainFrame::OpenNewWindow.
  CQuillmarView* CreateNewTab(LPCTSTR lpszURL, BOOL bActivate, CQuillmarView* pOpener) override;
  SharedData* GetSharedBlock() const override { return m_pSharedData; }

  // A session that ends never reaches the kit frame's close nor
  // ExitInstance: the kit records the frame's state now (the docking state
  // goes to "Docking.ini"), and after a complete start "Customiz.ini" is
  // written as at exit.
  void SaveKitStateForSessionEnd(CBCGMDIFrameWnd* pFrame) override;
  void BeginExitSaves() override;
  void EndExitSaves() override;
  CScriptMenu& GetScriptMenu() override { return m_scriptMenu; }

  // TRUE from construction until the end of a successful InitInstance.
  BOOL IsStartupIncomplete() const { return m_bStartupIncomplete; }
  // The main frame, once CreateMainFrame made it; NULL before and after it
  // is gone.
  CMainFrame* GetMainFrame() const;

  // The bounds of the hand-over to a running instance.
  HandOverLimits m_handOverLimits;

 protected:
  // The steps of InitInstance, which calls them in its own order. A step
  // that can fail returns FALSE when the start is to end; IsScriptingEnabled
  // and IsStartedForAutomation only answer a question.
  BOOL HandOverToRunningInstance();
  void ScanArguments();
  BOOL PrepareUserFolder();
  void UseDockingProfile();
  void ChooseLanguage();
  BOOL StartOle();
  BOOL StartSockets();
  BOOL CreateSharedMemory();
  void InstallKitState();
  BOOL IsScriptingEnabled() const;
  BOOL IsStartedForAutomation();  // checked before anything is shown
  BOOL CreateMainFrame(const CFirstRunChoices& choices);
  BOOL ProcessCommandLine();
  void ShowMainFrame();
  void RegisterTabTemplate();
  void OpenArguments();
  void OpenStartupPages();
  void FocusAddressBarWithoutTabs();
  void PostFirstRunImports(const CFirstRunChoices& choices);

  // The first-run setup: when the user folder has no "Tarnwick.ini" yet,
  // asks the welcome dialog (CWelcomeDlg, the preselected choices first)
  // and copies the default files. *pChoices gets the answers, or
  // CFirstRunChoices() (preset -1) when no setup ran.
  void RunFirstTimeSetup(CFirstRunChoices* pChoices);
  // With QueryDefaultBrowser on and the browser not the default, asks
  // CDefaultBrowserDlg over the main frame; "Yes" registers it. The
  // setting becomes the opposite of the dialog's check box either way.
  // FALSE when the main window was closed while the question was open.
  BOOL AskDefaultBrowser();
  // The main frame object CreateMainFrame loads (made with new; it deletes
  // itself when its window goes).
  virtual CMainFrame* NewMainFrame();

  afx_msg void OnAppAbout();

  BOOL m_bStartupIncomplete = TRUE;
  // Non-zero: the exit code of a start that failed with an error of its own.
  int m_nExitCode = 0;
  BOOL m_bMultiUserRequest = FALSE;
  // The arguments that are no "/u" switch, in command-line order.
  CStringArray m_urlArguments;
  BOOL m_bEnableScript = FALSE;
  // What the framework's parser made of the command line.
  CCommandLineInfo m_cmdInfo;
  // The exit's run of saves, from BeginExitSaves to EndExitSaves or the end
  // of ExitInstance's saves.
  std::optional<CSaveFileGroup> m_exitSaves;

  DECLARE_MESSAGE_MAP()
};

// The running application (AfxGetApp as CQuillmarApp); NULL when there is
// none or it is of another class.
CQuillmarApp* GetQuillmarApp();
// The block shared with the favorites-editing tool; NULL before start-up
// made it and after exit released it.
SharedData* GetSharedData();

// The URL of the active tab's page; empty while there is no main window,
// no active tab, or the tab has no engine object.
CString GetActivePageURL();
