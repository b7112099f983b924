#pragma once
// An application of the browser started in-process: a temporary program
// folder, a private desktop (so the mutex, the shared block and the DDE
// names are the test's own), the manual clock, a private registry in which
// the browser is already the default one (so start-up asks nothing), and
// the program's dialogs answered by the test (dialogs).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <windows.h>

#include "app/QuillmarApp.h"
#include "core/AppState.h"
#include "core/DefaultBrowser.h"
#include "frame/MainFrame.h"
#include "platform/testing/base.h"
#include "platform/testing/dialog.h"
#include "platform/testing/mfc.h"
#include "platform/testing/msgbox.h"
#include "platform/testing/registry.h"
#include "platform/testing/user.h"
#include "res/resource.h"

// Each test file gets its own copy of these classes and their maps.
namespace tw::testing {
namespace {

class CTestQuillmarApp : public CQuillmarApp {
 public:
  CTestQuillmarApp() { m_handOverLimits.dwWindowWait = 300; }

  // The next frame fails its creation after all of it ran (see
  // CFailingFrame).
  bool bFailFrameCreation = false;
  // A command id no window handles (kProbeCommand, bound to F8 by
  // AddProbeAccelerator) reaches the application (an accelerator target)
  // and is counted; its update handler enables it as this says.
  static constexpr UINT kProbeCommand = 0x7FF0;
  static constexpr UINT kProbeKey = VK_F8;
  int nProbeCommands = 0;
  bool bProbeEnabled = true;

  // The main window the shared block named when ExitInstance began.
  DWORD hwndMainAtExit = 0xFFFFFFFF;

  const CStringArray& UrlArguments() const { return m_urlArguments; }
  int ExitInstance() override {
    if (m_pSharedData) hwndMainAtExit = m_pSharedData->hwndMain;
    return CQuillmarApp::ExitInstance();
  }

 protected:
  CMainFrame* NewMainFrame() override;

  afx_msg void OnProbe() { ++nProbeCommands; }
  afx_msg void OnUpdateProbe(CCmdUI* pCmdUI) { pCmdUI->Enable(bProbeEnabled); }
  DECLARE_MESSAGE_MAP()
};

// A frame whose creation fails after every step of the real one ran, as
// when a bar cannot be made.
class CFailingFrame : public CMainFrame {
 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct) {
    CMainFrame::OnCreate(lpCreateStruct);
    return -1;
  }
  DECLARE_MESSAGE_MAP()
};

class AppTest : public ::testing::Test {
 protected:
  AppTest();
  ~AppTest() override;

  // A start that makes the frame: the frame's menu (given to CreateWindowEx)
  // is no gap of the layer, so nothing is expected to be announced.
  void ExpectFrame() {}
  // The main frame of the running application, or NULL.
  CMainFrame* Frame() const { return app.GetMainFrame(); }
  // The frame's keys plus the probe key (kProbeKey gives kProbeCommand).
  void AddProbeAccelerator() {
    HACCEL hOld = Frame()->m_hAccelTable;
    const int n = hOld ? CopyAcceleratorTable(hOld, nullptr, 0) : 0;
    std::vector<ACCEL> keys(static_cast<size_t>(n) + 1);
    if (n > 0) CopyAcceleratorTable(hOld, keys.data(), n);
    keys[static_cast<size_t>(n)] = {FVIRTKEY, static_cast<WORD>(CTestQuillmarApp::kProbeKey),
                                    static_cast<WORD>(CTestQuillmarApp::kProbeCommand)};
    Frame()->m_hAccelTable = CreateAcceleratorTable(keys.data(), n + 1);
  }
  // The WM_COMMAND ids waiting in the queue for the window, taken out.
  static std::vector<UINT> TakePostedCommands(HWND hWnd);
  // The top-level window carrying the instance property, NULL when none.
  static HWND InstanceWindow();

  TempFolder program;  // the program folder (and single-user data folder)
  TempFolder desktop;
  ScopedProgramFile programFile{program.linux_of("tarnwick")};
  ScopedDesktopFolder desktopFolder{desktop.linux_path()};
  // The registry's shell verbs: this browser the default of every type, or
  // of none.
  void SetDefaultBrowser(bool bDefault);

  ScopedRegistry registry;
  ManualClock clock;
  UserSession session;
  MessageBoxes boxes;
  Dialogs dialogs;
  CTestQuillmarApp app;
};

BEGIN_MESSAGE_MAP(CTestQuillmarApp, CQuillmarApp)
  ON_COMMAND(CTestQuillmarApp::kProbeCommand, &CTestQuillmarApp::OnProbe)
  ON_UPDATE_COMMAND_UI(CTestQuillmarApp::kProbeCommand, &CTestQuillmarApp::OnUpdateProbe)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CFailingFrame, CMainFrame)
  ON_WM_CREATE()
END_MESSAGE_MAP()

CMainFrame* CTestQuillmarApp::NewMainFrame() {
  if (bFailFrameCreation) return new CFailingFrame;
  return CQuillmarApp::NewMainFrame();
}

AppTest::AppTest() {
  // Temporary objects an earlier test left for an idle time that never came.
  CWnd::DeleteTempMap();
  CMenu::DeleteTempMap();
  g_bMultiUser = FALSE;
  g_strUserName.Empty();
  SetDefaultBrowser(true);
}

void AppTest::SetDefaultBrowser(bool bDefault) {
  for (LPCTSTR lpszType : g_DefaultBrowserTypes)
    registry.SetString(std::string("HKCR\\") + lpszType + "\\shell", "", bDefault ? "Tarnwick" : "");
}

AppTest::~AppTest() {
  g_bMultiUser = FALSE;
  g_strUserName.Empty();
}

std::vector<UINT> AppTest::TakePostedCommands(HWND hWnd) {
  std::vector<UINT> ids;
  MSG msg;
  while (PeekMessageA(&msg, hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE)) ids.push_back(LOWORD(msg.wParam));
  return ids;
}

BOOL CALLBACK FindInstanceWindow(HWND hWnd, LPARAM lParam) {
  if (!GetPropA(hWnd, TARNWICK_WINDOW_PROPERTY)) return TRUE;
  *reinterpret_cast<HWND*>(lParam) = hWnd;
  return FALSE;
}

HWND AppTest::InstanceWindow() {
  HWND hFound = nullptr;
  EnumWindows(&FindInstanceWindow, reinterpret_cast<LPARAM>(&hFound));
  return hFound;
}

}  // namespace
}  // namespace tw::testing
